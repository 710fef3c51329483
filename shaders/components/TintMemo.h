#pragma once
// The tints already taken, so that the points of one tile share one tint evaluation and
// one logarithm per channel. A tiling shader shades one point at a time on its thread,
// and its points come tile by tile, so a small table keyed by the tile centre keeps the
// tints of the tiles around the current point; an entry also keeps the last power of
// each channel, because a tile sub-shader of one colour asks for the same power again.
// Nothing is kept across a preparation: the owner clears the memo whenever it fills its
// sub-shaders.

#include <cstring>

#include "host/ShadingRecords.h"

// The exponent of the tint rule for one tint channel: ln t / -ln 2, +infinity for a
// channel at or below 0 (and NaN), where the rule's limit darkens to 0.
float TintExponent(float tint);
// The tint rule for one tile channel c and exponent e: (0.95 c + 0.025) ^ e. A negative
// (or NaN) tile channel counts as 0, an infinite exponent gives 0 and an overflow the
// largest float, so the rule never gives NaN or infinity; every other input follows the
// rule as it stands, also above 1.
float TintPower(float color, float exponent);

class TTintMemo {
 public:
  struct Entry {
    TVector2 fCentre;
    bool fValid = false;
    float fExponent[3] = {};
    float fColor[3] = {};   // the last tile colour raised
    float fResult[3] = {};  // and its powers
    bool fHasResult = false;

    // Tints the three channels of a tile colour, with the kept powers when it is the
    // same colour as last time.
    void Apply(TMCColorRGBA& color) {
      const float channels[3] = {color.red, color.green, color.blue};
      if (!fHasResult || std::memcmp(channels, fColor, sizeof(fColor)) != 0) Raise(channels);
      color.red = fResult[0];
      color.green = fResult[1];
      color.blue = fResult[2];
    }
    void Raise(const float* channels);
  };

  void Clear();
  // The entry of a tile centre under the call's footprint and flags (which the tint
  // sub-shader may read); an entry that is not valid must be stored before use.
  Entry& Find(const ShadingIn& copy, const TVector2& centre) {
    if (std::memcmp(&copy.fUVDerivative1, fContext.fUVDerivatives, sizeof(fContext.fUVDerivatives)) != 0 ||
        std::memcmp(copy.fCallFlags, fContext.fCallFlags, sizeof(fContext.fCallFlags)) != 0)
      Restart(copy);
    uint32 key[2];
    std::memcpy(key, &centre, sizeof(key));
    Entry& entry = fEntries[((key[0] * 0x9E3779B1u) ^ (key[1] * 0x85EBCA77u)) >> 26];
    if (entry.fValid && std::memcmp(&entry.fCentre, key, sizeof(key)) != 0) entry.fValid = false;
    return entry;
  }
  static void Store(Entry& entry, const TVector2& centre, const TMCColorRGBA& tint);

 private:
  static constexpr int kSize = 64;  // indexed by the top six bits of a hash
  // The UV derivatives (both vectors, as they lie in ShadingIn) and the call flags the
  // kept entries were taken under.
  struct Context {
    float fUVDerivatives[4] = {};
    uint8 fCallFlags[4] = {};
  };
  static_assert(offsetof(ShadingIn, fUVDerivative2) == offsetof(ShadingIn, fUVDerivative1) + 8);

  void Restart(const ShadingIn& copy);

  Context fContext;
  Entry fEntries[kSize];
};
