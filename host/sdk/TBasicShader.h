#pragma once
// The support library's shader base: the host's defaults for every I3DExShader
// operation, so that a shader overrides only what it computes. The unknown's three
// operations are left to the component that joins this base with its TBasicUnknown.
//
// Defaults: a shader compares equal only to itself, asks for no inputs, implements no
// output, answers coverage 0 and leaves its out arguments untouched, reports the
// optional host operations as not implemented, and calls a channel constant over UV
// when the mask of its shading flags says so.

#include "host/interfaces/I3DExShader.h"

class TBasicShader : public I3DExShader {
 public:
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  bool HasExplicitLightingModel(const LightingContext& context) override;
  MCResult ShadeAndLight2(LightingDetail& result, const LightingContext& context, ShadingIn& in) override;
  MCResult DoShade(ShadingOut& result, ShadingIn& in) override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetReflection(float& reflection, uint8& fullArea, ShadingIn& in) override;
  float GetTransparency(float& transparency, uint8& fullArea, ShadingIn& in) override;
  MCResult GetShaderApproximation(ShadingOut& result) override;
  MCResult GetShaderApproxColor(TMCColorRGBA& color) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;
  float GetBump(TVector3& bump, ShadingIn& in) override;
  MCResult ConvertToPoly(FacetMesh** mesh) override;
  bool OutlineInPreviewMode() override;
  bool Contains(I3DShShader* shader) override;
  MCResult GetOriginalParametricTextureMap(IShParameterComponent** map) override;
  MCResult GetSubShaderPreview(ShaderPreviewRequest& request, IMCGraphicContext* context) override;
  MCResult GetShaderPreview(ShaderPreviewRequest& request, IMCGraphicContext* context) override;
  bool PreviewSubShaderAsTopShader() override;
  int32 GetSubShaderViewID() override;
  MCResult SetDefaultParameters() override;
  int32 GetSubShaderType() override;
  MCResult SetupPreviewScene(I3DShScene* scene) override;
  MCResult CalculateDirectLighting(LightingDetail& result, const LightingContext& context) override;
  MCResult CalculateReflection(TMCColorRGB& reflection, const LightingContext& context) override;
  MCResult CalculateCaustics(TMCColorRGB& caustics, const LightingContext& context) override;
  MCResult CalculateIndirectLighting(TMCColorRGB& lighting, const LightingContext& context) override;
  MCResult CalculateTransparency(TMCColorRGB& transparency, const LightingContext& context) override;
  MCResult CalculateAlpha(float& alpha, const LightingContext& context) override;
  MCResult CalculateSubsurfaceScattering(TMCColorRGB& scattering, const LightingContext& context) override;
  bool CanBeTransparent() override;
  bool IsChannelConstantInUVSpace(uint32 channel) override;
  MCResult GetShadersForChannel(uint32 channel, I3DShShader** shaders, int32& count) override;
  MCResult GetRecommendedTextureSize(int32& width, int32& height) override;
  MCResult GetRelevantTextureBucketCache(TextureBucketCache** cache) override;
  bool GetConstantColor(TMCColorRGBA& color) override;
  bool GetTextureMultiplyColor(TMCColorRGBA& color) override;
  float GetBumpAmplitude() override;
  bool GetConstantValue(float& value) override;

 protected:
  ~TBasicShader() = default;
};
