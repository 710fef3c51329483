#pragma once
// Shared helpers of the token stream tests.

#include <unistd.h>

#include <atomic>
#include <bit>
#include <string>

#include <gtest/gtest.h>

#include "host/TMCString.h"
#include "host/TreeIdPathIO.h"
#include "runtime/TokenStream.h"

namespace token_test {

// A fresh path in the test's temporary folder (the file does not exist yet).
inline std::string TempPath(const char* stem) {
  static std::atomic<int> counter{0};
  std::string dir = testing::TempDir();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tok";
}

// Reads a whole stream the way the building's readers do, dispatching on test keywords:
// "Flot" float, "Flo2" two floats, "Flo3" three, "In32" int32, "Arr2" array of 2,
// "ArrA" whole array, "Strn" string, "Chil" tree-id path, "Blck" a block (the next
// token must be "{"), everything else skipped. Answers the first error code; the number
// of steps is bounded, so a stream that never ends would show as a failure.
inline MCResult WalkBlock(IShTokenStream& s, int depth, long& steps);

inline MCResult WalkEntries(IShTokenStream& s, int depth, long& steps) {
  MCResult r = s.NextToken();
  if (r) return r;
  while (!s.IsBlockEnd()) {
    if (++steps > 10'000'000) return -1;
    switch (s.TokenKeyword()) {
      case MakeFourCC("Flot"): {
        real32 f;
        r = s.ReadFloat(f);
        break;
      }
      case MakeFourCC("Flo2"): {
        real32 f[2];
        r = s.ReadFloat2(f);
        break;
      }
      case MakeFourCC("Flo3"): {
        real32 f[3];
        r = s.ReadFloat3(f);
        break;
      }
      case MakeFourCC("In32"): {
        int32 v;
        r = s.ReadInt32(v);
        break;
      }
      case MakeFourCC("Arr2"): {
        int32 v[2];
        r = s.ReadInt32Array(2, v);
        break;
      }
      case MakeFourCC("ArrA"): {
        TMCArray<int32> v;
        r = s.ReadInt32ArrayAll(v);
        break;
      }
      case MakeFourCC("Strn"): {
        TMCString255 text;
        r = s.ReadString(text);
        break;
      }
      case MakeFourCC("Chil"): {
        TTreeIdPath path;
        try {
          ReadTreeIdPath(*s.GetIOStream(), path);
        } catch (const TMCException& e) {
          return e.GetCode();
        }
        break;
      }
      case MakeFourCC("Blck"):
        r = WalkBlock(s, depth + 1, steps);
        break;
      default:
        r = s.SkipValue();
    }
    if (r) return r;
    r = s.NextToken();
    if (r) return r;
  }
  return MC_S_OK;
}

inline MCResult WalkBlock(IShTokenStream& s, int depth, long& steps) {
  MCResult r = s.NextToken();
  if (r) return r;
  if (!s.IsBlockStart()) return 1;
  return WalkEntries(s, depth, steps);
}

inline MCResult Walk(IShTokenStream& s) {
  long steps = 0;
  return WalkEntries(s, 0, steps);
}

inline uint32 Bits(real32 f) { return std::bit_cast<uint32>(f); }
inline real32 FromBits(uint32 b) { return std::bit_cast<real32>(b); }

}  // namespace token_test
