#pragma once
// The solid twin of the bump-noise 2D shader: the same forty patterns in 3D, at the
// global or the local point through the 3D placement.

#include "shaders/components/BumpNoiseTypes.h"
#include "shaders/components/GrayScaleBase.h"
#include "shaders/components/PMapBumpNoise3DShader.h"
#include "shaders/engines/TNoiseBase.h"
#include "shaders/engines/TSuperSamplingBase.h"
#include "shaders/engines/TVoronoiBase.h"

class BumpNoise3DShader : public TSuperSamplingBase, public GrayScaleBase {
 public:
  // The pattern at a point of pattern space, before the levels; both spaces share it.
  float ComputeOneLocalSample(float x, float y, float z, float width) override;
  float ComputeOneGlobalSample(float x, float y, float z, float width) override;

  // Equal when every field that changes the image is: seed, type, roughness, detail,
  // the levels, the supersampling byte and the placement with its space code.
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

  PMapBumpNoise3DShader& GetRecord() { return fRecord; }
  const TNoiseBase& GetNoise() const { return fNoise; }
  const TVoronoiBase& GetCells() const { return fCells; }

 private:
  void PreProcess();
  bool IsGlobal() const;
  TVector3 PatternPoint(const ShadingIn& in) const;

  PMapBumpNoise3DShader fRecord;
  float fGain = 1;
  BumpNoiseType fPattern;  // of the record's type code, at preparation
  TTransform3D fPlacement;
  TNoiseBase fNoise;
  TVoronoiBase fCells;
};
