#pragma once
// The solid counterpart of the 2D gradient: sixteen gradients through space (linear
// along X, Y or Z, spherical, cylindrical about each axis and cubic, each also
// mirrored), at the global or the local point, repeated and optionally smoothed, then
// through the grey-scale levels. It answers a value and a bump vector.

#include "shaders/components/GrayScaleBase.h"
#include "shaders/components/PMapGradient3DShader.h"
#include "shaders/engines/TSuperSamplingBase.h"

class Gradient3DShader : public TSuperSamplingBase, public GrayScaleBase {
 public:
  // The gradient g in [0, 1] at a point of pattern space (the unit cube).
  float ComputeOneGlobalSample(float x, float y, float z, float width) override;
  float ComputeOneLocalSample(float x, float y, float z, float width) override;

  // Equal when every field that changes the image is, the space code included.
  bool IsEqualTo(I3DExShader* other) override;
  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;
  MCResult InitComponent() override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  uint32 GetImplementedOutput() override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;
  void ResearchMinMax() override;

  PMapGradient3DShader& GetRecord() { return fRecord; }

 private:
  void PreProcess();
  bool IsGlobal() const;
  // The shading point in pattern space, tiled (repeat) or clamped (no repeat) to the
  // unit cube.
  TVector3 PatternPoint(const ShadingIn& in) const;
  float Gradient(float x, float y, float z) const;

  PMapGradient3DShader fRecord;
  TTransform3D fPlacement;
};
