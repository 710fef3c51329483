#pragma once
// The row tiling shader: TilingShader1 on Engine2's rows. On a marked piece (the
// crosswise pieces of "Op11") the bump and the tile sub-shader's vector see the UV
// derivatives turned a quarter, as the piece is.

#include "shaders/components/PMapTilingShader2.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/Engine2.h"
#include "shaders/engines/TSuperSamplingBase.h"

class TilingShader2 : public ShaderBase, public TSuperSamplingBase {
 public:
  TilingShader2();

  // Every field but the seed and the unit length; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;
  // "SEED" stores a new seed and prepares again at the next call.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;

  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;

  float ComputeOneSample(float u, float v, float width) override;

  PMapTilingShader2& GetRecord() { return fRecord; }
  const Engine2& GetEngine() const { return fEngine; }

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

  PMapTilingShader2 fRecord;
  uint8 fPrepared = 0;
  Engine2 fEngine;
  TThreeShaders fSubShaders;
};
