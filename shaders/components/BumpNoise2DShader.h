#pragma once
// A one-value shader painting UV space with one of forty noise and cellular patterns
// (gradient-noise sums, turbulence, box and sine-wave patterns, and functions of the
// distances to the nearest feature points), through the grey-scale levels; it answers
// a value and a bump vector. "SEED" draws a new seed.

#include "shaders/components/BumpNoiseTypes.h"
#include "shaders/components/GrayScaleBase.h"
#include "shaders/components/PMapBumpNoise2DShader.h"
#include "shaders/engines/TNoiseBase.h"
#include "shaders/engines/TSuperSamplingBase.h"
#include "shaders/engines/TVoronoiBase.h"

class BumpNoise2DShader : public TSuperSamplingBase, public GrayScaleBase {
 public:
  // The pattern at a point of pattern space, before the levels.
  float ComputeOneSample(float u, float v, float width) override;

  // Equal when every field that changes the image is: seed, type, roughness, detail,
  // the levels, the supersampling byte and the placement.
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
  // "SEED": a new seed in the record and the gradient noise rebuilt at once; the cell
  // points follow at the next preparation. Other events are the grey-scale base's.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;
  void ResearchMinMax() override;

  PMapBumpNoise2DShader& GetRecord() { return fRecord; }
  const TNoiseBase& GetNoise() const { return fNoise; }
  const TVoronoiBase& GetCells() const { return fCells; }

 private:
  void PreProcess();

  PMapBumpNoise2DShader fRecord;
  float fGain = 1;
  BumpNoiseType fPattern;  // of the record's type code, at preparation
  TTransform2D fPlacement;
  TNoiseBase fNoise;
  TVoronoiBase fCells;
};
