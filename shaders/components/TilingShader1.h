#pragma once
// The first tiling shader: Engine1's layouts over UV space, the mortar sub-shader where
// the joint relief is 0, the tinted tile sub-shader (in the tile's own texture
// coordinates) at full relief and a blend between them on the joint's flanks.

#include "shaders/components/PMapTilingShader1.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/Engine1.h"
#include "shaders/engines/TSuperSamplingBase.h"

class TilingShader1 : public ShaderBase, public TSuperSamplingBase {
 public:
  TilingShader1();

  // False for a shader of another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;

  // The joint relief at the engine's local coordinates.
  float ComputeOneSample(float u, float v, float width) override;

  PMapTilingShader1& GetRecord() { return fRecord; }
  const Engine1& GetEngine() const { return fEngine; }

 protected:
  // Where a shading point lies in the pattern.
  struct Location {
    float u = 0, v = 0;
    int32 i = 0, j = 0;
  };

  void PreProcess();
  Location Locate(const ShadingIn& in);
  // One sample under the one-sample guard, else the mean of four.
  float SingleOrMeanRelief(const Location& at, ShadingIn& in);
  // The caller's record with the UV point moved to the tile's texture coordinates.
  ShadingIn TileCopy(const ShadingIn& in, const Location& at) const;

  PMapTilingShader1 fRecord;
  uint8 fPrepared = 0;
  Engine1 fEngine;
  TThreeShaders fSubShaders;
};
