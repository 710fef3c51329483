#pragma once
// What the row and brick tiling shaders share: TilingShader1's rules on an engine whose
// pieces may be turned (the crosswise pieces of the rows, the mirrored bricks). On a
// turned piece the bump and the tile sub-shader's vector see the UV derivatives turned
// a quarter, as the piece is; the caller's record keeps its own.

#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/TSuperSamplingBase.h"

template <class Engine, class Record>
class TPieceTilingShader : public ShaderBase, public TSuperSamplingBase {
 public:
  TPieceTilingShader();

  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;

  float ComputeOneSample(float u, float v, float width) override;

  Record& GetRecord() { return fRecord; }
  const Engine& GetEngine() const { return fEngine; }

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
  // The complete shading of the multi-channel companions: the tile and mortar results
  // laid side by side by the joint relief.
  MCResult ShadeTiles(ShadingOut& out, ShadingIn& in);

  Record fRecord;
  uint8 fPrepared = 0;
  Engine fEngine;
  TThreeShaders fSubShaders;
};
