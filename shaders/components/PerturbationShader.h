#pragma once
// Distorts another shader: the shading point's coordinates move by an amount that a
// perturbing shader gives (its value alike for every coordinate, or the slope of its
// value from four supersamples, per coordinate), and the input shader is evaluated at
// the moved point. Only the coordinates the input asks for move.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShShader.h"
#include "shaders/components/PMapPerturbationShader.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/engines/TSuperSamplingBase.h"

class PerturbationShader : public TSuperSamplingBase, public ShaderBase {
 public:
  PerturbationShader();

  // The perturbing shader's value with the sample record at the sample point; 0
  // without one.
  float ComputeOneSample(float u, float v, float width) override;
  float ComputeOneGlobalSample(float x, float y, float z, float width) override;
  float ComputeOneLocalSample(float x, float y, float z, float width) override;

  // Equal when every field that changes the image is: amount, scales, mode and both
  // sub-shaders (by identity).
  bool IsEqualTo(I3DExShader* other) override;
  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;
  // The input's flags (UV alone without an input); prepares first.
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  uint32 GetImplementedOutput() override;
  bool WantsTransform() override;
  // Each passes the request on to the input at the moved point; without an input the
  // caller's outputs are left as they were. DoShade hands the moved record's call-flag
  // word back to the caller.
  MCResult DoShade(ShadingOut& result, ShadingIn& in) override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

  PMapPerturbationShader& GetRecord() { return fRecord; }
  // The caller's record with the coordinates the input asks for moved; never a
  // coordinate that is not finite where the caller's was.
  ShadingIn Displaced(ShadingIn& source);

 private:
  void PreProcess();
  void DisplaceByValue(ShadingIn& moved, ShadingIn& source) const;
  void DisplaceBySlope(ShadingIn& moved, const ShadingIn& source);
  float PerturbingValue(ShadingIn& in) const;

  PMapPerturbationShader fRecord;
  uint8 fPrepared = 0;
  float fKU = 1, fKV = 1, fKW = 1;
  ShadingFlags fInputFlags;
  ShadingIn fSample;
  TMCCountedPtr<I3DShShader> fInput;
  TMCCountedPtr<I3DShShader> fPerturbing;
};
