#pragma once
// Four-sample supersampling of a pattern shader: the footprint of a shading point from
// its UV derivatives, mapped into pattern space, four samples at its corners and the
// bump vector from them. The one-sample guard in ShadingIn makes a shader that is
// evaluated inside another shader's supersampling pass take one sample instead.
//
// The footprint vectors are per-object state: a perturbation call reads the footprint
// of the sampling call just before it on the same object.

#include "host/ShadingRecords.h"
#include "host/TTransform.h"

class TSuperSamplingBase {
 public:
  // The guard is bit 0 of ShadingIn byte 205.
  static bool IsOneSampleGuardSet(const ShadingIn& in) { return (in.fCallFlags[1] & 1u) != 0; }
  static void SetOneSampleGuard(ShadingIn& in, bool set) {
    in.fCallFlags[1] = static_cast<uint8>(set ? in.fCallFlags[1] | 1u : in.fCallFlags[1] & ~1u);
  }
  // The width of a single sample from the point's raw UV derivatives.
  static float OneSampleWidth(const ShadingIn& in);

  // The pattern value at a point of the 2D pattern space, and at points of the 3D
  // pattern space reached from the global and from the local point; 0 unless a shader
  // overrides them.
  virtual float ComputeOneSample(float u, float v, float width);
  virtual float ComputeOneGlobalSample(float x, float y, float z, float width);
  virtual float ComputeOneLocalSample(float x, float y, float z, float width);

  // Keeps the placement transform with its scales multiplied by the quality factors and
  // no translation, so that it maps footprint vectors into pattern units.
  void SetSuperSamplingQuality(const TTransform2D& transform, float qu, float qv);
  // Four samples around the pattern point (u, v), in the order (-,-), (-,+), (+,-), (+,+)
  // of the two footprint vectors. Sets the guard while sampling and clears it after.
  void SuperSampling(float u, float v, ShadingIn& in, float& s0, float& s1, float& s2, float& s3);
  // The bump vector of the last four UV samples, in the surface frame of `in`.
  void GetPerturbationVector(TVector3& out, const ShadingIn& in, float s0, float s1, float s2, float s3) const;

  // Keeps the 3D placement whose matrix maps footprint vectors into pattern space; the
  // factors are kept and take no part in the sampling.
  void SetSuperSamplingQuality(const TTransform3D& transform, float q0, float q1, float q2);
  // Four samples around a 3D pattern point, from the global (local) point's derivatives
  // and base normal. The guard is left as it is.
  void GlobalSuperSampling(float x, float y, float z, ShadingIn& in, float& s0, float& s1, float& s2, float& s3);
  void LocalSuperSampling(float x, float y, float z, ShadingIn& in, float& s0, float& s1, float& s2, float& s3);
  // The antialiased 3D value: the mean of four samples, or one sample under the guard.
  float GetGlobalSample(float x, float y, float z, ShadingIn& in);
  float GetLocalSample(float x, float y, float z, ShadingIn& in);
  // The bump vector of the last four global (local) samples.
  void GetGlobalPerturbationVector(TVector3& out, const ShadingIn& in, float s0, float s1, float s2, float s3) const;
  void GetLocalPerturbationVector(TVector3& out, const ShadingIn& in, float s0, float s1, float s2, float s3) const;

  uint8 GetWidthSwitch() const { return fWidthSwitch; }
  void SetWidthSwitch(uint8 on) { fWidthSwitch = on; }
  const TVector2& GetFootprint1() const { return fUVFootprint[0]; }
  const TVector2& GetFootprint2() const { return fUVFootprint[1]; }
  const TVector3& GetSpaceFootprint1() const { return fSpaceFootprint[0]; }
  const TVector3& GetSpaceFootprint2() const { return fSpaceFootprint[1]; }

 protected:
  TSuperSamplingBase();
  ~TSuperSamplingBase() = default;

 private:
  enum class Space { kGlobal, kLocal };
  void SpaceSuperSampling(Space space, float x, float y, float z, const ShadingIn& in, float& s0, float& s1, float& s2,
                          float& s3);
  float GetSpaceSample(Space space, float x, float y, float z, ShadingIn& in);
  float SpaceSample(Space space, float x, float y, float z, float width);
  void GetSpacePerturbationVector(Space space, TVector3& out, const ShadingIn& in, float s0, float s1, float s2,
                                  float s3) const;

  uint8 fWidthSwitch = 1;  // 0: samples get width 0 wherever real derivatives exist
  float fQuality[3] = {1, 1, 1};
  TTransform2D fUVTransform;
  TVector2 fUVFootprint[2];
  TTransform3D fSpaceTransform;
  TVector3 fSpaceFootprint[2];
};
