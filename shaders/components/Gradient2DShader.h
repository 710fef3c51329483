#pragma once
// A one-value shader laying one of fourteen gradients over UV: linear along U or V,
// radial, angular, square and two spirals, each also mirrored, repeated and optionally
// smoothed, then through the grey-scale levels. It answers a value and a bump vector.

#include "shaders/components/GrayScaleBase.h"
#include "shaders/components/PMapGradient2DShader.h"
#include "shaders/engines/TSuperSamplingBase.h"

class Gradient2DShader : public TSuperSamplingBase, public GrayScaleBase {
 public:
  // The gradient g at a point of the pattern square [0, 100]^2.
  float ComputeOneSample(float u, float v, float width) override;

  // Equal when every field that changes the image is: type, smoothing, repeat,
  // antialiasing, the levels and the placement.
  bool IsEqualTo(I3DExShader* other) override;
  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;
  MCResult InitComponent() override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  uint32 GetImplementedOutput() override;
  // Without antialiasing, sets the one-sample guard in the caller's record.
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;
  void ResearchMinMax() override;

  PMapGradient2DShader& GetRecord() { return fRecord; }

 private:
  void PreProcess();
  // The UV point in pattern units, tiled (repeat) or clamped (no repeat) to the square.
  TVector2 PatternPoint(const ShadingIn& in) const;

  PMapGradient2DShader fRecord;
  float fScale = 1;  // K
  TTransform2D fPlacement;
};
