/*
 * Declares the contract between the host's renderer and a shader component: pure virtual
 * operations, with no state or default behaviour. A caller can read from the output bits which
 * kinds of result the shader computes, then ask for them point by point through a ShadingIn, or
 * have shading and lighting done together. Shaders nest through I3DShShader, which repeats only
 * the flags, the output bits, DoShade and the value, colour and vector channels.
 */
#pragma once
// The host's shader extension interface, which every shader component implements.
// Operations in the host's slot order. The host objects that only previews, lighting
// and texture baking pass are opaque here: no plug-in of ours looks inside them.

#include "host/IMCUnknown.h"
#include "host/ShadingRecords.h"

// Forward declarations are enough because these types appear below only behind pointers and
// references.
struct I3DShShader;
struct I3DShScene;
struct IMCGraphicContext;
struct IShParameterComponent;
struct LightingContext;
struct LightingDetail;
struct ShaderPreviewRequest;
struct TextureBucketCache;
class FacetMesh;

// The outputs of GetImplementedOutput, as bits.
enum EShaderOutput : uint32 {
  // Distinct bits, so a shader can combine them: colour and vector together give 4 | 8 = 12. Test
  // with a mask, not for equality.
  kShaderOutputValue = 2,
  kShaderOutputColor = 4,
  kShaderOutputVector = 8,
  kShaderOutputFullShading = 16,
};

// Calls go through the virtual table, so inserting, removing or reordering an operation shifts the
// slots after it and breaks components built against the old order.
struct I3DExShader : public IMCUnknown {
  virtual bool IsEqualTo(I3DExShader* other) = 0;
  virtual MCResult GetShadingFlags(ShadingFlags& flags) = 0;
  virtual bool WantsTransform() = 0;
  virtual uint32 GetImplementedOutput() = 0;
  virtual bool HasExplicitLightingModel(const LightingContext& context) = 0;
  virtual MCResult ShadeAndLight2(LightingDetail& result, const LightingContext& context, ShadingIn& in) = 0;
  virtual MCResult DoShade(ShadingOut& result, ShadingIn& in) = 0;
  // The per-point channels answer the coverage of the point.
  virtual float GetValue(float& value, uint8& fullArea, ShadingIn& in) = 0;
  virtual float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) = 0;
  virtual float GetReflection(float& reflection, uint8& fullArea, ShadingIn& in) = 0;
  virtual float GetTransparency(float& transparency, uint8& fullArea, ShadingIn& in) = 0;
  // Neither approximation receives a ShadingIn, so the answer cannot vary with the shaded point.
  virtual MCResult GetShaderApproximation(ShadingOut& result) = 0;
  virtual MCResult GetShaderApproxColor(TMCColorRGBA& color) = 0;
  virtual float GetVector(TVector3& vector, ShadingIn& in) = 0;
  virtual float GetBump(TVector3& bump, ShadingIn& in) = 0;
  virtual MCResult ConvertToPoly(FacetMesh** mesh) = 0;
  virtual bool OutlineInPreviewMode() = 0;
  virtual bool Contains(I3DShShader* shader) = 0;
  virtual MCResult GetOriginalParametricTextureMap(IShParameterComponent** map) = 0;
  virtual MCResult GetSubShaderPreview(ShaderPreviewRequest& request, IMCGraphicContext* context) = 0;
  virtual MCResult GetShaderPreview(ShaderPreviewRequest& request, IMCGraphicContext* context) = 0;
  virtual bool PreviewSubShaderAsTopShader() = 0;
  virtual int32 GetSubShaderViewID() = 0;
  virtual MCResult SetDefaultParameters() = 0;
  virtual int32 GetSubShaderType() = 0;
  virtual MCResult SetupPreviewScene(I3DShScene* scene) = 0;
  // The Calculate operations get no ShadingIn, unlike ShadeAndLight2; whatever they need about the
  // point has to come from the context or the shader itself.
  virtual MCResult CalculateDirectLighting(LightingDetail& result, const LightingContext& context) = 0;
  virtual MCResult CalculateReflection(TMCColorRGB& reflection, const LightingContext& context) = 0;
  virtual MCResult CalculateCaustics(TMCColorRGB& caustics, const LightingContext& context) = 0;
  virtual MCResult CalculateIndirectLighting(TMCColorRGB& lighting, const LightingContext& context) = 0;
  virtual MCResult CalculateTransparency(TMCColorRGB& transparency, const LightingContext& context) = 0;
  virtual MCResult CalculateAlpha(float& alpha, const LightingContext& context) = 0;
  virtual MCResult CalculateSubsurfaceScattering(TMCColorRGB& scattering, const LightingContext& context) = 0;
  virtual bool CanBeTransparent() = 0;
  virtual bool IsChannelConstantInUVSpace(uint32 channel) = 0;
  virtual MCResult GetShadersForChannel(uint32 channel, I3DShShader** shaders, int32& count) = 0;
  virtual MCResult GetRecommendedTextureSize(int32& width, int32& height) = 0;
  virtual MCResult GetRelevantTextureBucketCache(TextureBucketCache** cache) = 0;
  // The bool is the answer and the colour comes back by reference, so test the result before using
  // the colour.
  virtual bool GetConstantColor(TMCColorRGBA& color) = 0;
  virtual bool GetTextureMultiplyColor(TMCColorRGBA& color) = 0;
  virtual float GetBumpAmplitude() = 0;
  virtual bool GetConstantValue(float& value) = 0;
};
