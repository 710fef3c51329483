#pragma once
// Passes one sub-shader through the grey-scale levels: its value is levelled, its
// colour keeps hue and saturation while its lightness is levelled, and its bump vector
// comes from four levelled supersamples of its value, taken in the space (UV, local or
// global point) that its value really depends on.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShShader.h"
#include "shaders/components/GrayScaleBase.h"
#include "shaders/components/PMapFilterShader.h"
#include "shaders/engines/TSuperSamplingBase.h"

class FilterShader : public TSuperSamplingBase, public GrayScaleBase {
 public:
  FilterShader();

  // The input's value with the working record at the sample point; 0 without input.
  float ComputeOneSample(float u, float v, float width) override;
  float ComputeOneGlobalSample(float x, float y, float z, float width) override;
  float ComputeOneLocalSample(float x, float y, float z, float width) override;

  // Equal when both hold the same input component and the same levels.
  bool IsEqualTo(I3DExShader* other) override;
  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;
  MCResult InitComponent() override;
  // The input's flags (UV alone without an input); prepares first, so the answer is
  // that of the input in the record now.
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  // The value and colour outputs of the input, and the vector: (input & 6) | 8; 14
  // without an input. Prepares first.
  uint32 GetImplementedOutput() override;
  // Without an input the caller's value, colour and vector are left as they were.
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;
  void ResearchMinMax() override;

  PMapFilterShader& GetRecord() { return fRecord; }
  // The spaces the bump samples may take, after preparation.
  bool UsesUV() const { return fUsesUV; }
  bool UsesLocalPoint() const { return fUsesLocal; }
  bool UsesGlobalPoint() const { return fUsesGlobal; }

 private:
  void PreProcess();
  // The input's interface, its flags and the spaces its value depends on; once per
  // change of the record, not per change of the levels.
  void PrepareInput();
  // Keeps only the space whose point changes the input's value clearly more often than
  // the others' do, over up to 16000 pairs of random points; none when no space leads.
  void RunDependencyTest();
  float InputValue(ShadingIn& in) const;

  PMapFilterShader fRecord;
  ShadingIn fWorking;
  bool fUsesUV = false, fUsesLocal = false, fUsesGlobal = false;
  bool fInputPrepared = false;
  ShadingFlags fInputFlags;
  TMCCountedPtr<I3DShShader> fInput;
};
