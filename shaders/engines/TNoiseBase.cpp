/*
 * Evaluates gradient noise by hashing lattice corners through a permutation and blending their
 * gradient terms. The lattice functions build the tables on first use, so a point lookup can
 * change the object and reseed the host generator. The fractal sums call them at rising
 * frequencies, with OctaveBound deciding from the sampling width where the series stops.
 */
#include "shaders/engines/TNoiseBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shaders/engines/FloorToInt.h"
#include "shaders/engines/MCRandom.h"

namespace {

float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

// The linear weight needs the clamp because a coordinate beyond FloorToInt's limit leaves a
// fraction outside [0, 1]. The quintic has zero slope at 0 and 1, which hides the cell borders:
// 0.25 becomes about 0.104.
float Weight(float t, bool quintic) { return quintic ? ((6 * t - 15) * t + 10) * t * t * t : Clamp01(t); }

float Lerp(float a, float b, float t) { return a + t * (b - a); }

}  // namespace

TNoiseBase::TNoiseBase() : fSeed(static_cast<uint32>(MCRandom())) {
  for (int32 i = 0; i < 256; ++i) fPermutation[i] = i;
}

void TNoiseBase::InitGradientTab() {
  if (fBuilt) return;
  // A rebuild must start from the identity again, or the result would depend on the previous
  // seed's shuffle as well.
  for (int32 i = 0; i < 256; ++i) fPermutation[i] = i;
  MCSetRandomSeed(static_cast<int32>(fSeed));
  // Swapping keeps the table a permutation of 0 to 255, whatever is drawn.
  for (int32 i = 0; i < 256; ++i) std::swap(fPermutation[i], fPermutation[MCRandom() & 255]);
  // Restarting the sequence makes the gradients independent of how many draws the shuffle took.
  MCSetRandomSeed(static_cast<int32>(fSeed));
  for (TVector3& gradient : fGradients) {
    const float r = static_cast<float>(MCRandom() & 0xFFFF);
    // Maps the draw to z in (-1, 1], so the root below never sees a negative value. One draw sets
    // both height and angle: 16384 gives z = 0.5, angle pi and a gradient near (-0.866, 0, 0.5).
    const float z = 1 + 2 * (r * -1.5258789e-5f);
    const float s = std::sqrt(1 - z * z);
    const double angle = z * 6.2831855f;
    gradient = TVector3(static_cast<float>(std::cos(angle)) * s, static_cast<float>(std::sin(angle)) * s, z);
  }
  fBuilt = 1;
}

float TNoiseBase::Lattice3D(const TVector3& p, Blend blend) {
  InitGradientTab();
  const int32 i = FloorToInt(p.x), j = FloorToInt(p.y), k = FloorToInt(p.z);
  const float fx = p.x - static_cast<float>(i), fy = p.y - static_cast<float>(j), fz = p.z - static_cast<float>(k);
  const auto corner = [&](int32 di, int32 dj, int32 dk) {
    // The masks wrap negative indices too (-1 becomes 255), so the noise repeats after 256 cells
    // along an axis.
    const int32 h = fPermutation[(fPermutation[(fPermutation[(k + dk) & 255] + j + dj) & 255] + i + di) & 255];
    const TVector3& g = fGradients[h];
    return g.x * (fx - static_cast<float>(di)) + g.y * (fy - static_cast<float>(dj)) +
           g.z * (fz - static_cast<float>(dk));
  };
  const bool quintic = blend == Blend::kQuintic;
  const float wx = Weight(fx, quintic), wy = Weight(fy, quintic), wz = Weight(fz, quintic);
  // The digits in the names are the y and z corner offsets; x is blended first, then y, then z.
  const float y00 = Lerp(corner(0, 0, 0), corner(1, 0, 0), wx);
  const float y10 = Lerp(corner(0, 1, 0), corner(1, 1, 0), wx);
  const float y01 = Lerp(corner(0, 0, 1), corner(1, 0, 1), wx);
  const float y11 = Lerp(corner(0, 1, 1), corner(1, 1, 1), wx);
  return Lerp(Lerp(y00, y10, wy), Lerp(y01, y11, wy), wz);
}

float TNoiseBase::Lattice2D(const TVector2& p, Blend blend) {
  InitGradientTab();
  const int32 i = FloorToInt(p.x), j = FloorToInt(p.y);
  const float fx = p.x - static_cast<float>(i), fy = p.y - static_cast<float>(j);
  const auto corner = [&](int32 di, int32 dj) {
    const TVector3& g = fGradients[fPermutation[(fPermutation[(j + dj) & 255] + i + di) & 255]];
    const float dx = fx - static_cast<float>(di), dy = fy - static_cast<float>(dj);
    // The third gradient component weights dy and the first a dx * dy term, so a corner still
    // contributes 0 at its own lattice point.
    return ((g.x * dx) * dy + g.y * dx) + g.z * dy;
  };
  const bool quintic = blend == Blend::kQuintic;
  const float wx = Weight(fx, quintic), wy = Weight(fy, quintic);
  return Lerp(Lerp(corner(0, 0), corner(1, 0), wx), Lerp(corner(0, 1), corner(1, 1), wx), wy);
}

float TNoiseBase::GetValueLinear(const TVector3& p) { return Lattice3D(p, Blend::kLinear); }
float TNoiseBase::GetValueVerySmooth(const TVector3& p) { return Lattice3D(p, Blend::kQuintic); }
float TNoiseBase::GetValueLinear2D(const TVector2& p) { return Lattice2D(p, Blend::kLinear); }
float TNoiseBase::GetValueVerySmooth2D(const TVector2& p) { return Lattice2D(p, Blend::kQuintic); }

float TNoiseBase::OctaveBound(float width) const {
  // A width of 0.1 gives a bound of 5; a width of 0 gives infinity, which the octave limit caps.
  const float q = 0.5f / width;
  if (q < 2) return 2;
  return std::min(static_cast<float>(fOctaveLimit), q);
}

namespace {

// Octaves at frequencies 1, 2.13, ... while below bound / 2, then one last octave
// faded by how far its frequency lies below the bound.
template <class Noise>
float FractalSum(float bound, float gain, Noise noise) {
  float amp = 1, f = 1, sum = 0;
  // With bound 5, frequencies 1 and 2.13 are summed in full and 4.54 gets a fade of about 0.19.
  // With bound 2 the loop is skipped and the single octave has fade 1.
  while (f < bound / 2) {
    sum += noise(f) * amp / f;
    amp *= gain;
    f *= kOctaveStep;
  }
  // The last frequency can overshoot the bound by up to 6.5 percent, where the unclamped fade
  // would turn negative.
  const float fade = Clamp01(2 * (bound - f) / bound);
  return noise(f) * fade * amp / f + sum;
}

}  // namespace

float TNoiseBase::GetSum(const TVector3& p, float gain, float width) {
  return FractalSum(OctaveBound(width), gain, [&](float f) { return GetValueVerySmooth(p * f); });
}
float TNoiseBase::GetLinearSum(const TVector3& p, float gain, float width) {
  return FractalSum(OctaveBound(width), gain, [&](float f) { return GetValueLinear(p * f); });
}
// The absolute value is taken per octave, before summing, so the folds at zero crossings survive
// at each scale.
float TNoiseBase::GetTurbulence(const TVector3& p, float gain, float width) {
  return FractalSum(OctaveBound(width), gain, [&](float f) { return std::fabs(GetValueVerySmooth(p * f)); });
}
float TNoiseBase::GetSum2D(const TVector2& p, float gain, float width) {
  return FractalSum(OctaveBound(width), gain, [&](float f) { return GetValueVerySmooth2D(p * f); });
}
float TNoiseBase::GetLinearSum2D(const TVector2& p, float gain, float width) {
  return FractalSum(OctaveBound(width), gain, [&](float f) { return GetValueLinear2D(p * f); });
}
float TNoiseBase::GetTurbulence2D(const TVector2& p, float gain, float width) {
  return FractalSum(OctaveBound(width), gain, [&](float f) { return std::fabs(GetValueVerySmooth2D(p * f)); });
}
