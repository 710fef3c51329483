#pragma once
// The host's fresh shading record: zero but for the first components of both base
// normals and of two host vectors, and the host's word at byte 200.

#include <cstring>

#include "host/ShadingRecords.h"

inline ShadingIn DefaultShadingIn() {
  ShadingIn in;
  in.fNormal = TVector3(1, 0, 0);
  in.fNormalLoc = TVector3(1, 0, 0);
  const float one = 1;
  std::memcpy(in.fHost208 + 16, &one, sizeof(one));
  std::memcpy(in.fHost208 + 28, &one, sizeof(one));
  const uint32 word = 0xFFFFF;
  std::memcpy(in.fHost144 + 56, &word, sizeof(word));
  return in;
}
