/*
 * Answers each query by locating the point in the engine's pattern, sampling the joint relief
 * there and mixing mortar and tile by it. The mortar is evaluated on the caller's record, the tile
 * on a copy moved to the tile's own texture coordinates. Colour and value need only the mean
 * relief, while the vector and the complete shading also keep the four samples for the bump.
 */
#include "shaders/components/TPieceTilingShader.h"

#include <cstring>

#include "shaders/components/PMapTilingShader2.h"
#include "shaders/components/PMapTilingShader3.h"
#include "shaders/components/ShadingOutBlend.h"
#include "shaders/components/TileBlend.h"
#include "shaders/engines/Engine2.h"
#include "shaders/engines/Engine3.h"

template <class Engine, class Record>
typename TPieceTilingShader<Engine, Record>::Location TPieceTilingShader<Engine, Record>::Locate(const ShadingIn& in) {
  // Preparation waits for the first query and must precede the lookup, which reads the engine it
  // fills.
  if (!fPrepared) this->PreProcess();
  Location at;
  fEngine.GetLocalUVCoordinates(in.fUV, at.u, at.v, at.i, at.j, at.piece);
  return at;
}

template <class Engine, class Record>
float TPieceTilingShader<Engine, Record>::SingleOrMeanRelief(const Location& at, ShadingIn& in) {
  if (TSuperSamplingBase::IsOneSampleGuardSet(in))
    return this->ComputeOneSample(at.u, at.v, TSuperSamplingBase::OneSampleWidth(in));
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  this->SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
  return (s0 + s1 + s2 + s3) * 0.25f;
}

template <class Engine, class Record>
ShadingIn TPieceTilingShader<Engine, Record>::TileCopy(const ShadingIn& in, const Location& at) const {
  ShadingIn copy = in;
  copy.fUV = TVector2(fEngine.GetLocalTileU(at.u, at.i), fEngine.GetLocalTileV(at.v, at.j));
  return copy;
}

template <class Engine, class Record>
float TPieceTilingShader<Engine, Record>::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  ShadingIn copy = TileCopy(in, at);
  BlendTileColor(fSubShaders, color, fullArea, in, copy, fEngine.GetTileCenter(), h, fEngine.GetDepth());
  return 1;
}

template <class Engine, class Record>
float TPieceTilingShader<Engine, Record>::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  ShadingIn copy = TileCopy(in, at);
  BlendTileValue(fSubShaders, value, fullArea, in, copy, h, fEngine.GetDepth());
  return 1;
}

template <class Engine, class Record>
float TPieceTilingShader<Engine, Record>::GetVector(TVector3& vector, ShadingIn& in) {
  const Location at = Locate(in);
  const TVector2 d1 = in.fUVDerivative1, d2 = in.fUVDerivative2;
  // The pair (d1, d2) becomes (-d2, d1): d1 = (1, 0) and d2 = (0, 1) turn into (0, -1) and (1, 0).
  if (at.piece) {
    in.fUVDerivative1 = -d2;
    in.fUVDerivative2 = d1;
  }
  float s[4] = {0, 0, 0, 0};
  this->SuperSampling(at.u, at.v, in, s[0], s[1], s[2], s[3]);
  // The copy is taken before the derivatives are put back, so the tile keeps the turned ones while
  // the mortar gets the caller's own. Swapping these steps would lose the turn on the tile.
  ShadingIn copy = TileCopy(in, at);
  in.fUVDerivative1 = d1;
  in.fUVDerivative2 = d2;
  BlendTileVector(*this, fSubShaders, vector, in, copy, s, fEngine.GetDepth());
  return 1;
}

template <class Engine, class Record>
MCResult TPieceTilingShader<Engine, Record>::ShadeTiles(ShadingOut& out, ShadingIn& in) {
  const Location at = Locate(in);
  const TVector2 d1 = in.fUVDerivative1, d2 = in.fUVDerivative2;
  if (at.piece) {
    in.fUVDerivative1 = -d2;
    in.fUVDerivative2 = d1;
  }
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  this->SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
  ShadingIn copy = TileCopy(in, at);
  in.fUVDerivative1 = d1;
  in.fUVDerivative2 = d2;
  float h = (s0 + s1 + s2 + s3) * 0.25f;
  // Only NaN differs from itself. It becomes 0 and so mortar; otherwise it would fail both tests
  // below and spread through the blend.
  if (h != h) h = 0;
  const float depth = fEngine.GetDepth();
  if (h == 0) {
    fSubShaders.DoMortarShade(out, in);
    return MC_S_OK;
  }
  if (h >= depth) {
    fSubShaders.DoTileShade(out, copy, fEngine.GetTileCenter());
    // The tile shader worked on the copy, so the call flags it left there are carried back to the
    // caller's record.
    std::memcpy(in.fCallFlags, copy.fCallFlags, sizeof(in.fCallFlags));
    return MC_S_OK;
  }
  // Starting from `out` gives the fields that the mortar shader does not set the caller's values,
  // and leaves `out` free for the tile's result.
  ShadingOut mortar = out;
  fSubShaders.DoMortarShade(mortar, in);
  fSubShaders.DoTileShade(out, copy, fEngine.GetTileCenter());
  TVector3 relief;
  this->GetPerturbationVector(relief, in, s0, s1, s2, s3);
  // The weight falls as the relief rises: h = 0.5 at depth 2 passes 0.75, and it nears 0 towards
  // full relief.
  BlendShadingOut(out, mortar, 1 - h / depth, relief);
  return MC_S_OK;
}

// The member bodies live in this source file, so another engine and record pair needs its own line
// here or its users fail to link.
template class TPieceTilingShader<Engine2, PMapTilingShader2>;
template class TPieceTilingShader<Engine3, PMapTilingShader3>;
