#pragma once
// A one-value shader painting soft parallel lines across UV space, or rays around the
// centre of the UV square, whose spacing wanders: gradient noise sampled along the line
// direction shifts each line's phase. It answers a value through the grey-scale levels
// and a bump vector; "SEED" draws a new seed.

#include "shaders/components/GrayScaleBase.h"
#include "shaders/components/PMapRandomLines2DShader.h"
#include "shaders/engines/TNoiseBase.h"
#include "shaders/engines/TSuperSamplingBase.h"

class RandomLines2DShader : public TSuperSamplingBase, public GrayScaleBase {
 public:
  RandomLines2DShader();

  // The lines at a point of pattern space ([0, 100]^2 over UV at the defaults), before
  // the levels; the width takes no part.
  float ComputeOneSample(float u, float v, float width) override;

  // Equal when every field that changes the image is: direction, seed, irregularity,
  // density, the levels, the supersampling byte and the placement.
  bool IsEqualTo(I3DExShader* other) override;
  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;
  MCResult InitComponent() override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  uint32 GetImplementedOutput() override;
  // With the supersampling byte 0, sets the one-sample guard in the caller's record.
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;
  // "SEED": a new seed in the record and the noise rebuilt at once. Other events are
  // the grey-scale base's.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;
  void ResearchMinMax() override;

  PMapRandomLines2DShader& GetRecord() { return fRecord; }

 private:
  void PreProcess();
  TVector2 PatternPoint(const ShadingIn& in) const;

  PMapRandomLines2DShader fRecord;
  float fNoiseScale = 5;      // a: 10 x irregularity
  float fFrequency = 0.1f;    // d: density / 100
  TTransform2D fPlacement;
  TNoiseBase fNoise;
};
