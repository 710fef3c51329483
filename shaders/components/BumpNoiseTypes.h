#pragma once
// The forty pattern codes of the bump-noise shaders: seven noise patterns and
// thirty-three cellular ones, each a function of the distances F1 and F2 to the
// nearest feature points under one metric; and the octave limit of a detail
// level.

#include "host/MCTypes.h"

enum class BumpNoisePattern {
  kNoise,
  kTurbulence,
  kNoiseMagnitude,
  kLinearNoise,
  kBox,
  kSmoothBox,
  kSineWave,
  kCellular,
  kUnknown
};
enum class CellularFunction {
  kF1,
  kF2,
  kProduct,
  kAverage,
  kPuzzle,
  kPureAma,
  kHoleAma,
  kSoftAma,
  kRegular
};

struct BumpNoiseType {
  BumpNoisePattern fPattern = BumpNoisePattern::kUnknown;
  CellularFunction fFunction = CellularFunction::kF1;
  int32 fMetric = 0;
};

// What a type code paints; an unknown code gives kUnknown (the constant 0.1).
BumpNoiseType FindBumpNoiseType(uint32 code);
// The cellular value of F1 and F2.
float CellularValue(CellularFunction function, float F1, float F2);
// The octave limit 2 x 2^detail, formed in double and kept in [2, 2^20] (a NaN
// detail gives 2), so that no detail makes the octave sums run without bound or
// the int conversion undefined.
int32 BumpNoiseOctaveLimit(float detail);

// The value of every code outside the tables, before the levels.
constexpr float kUnknownBumpNoiseValue = 0.1f;
