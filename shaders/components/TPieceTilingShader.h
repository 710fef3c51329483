#pragma once
// What the row and brick tiling shaders share: TilingShader1's rules on an engine whose
// pieces may be turned (the crosswise pieces of the rows, the mirrored bricks). On a
// turned piece the bump and the tile sub-shader's vector see the UV derivatives turned
// a quarter, as the piece is; the caller's record keeps its own.

#include "shaders/components/TEngineShader.h"

template <class Engine, class Record>
class TPieceTilingShader : public TEngineShader<Engine, Record> {
 public:
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

 protected:
  using TEngineShader<Engine, Record>::fRecord;
  using TEngineShader<Engine, Record>::fPrepared;
  using TEngineShader<Engine, Record>::fEngine;
  using TEngineShader<Engine, Record>::fSubShaders;

  struct Location {
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    uint8 piece = 0;
  };
  Location Locate(const ShadingIn& in);
  float SingleOrMeanRelief(const Location& at, ShadingIn& in);
  ShadingIn TileCopy(const ShadingIn& in, const Location& at) const;
  // The complete shading of the multi-channel companions: the tile and mortar results
  // laid side by side by the joint relief.
  MCResult ShadeTiles(ShadingOut& out, ShadingIn& in);
};
