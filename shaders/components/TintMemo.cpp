/*
 * Applies the tint rule as a power: Store turns a tint into exponents, and Raise applies them to a
 * tile colour and keeps the result for Apply.
 */
#include "shaders/components/TintMemo.h"

#include <cfloat>
#include <cmath>
#include <limits>

float TintExponent(float tint) {
  if (!(tint > 0)) return std::numeric_limits<float>::infinity();
  // A tint of 0.5 gives exponent 1, 0.25 gives 2 and 1 gives 0.
  return static_cast<float>(std::log(static_cast<double>(tint))) / -0.6931472f;
}

float TintPower(float color, float exponent) {
  if (exponent == std::numeric_limits<float>::infinity()) return 0;
  const float c = color > 0 ? color : 0;
  // A channel of 0.5 maps to 0.5, so a mid-grey tile takes on the tint itself.
  const float a = static_cast<float>(0.95 * static_cast<double>(c) + 0.025);
  const double power = std::pow(static_cast<double>(a), static_cast<double>(exponent));
  return power < FLT_MAX ? static_cast<float>(power) : FLT_MAX;
}

void TTintMemo::Entry::Raise(const float* channels) {
  for (int k = 0; k < 3; ++k) {
    fColor[k] = channels[k];
    fResult[k] = TintPower(channels[k], fExponent[k]);
  }
  fHasResult = true;
}

void TTintMemo::Clear() {
  for (Entry& entry : fEntries) entry.fValid = false;
}

void TTintMemo::Restart(const ShadingIn& copy) {
  Clear();
  std::memcpy(fContext.fUVDerivatives, &copy.fUVDerivative1, sizeof(fContext.fUVDerivatives));
  std::memcpy(fContext.fCallFlags, copy.fCallFlags, sizeof(fContext.fCallFlags));
}

void TTintMemo::Store(Entry& entry, const TVector2& centre, const TMCColorRGBA& tint) {
  entry.fCentre = centre;
  entry.fExponent[0] = TintExponent(tint.red);
  entry.fExponent[1] = TintExponent(tint.green);
  entry.fExponent[2] = TintExponent(tint.blue);
  // The kept powers belong to the old exponents, so the next Apply must raise again.
  entry.fHasResult = false;
  entry.fValid = true;
}
