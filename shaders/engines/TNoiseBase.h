#pragma once
// Seeded gradient noise: lattice noise in 3D and 2D with a linear or a quintic blend,
// fractal sums whose octave count follows the sampling width, turbulence, a sine-wave
// pattern and two box patterns. The permutation and gradient tables are built lazily
// from the seed through the host's random source, so one seed always gives one noise.

#include "host/MCTypes.h"
#include "host/TVector.h"

class TNoiseBase {
 public:
  TNoiseBase();
  virtual ~TNoiseBase() = default;

  // Builds the tables for the current seed when the built flag is clear. Reseeds the
  // host's process-wide generator (twice).
  void InitGradientTab();

  float GetValueLinear(const TVector3& p);
  float GetValueVerySmooth(const TVector3& p);
  float GetValueLinear2D(const TVector2& p);
  float GetValueVerySmooth2D(const TVector2& p);

  float GetSum(const TVector3& p, float gain, float width);
  float GetLinearSum(const TVector3& p, float gain, float width);
  float GetTurbulence(const TVector3& p, float gain, float width);
  float GetSum2D(const TVector2& p, float gain, float width);
  float GetLinearSum2D(const TVector2& p, float gain, float width);
  float GetTurbulence2D(const TVector2& p, float gain, float width);

  float GetSinWaveNoise(const TVector3& p, float gain, float width) const;
  float GetSinWaveNoise2D(const TVector2& p, float gain, float width) const;
  // Here `gain` refines the box grid from one octave to the next.
  float GetBoxNoise(const TVector3& p, float gain, float width);
  float GetBoxNoise2D(const TVector2& p, float gain, float width);
  float GetSmoothBoxNoise(const TVector3& p, float gain, float width);
  float GetSmoothBoxNoise2D(const TVector2& p, float gain, float width);

  // The octave count's bound L for a sampling width: 2 for widths of 0.25 and more,
  // else 0.5 / width capped by the octave limit.
  float OctaveBound(float width) const;

  // The owners set these directly: a new seed takes effect once the flag is cleared.
  uint8 fBuilt = 0;
  int32 fOctaveLimit = 100;
  uint32 fSeed = 0;

 private:
  enum class Blend { kLinear, kQuintic };
  float Lattice3D(const TVector3& p, Blend blend);
  float Lattice2D(const TVector2& p, Blend blend);

  int32 fPermutation[256];
  TVector3 fGradients[256];
};

// The frequency step from one octave to the next.
constexpr float kOctaveStep = 2.13f;
