#pragma once
// The brick tiling shader: TilingShader1 on Engine3's bricks. On a brick whose local
// frame is mirrored the bump and the tile sub-shader's vector see the UV derivatives
// turned a quarter, as the brick's frame is.

#include "shaders/components/PMapTilingShader3.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/Engine3.h"
#include "shaders/engines/TSuperSamplingBase.h"

class TilingShader3 : public ShaderBase, public TSuperSamplingBase {
 public:
  TilingShader3();

  // Every field; false for another class.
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

  float ComputeOneSample(float u, float v, float width) override;

  PMapTilingShader3& GetRecord() { return fRecord; }
  const Engine3& GetEngine() const { return fEngine; }

 protected:
  struct Location {
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    uint8 piece = 0;
  };
  void PreProcess();
  Location Locate(const ShadingIn& in);
  float SingleOrMeanRelief(const Location& at, ShadingIn& in);
  ShadingIn TileCopy(const ShadingIn& in, const Location& at) const;

  PMapTilingShader3 fRecord;
  uint8 fPrepared = 0;
  Engine3 fEngine;
  TThreeShaders fSubShaders;
};
