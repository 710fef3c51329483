/*
 * Translates the record's settings into what the bump-noise shaders evaluate. FindBumpNoiseType
 * turns a four-character code into a pattern and, for cellular ones, a function and a metric; the
 * shaders pass the metric to their cell engine and the resulting distances to CellularValue.
 * BumpNoiseOctaveLimit turns the detail setting into a bounded integer for both engines. The
 * functions keep no state, so their order does not matter.
 */
#include "shaders/components/BumpNoiseTypes.h"

#include <cmath>

#include "shaders/engines/FloorToInt.h"

namespace {

struct CellularCode {
  uint32 code;
  CellularFunction function;
  int32 metric;
};

using F = CellularFunction;
// Each cellular code is a pairing of one distance function with one metric, so a new look made
// from existing parts needs only a row here. Codes must stay unique, as the first match wins.
constexpr CellularCode kCellularCodes[] = {
    {MakeFourCC("Cel1"), F::kF1, 0},
    {MakeFourCC("Cel2"), F::kF1, 5},
    {MakeFourCC("Cel3"), F::kProduct, 0},
    {MakeFourCC("Cel4"), F::kAverage, 5},
    {MakeFourCC("Cel5"), F::kAverage, 12},
    {MakeFourCC("Cel6"), F::kF2, 0},
    {MakeFourCC("Cel7"), F::kF2, 5},
    {MakeFourCC("Cel8"), F::kF2, 12},
    {MakeFourCC("Ama1"), F::kPureAma, 0},
    {MakeFourCC("Ama2"), F::kPureAma, 5},
    {MakeFourCC("Ama3"), F::kSoftAma, 0},
    {MakeFourCC("Ama4"), F::kSoftAma, 5},
    {MakeFourCC("Ama5"), F::kHoleAma, 0},
    {MakeFourCC("Ama6"), F::kHoleAma, 5},
    {MakeFourCC("Puz1"), F::kPuzzle, 0},
    {MakeFourCC("Puz2"), F::kPuzzle, 5},
    {MakeFourCC("Puz3"), F::kPuzzle, 12},
    {MakeFourCC("Puz4"), F::kPuzzle, 10},
    {MakeFourCC("Puz5"), F::kPuzzle, 8},
    {MakeFourCC("Reg1"), F::kRegular, 0},
    {MakeFourCC("Reg2"), F::kRegular, 5},
    {MakeFourCC("Reg3"), F::kRegular, 8},
    {MakeFourCC("Reg4"), F::kRegular, 7},
    {MakeFourCC("Reg5"), F::kRegular, 9},
    {MakeFourCC("Syn1"), F::kF2, 8},
    {MakeFourCC("Syn2"), F::kProduct, 10},
    {MakeFourCC("Syn3"), F::kHoleAma, 7},
    {MakeFourCC("Syn4"), F::kPureAma, 7},
    {MakeFourCC("Syn5"), F::kPuzzle, 7},
    {MakeFourCC("Syn6"), F::kPureAma, 10},
    {MakeFourCC("Syn7"), F::kHoleAma, 10},
    {MakeFourCC("Syn8"), F::kHoleAma, 11},
    {MakeFourCC("Syn9"), F::kAverage, 9},
};

constexpr double kPi = 3.141592653589793;

} // namespace

BumpNoiseType FindBumpNoiseType(uint32 code) {
  BumpNoiseType type;
  switch (code) {
  case MakeFourCC("Noi1"):
    type.fPattern = BumpNoisePattern::kNoise;
    return type;
  case MakeFourCC("Noi2"):
    type.fPattern = BumpNoisePattern::kTurbulence;
    return type;
  case MakeFourCC("Noi3"):
    type.fPattern = BumpNoisePattern::kNoiseMagnitude;
    return type;
  case MakeFourCC("Noi4"):
    type.fPattern = BumpNoisePattern::kLinearNoise;
    return type;
  case MakeFourCC("Box1"):
    type.fPattern = BumpNoisePattern::kBox;
    return type;
  case MakeFourCC("Sph1"):
    type.fPattern = BumpNoisePattern::kSmoothBox;
    return type;
  case MakeFourCC("Sin1"):
    type.fPattern = BumpNoisePattern::kSineWave;
    return type;
  default:
    break;
  }
  for (const CellularCode &cellular : kCellularCodes)
    if (cellular.code == code) {
      type.fPattern = BumpNoisePattern::kCellular;
      type.fFunction = cellular.function;
      type.fMetric = cellular.metric;
      return type;
    }
  // No match returns the type as default-built, and the caller gets no other sign of failure.
  return type;
}

float CellularValue(CellularFunction function, float F1, float F2) {
  switch (function) {
  case F::kF1:
    return F1 * 0.5f;
  case F::kF2:
    return F2 * 0.5f;
  case F::kProduct:
    return static_cast<float>(static_cast<double>(F1) *
                              (static_cast<double>(F2) * 0.25));
  case F::kAverage:
    return (F2 + F1) * 0.25f;
  // Zero where both distances are equal, on the border between two cells, and growing towards the
  // feature points.
  case F::kPuzzle:
    return std::fabs(F2 - F1);
  // Falls from 1 at F1 = 0 through 0.5 at 1 to 0 at 2.
  case F::kPureAma:
    return static_cast<float>((std::cos(F1 * kPi * 0.5) + 1) * 0.5);
  // Zero at the feature point, 1 at F1 = 1 and 0 again at 2; beyond that it turns negative, and
  // nothing here clamps it.
  case F::kHoleAma:
    return static_cast<float>(std::sin(F1 * kPi * 0.5));
  // The cosine part runs from 0 to 2 and the sine part from -1 to 1, so F1 = 0 with F2 = 1 gives
  // (2 + 1) * 0.25 = 0.75.
  case F::kSoftAma: {
    const float a = static_cast<float>(std::cos(F1 * kPi * 0.5) + 1);
    const float b = static_cast<float>(std::sin(F2 * kPi * 0.5));
    return (a + b) * 0.25f;
  }
  // Makes rings round each feature point that repeat every 0.2 of F1: 1 at 0, 0 at 0.1, 1 at 0.2.
  case F::kRegular:
    return static_cast<float>(std::cos(F1 * kPi * 10) * 0.5 + 0.5);
  }
  return kUnknownBumpNoiseValue;
}

int32 BumpNoiseOctaveLimit(float detail) {
  // Doubles with each step of detail: 0 gives 2, 3 gives 16, and 2.5 gives 11.31, floored to 11.
  const double limit = 2 * std::pow(2.0, static_cast<double>(detail));
  // Written as a negation so that NaN also ends at the lower bound.
  if (!(limit > 2))
    return 2;
  // Reached at detail 19. Testing before the conversion keeps huge or infinite values away from
  // FloorToInt.
  if (limit >= 1048576.0)
    return 1048576;
  return FloorToInt(limit);
}
