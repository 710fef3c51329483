#pragma once
// The cell tiling shader: TilingShader1 on Engine4's cells. The tile (its texture
// offset and tint centre) is the cell of the shading point itself, whatever cells the
// supersamples around it fell into.

#include "shaders/components/PMapTilingShader4.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/Engine4.h"
#include "shaders/engines/TSuperSamplingBase.h"

class TilingShader4 : public ShaderBase, public TSuperSamplingBase {
 public:
  TilingShader4();

  // Every field, the seed included; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;
  // "SEED" stores a new seed; the cells change at the next preparation.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;

  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;

  float ComputeOneSample(float u, float v, float width) override;

  PMapTilingShader4& GetRecord() { return fRecord; }
  const Engine4& GetEngine() const { return fEngine; }

 protected:
  struct Location {
    float u = 0, v = 0;
    int32 i = 0, j = 0;
  };
  void PreProcess();
  Location Locate(const ShadingIn& in);
  float SingleOrMeanRelief(const Location& at, ShadingIn& in);
  // The tile of the point found, then the caller's record at the tile's texture point.
  ShadingIn TileCopy(const ShadingIn& in, const Location& at);

  PMapTilingShader4 fRecord;
  uint8 fPrepared = 0;
  Engine4 fEngine;
  TThreeShaders fSubShaders;
};
