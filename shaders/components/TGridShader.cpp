/*
 * Shades grid patterns from one number, the joint relief h. Locate prepares the engine if needed,
 * maps the point into its tile, samples the relief and sets the engine back on the point's own
 * tile. The shading methods then compare h with the engine's depth D to choose the tile, the
 * mortar or the bevel between them. Locate has to run first in each of them, because D and the
 * tile centre are read from the engine it has just set up.
 */
#include "shaders/components/TGridShader.h"

#include "shaders/components/PMapGridShader1.h"
#include "shaders/components/PMapGridShader2.h"
#include "shaders/components/PMapGridShader3.h"
#include "shaders/components/PMapGridShader4.h"
#include "shaders/engines/Engine1.h"
#include "shaders/engines/Engine2.h"
#include "shaders/engines/Engine3.h"
#include "shaders/engines/Engine4.h"

namespace {

// The point in its tile; the answer marks a turned piece (the row and brick engines'
// crosswise and mirrored pieces).
uint8 LocalCoordinates(Engine1& engine, const TVector2& uv, float& u, float& v) {
  // This engine reports no piece, so its tiles are never treated as turned.
  int32 i = 0, j = 0;
  engine.GetLocalUVCoordinates(uv, u, v, i, j);
  return 0;
}

template <class PieceEngine>
uint8 LocalCoordinates(PieceEngine& engine, const TVector2& uv, float& u, float& v) {
  int32 i = 0, j = 0;
  uint8 piece = 0;
  engine.GetLocalUVCoordinates(uv, u, v, i, j, piece);
  return piece;
}

uint8 LocalCoordinates(Engine4& engine, const TVector2& uv, float& u, float& v) {
  int32 i = 0, j = 0;
  engine.GetLocalUVCoordinates(uv, u, v, i, j);
  return 0;
}

// The tint belongs to the cell of the point itself, not of the last supersample.
template <class AnyEngine>
void FindPointsTile(AnyEngine&, float, float) {}

void FindPointsTile(Engine4& engine, float u, float v) { engine.FindTile(u, v); }

// How many cells a pattern unit holds across the joints: what the colour darkens by.
template <class Record>
int32 CellCount(const Record& record) {
  return record.fCount;
}

// Chosen over the template for this record, whose count is in fCount2.
int32 CellCount(const PMapGridShader2& record) { return record.fCount2; }

}  // namespace

template <class Engine, class Record>
typename TGridShader<Engine, Record>::Relief TGridShader<Engine, Record>::Locate(ShadingIn& in, bool fourSamples) {
  if (!fPrepared) this->PreProcess();
  float u = 0, v = 0;
  const uint8 piece = LocalCoordinates(fEngine, in.fUV, u, v);
  Relief relief;
  // Callers that need a bump pass fourSamples, since this short path leaves s at zero and would
  // give a flat relief.
  if (!fourSamples && TSuperSamplingBase::IsOneSampleGuardSet(in)) {
    relief.h = this->ComputeOneSample(u, v, TSuperSamplingBase::OneSampleWidth(in));
  } else {
    const TVector2 d1 = in.fUVDerivative1, d2 = in.fUVDerivative2;
    // A quarter turn: derivatives (1, 0) and (0, 1) become (0, -1) and (1, 0).
    if (fourSamples && piece) {
      in.fUVDerivative1 = -d2;
      in.fUVDerivative2 = d1;
    }
    this->SuperSampling(u, v, in, relief.s[0], relief.s[1], relief.s[2], relief.s[3]);
    // Restored at once, because ReliefBump and the sub-shaders read the same record afterwards.
    in.fUVDerivative1 = d1;
    in.fUVDerivative2 = d2;
    relief.h = (relief.s[0] + relief.s[1] + relief.s[2] + relief.s[3]) * 0.25f;
  }
  // NaN is the one value unequal to itself. Left in, it would fail both tests in the callers and
  // end in the bevel branch.
  if (relief.h != relief.h) relief.h = 0;
  // Comes after the sampling, which may have left Engine4 on a neighbouring cell.
  FindPointsTile(fEngine, u, v);
  return relief;
}

template <class Engine, class Record>
TVector3 TGridShader<Engine, Record>::ReliefBump(const Relief& relief, const ShadingIn& in) const {
  TVector3 bump;
  // Subtracting from 1 flips the differences: samples 0.1 and 0.3 become 0.9 and 0.7, so a rise of
  // 0.2 turns into a fall of 0.2.
  this->GetPerturbationVector(bump, in, 1 - relief.s[0], 1 - relief.s[1], 1 - relief.s[2], 1 - relief.s[3]);
  return bump;
}

template <class Engine, class Record>
float TGridShader<Engine, Record>::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Relief relief = Locate(in, false);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.GetTileValue(value, fullArea, in, 1.0f);
  } else if (relief.h >= depth) {
    fSubShaders.GetMortarValue(value, fullArea, in);
  } else {
    float tile = 1;
    fSubShaders.GetTileValue(tile, fullArea, in, 1.0f);
    // At a quarter of the depth the value is 0.75 of the tile's.
    value = (1 - relief.h / depth) * tile;
  }
  return 1;
}

template <class Engine, class Record>
float TGridShader<Engine, Record>::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  const Relief relief = Locate(in, false);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.GetTileColor(color, fullArea, in, fEngine.GetTileCenter());
  } else if (relief.h >= depth) {
    fSubShaders.GetMortarColor(color, fullArea, in);
  } else {
    TMCColorRGBA tile{1, 1, 1, 0};
    fSubShaders.GetTileColor(tile, fullArea, in, fEngine.GetTileCenter());
    // Toward black by h x depth / D, which is h x count: at most the record's depth
    // (10% with the defaults) before the mortar takes over.
    const int32 count = CellCount(fRecord);
    // A relief of 0.01 with a count of 5 gives t = 0.05, so a red of 0.8 becomes 0.76. A count
    // below 1 is taken as 1.
    const float t = relief.h * static_cast<float>(count >= 1 ? count : 1);
    color.red = tile.red + (0 - tile.red) * t;
    color.green = tile.green + (0 - tile.green) * t;
    color.blue = tile.blue + (0 - tile.blue) * t;
    color.alpha = tile.alpha + (0 - tile.alpha) * t;
  }
  return 1;
}

template <class Engine, class Record>
float TGridShader<Engine, Record>::GetVector(TVector3& vector, ShadingIn& in) {
  const Relief relief = Locate(in, true);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.GetTileVector(vector, in);
  } else if (relief.h >= depth) {
    fSubShaders.GetMortarVector(vector, in);
  } else {
    // The factor falls from just under 2 for a slight relief to just over 1 near full depth;
    // halfway it is 1.5.
    vector = ReliefBump(relief, in) * (2 - relief.h / depth);
  }
  return 1;
}

template <class Engine, class Record>
MCResult TGridShader<Engine, Record>::ShadeGrid(ShadingOut& out, ShadingIn& in) {
  const Relief relief = Locate(in, true);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.DoTileShade(out, in, fEngine.GetTileCenter());
  } else if (relief.h >= depth) {
    fSubShaders.DoMortarShade(out, in);
  } else {
    // The tile must be shaded first, as its normal is scaled below: at a quarter of the depth 0.75
    // of it remains beside the full bump. The other fields stay as the tile left them.
    fSubShaders.DoTileShade(out, in, fEngine.GetTileCenter());
    out.fNormal = ReliefBump(relief, in) + out.fNormal * (1 - relief.h / depth);
  }
  return MC_S_OK;
}

template class TGridShader<Engine1, PMapGridShader1>;
template class TGridShader<Engine2, PMapGridShader2>;
template class TGridShader<Engine3, PMapGridShader3>;
template class TGridShader<Engine4, PMapGridShader4>;
