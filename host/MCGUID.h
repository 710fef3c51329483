#pragma once
// Class and interface identifiers: four 32-bit words compared word by word.

#include "MCTypes.h"

struct MCGUID {
  uint32 w1 = 0;
  uint32 w2 = 0;
  uint32 w3 = 0;
  uint32 w4 = 0;
};

// Stops at the first word that differs, in word order.
constexpr bool IsEqualGUID(const MCGUID& a, const MCGUID& b) {
  if (a.w1 != b.w1) return false;
  if (a.w2 != b.w2) return false;
  if (a.w3 != b.w3) return false;
  return a.w4 == b.w4;
}

constexpr bool operator==(const MCGUID& a, const MCGUID& b) { return IsEqualGUID(a, b); }
