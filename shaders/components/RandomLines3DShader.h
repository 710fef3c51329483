#pragma once
// The solid twin of the random-lines 2D shader: irregular lines across one of the three
// axes of a 3D point, or irregular rays around one of the axes, at the global point
// (wrapped into the unit cube) or at the local point through the 3D placement.

#include "shaders/components/GrayScaleBase.h"
#include "shaders/components/PMapRandomLines3DShader.h"
#include "shaders/engines/TNoiseBase.h"
#include "shaders/engines/TSuperSamplingBase.h"

class RandomLines3DShader : public TSuperSamplingBase, public GrayScaleBase {
 public:
  RandomLines3DShader();

  // The lines at a point of pattern space, before the levels; both spaces share it.
  float ComputeOneLocalSample(float x, float y, float z, float width) override;
  float ComputeOneGlobalSample(float x, float y, float z, float width) override;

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
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;
  void ResearchMinMax() override;

  PMapRandomLines3DShader& GetRecord() { return fRecord; }

 private:
  void PreProcess();
  bool IsGlobal() const;
  TVector3 PatternPoint(const ShadingIn& in) const;

  PMapRandomLines3DShader fRecord;
  float fNoiseScale = 50;  // a
  float fFrequency = 1;    // d
  TTransform3D fPlacement;
  TNoiseBase fNoise;
};
