/*
 * Gives a shader's answer for whatever it does not override, so the host can call the whole
 * interface on a shader that computes little. A zero or false says that nothing is offered, while
 * MC_E_NOTIMPL keeps a caller from taking untouched results as computed. The class holds no state.
 * The answers stand apart from one another except for the constant-channel test, which calls the
 * virtual GetShadingFlags and so follows the flags of a derived shader without being overridden
 * itself.
 */
#include "host/sdk/TBasicShader.h"

bool TBasicShader::IsEqualTo(I3DExShader* other) { return other == this; }
// Succeeds without writing, so the caller's flags keep the values they had before the call.
MCResult TBasicShader::GetShadingFlags(ShadingFlags&) { return MC_S_OK; }
bool TBasicShader::WantsTransform() { return false; }
uint32 TBasicShader::GetImplementedOutput() { return 0; }
bool TBasicShader::HasExplicitLightingModel(const LightingContext&) { return false; }
MCResult TBasicShader::ShadeAndLight2(LightingDetail&, const LightingContext&, ShadingIn&) { return MC_E_NOTIMPL; }
MCResult TBasicShader::DoShade(ShadingOut&, ShadingIn&) { return MC_E_NOTIMPL; }
float TBasicShader::GetValue(float&, uint8&, ShadingIn&) { return 0; }
float TBasicShader::GetColor(TMCColorRGBA&, uint8&, ShadingIn&) { return 0; }
float TBasicShader::GetReflection(float&, uint8&, ShadingIn&) { return 0; }
float TBasicShader::GetTransparency(float&, uint8&, ShadingIn&) { return 0; }
MCResult TBasicShader::GetShaderApproximation(ShadingOut&) { return MC_E_NOTIMPL; }
MCResult TBasicShader::GetShaderApproxColor(TMCColorRGBA&) { return MC_E_NOTIMPL; }
float TBasicShader::GetVector(TVector3&, ShadingIn&) { return 0; }
float TBasicShader::GetBump(TVector3&, ShadingIn&) { return 0; }
MCResult TBasicShader::ConvertToPoly(FacetMesh**) { return MC_E_NOTIMPL; }
bool TBasicShader::OutlineInPreviewMode() { return false; }
bool TBasicShader::Contains(I3DShShader*) { return false; }
MCResult TBasicShader::GetOriginalParametricTextureMap(IShParameterComponent**) { return MC_E_NOTIMPL; }
MCResult TBasicShader::GetSubShaderPreview(ShaderPreviewRequest&, IMCGraphicContext*) { return MC_E_NOTIMPL; }
MCResult TBasicShader::GetShaderPreview(ShaderPreviewRequest&, IMCGraphicContext*) { return MC_E_NOTIMPL; }
bool TBasicShader::PreviewSubShaderAsTopShader() { return false; }
int32 TBasicShader::GetSubShaderViewID() { return 0; }
MCResult TBasicShader::SetDefaultParameters() { return MC_E_NOTIMPL; }
int32 TBasicShader::GetSubShaderType() { return 0; }
MCResult TBasicShader::SetupPreviewScene(I3DShScene*) { return MC_E_NOTIMPL; }
MCResult TBasicShader::CalculateDirectLighting(LightingDetail&, const LightingContext&) { return MC_E_NOTIMPL; }
MCResult TBasicShader::CalculateReflection(TMCColorRGB&, const LightingContext&) { return MC_E_NOTIMPL; }
MCResult TBasicShader::CalculateCaustics(TMCColorRGB&, const LightingContext&) { return MC_E_NOTIMPL; }
MCResult TBasicShader::CalculateIndirectLighting(TMCColorRGB&, const LightingContext&) { return MC_E_NOTIMPL; }
MCResult TBasicShader::CalculateTransparency(TMCColorRGB&, const LightingContext&) { return MC_E_NOTIMPL; }
MCResult TBasicShader::CalculateAlpha(float&, const LightingContext&) { return MC_E_NOTIMPL; }
MCResult TBasicShader::CalculateSubsurfaceScattering(TMCColorRGB&, const LightingContext&) { return MC_E_NOTIMPL; }
bool TBasicShader::CanBeTransparent() { return false; }

bool TBasicShader::IsChannelConstantInUVSpace(uint32 channel) {
  // Channels from 16 up are answered before the shift, because shifting by the operand's width or
  // more is undefined in C++.
  if (channel >= 16) return false;
  ShadingFlags flags;
  GetShadingFlags(flags);
  // Bit n of the mask stands for channel n. With a mask of 0x5, channel 2 gives 0x5 >> 2 = 1 and
  // is constant; channel 1 gives 2, whose lowest bit is 0, and is not.
  return ((flags.fConstantChannels >> channel) & 1u) != 0;
}

MCResult TBasicShader::GetShadersForChannel(uint32, I3DShShader**, int32& count) {
  // The count is cleared even though the call fails, so a caller that loops over it without
  // checking the result reads no entry of the unfilled array.
  count = 0;
  return MC_E_NOTIMPL;
}
MCResult TBasicShader::GetRecommendedTextureSize(int32&, int32&) { return MC_E_NOTIMPL; }
MCResult TBasicShader::GetRelevantTextureBucketCache(TextureBucketCache**) { return MC_E_NOTIMPL; }
bool TBasicShader::GetConstantColor(TMCColorRGBA&) { return false; }
bool TBasicShader::GetTextureMultiplyColor(TMCColorRGBA&) { return false; }
float TBasicShader::GetBumpAmplitude() { return 0; }
bool TBasicShader::GetConstantValue(float&) { return false; }
