/*
 * Draws a grid by turning the engine's relief h at a point into tile, mortar or the slope between
 * them. Locate prepares on first use, maps the UV point into a piece and samples h; GetValue,
 * GetColor and GetVector then choose by the same rule: 0 is tile, the engine's depth or more is
 * mortar, anything else is slope. A change to the record or the seed only clears fPrepared, and
 * the next Locate rebuilds the engine.
 */
#include "shaders/components/GridShader2.h"

GridShader2::GridShader2() { SetWidthSwitch(0); }

// Goes by fields and not by bytes, so padding has no say; sub-shaders match only when they are the
// same object.
bool GridShader2::IsEqualTo(I3DExShader* other) {
  const GridShader2* that = dynamic_cast<GridShader2*>(other);
  if (!that) return false;
  const PMapGridShader2& a = fRecord;
  const PMapGridShader2& b = that->fRecord;
  return a.fSeed == b.fSeed && a.fUnitLength == b.fUnitLength && a.fLayout == b.fLayout && a.fCount1 == b.fCount1 && a.fCount2 == b.fCount2 &&
         a.fLengthRatio == b.fLengthRatio && a.fStagger == b.fStagger && a.fSlant == b.fSlant &&
         a.fWaist == b.fWaist && a.fFlatLength == b.fFlatLength && a.fJointWidthA == b.fJointWidthA &&
         a.fJointWidthB == b.fJointWidthB && a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth &&
         a.fSlope1 == b.fSlope1 && a.fSlope2 == b.fSlope2 && a.fProduct == b.fProduct &&
         a.fTile.get() == b.fTile.get() && a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult GridShader2::GetShadingFlags(ShadingFlags& flags) {
  // Needs are only raised, so entries the caller has already set stay set.
  for (int k : {2, 3, 4, ShadingFlags::kUV, 7, 8, 10}) flags.fNeeds[k] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool GridShader2::WantsTransform() { return false; }

uint32 GridShader2::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

MCResult GridShader2::HandleEvent(int32 message, IMFResponder* source, void* data) {
  // An event that brings no new seed goes on to ShaderBase and leaves the prepared state alone.
  if (!TakeNewSeed(source, fRecord.fSeed)) return ShaderBase::HandleEvent(message, source, data);
  fPrepared = 0;
  return MC_S_OK;
}

void* GridShader2::GetExtensionDataBuffer() { return &fRecord; }

int32 GridShader2::GetParamsBufferSize() { return sizeof(PMapGridShader2); }

MCResult GridShader2::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

float GridShader2::ComputeOneSample(float u, float v, float width) { return fEngine.ComputeOneSample(u, v, width); }

void GridShader2::PreProcess() {
  fRecord.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(fRecord);
  // Reads the placement back from the engine, so it must follow the Get2DTransform call that fills
  // it.
  SetSuperSamplingQuality(fEngine.GetPlacement(), 100, 100);
  fSubShaders.Fill(fRecord.fTile, fRecord.fMortar, fRecord.fTint);
  fPrepared = 1;
}

// With fourSamples the guard is ignored, because a bump needs all of relief.s; under the guard
// only relief.h is computed.
GridShader2::Relief GridShader2::Locate(ShadingIn& in, bool fourSamples) {
  if (!fPrepared) PreProcess();
  float u = 0, v = 0;
  int32 i = 0, j = 0;
  uint8 piece = 0;
  fEngine.GetLocalUVCoordinates(in.fUV, u, v, i, j, piece);
  Relief relief;
  if (!fourSamples && IsOneSampleGuardSet(in)) {
    relief.h = ComputeOneSample(u, v, OneSampleWidth(in));
  } else {
    const TVector2 d1 = in.fUVDerivative1, d2 = in.fUVDerivative2;
    // A quarter turn for a turned piece: derivatives (1, 0) and (0, 1) become (0, -1) and (1, 0).
    // A plain value uses only the mean and skips this.
    if (fourSamples && piece) {
      in.fUVDerivative1 = -d2;
      in.fUVDerivative2 = d1;
    }
    SuperSampling(u, v, in, relief.s[0], relief.s[1], relief.s[2], relief.s[3]);
    // The sub-shaders are called later with this same record, so they must find the original
    // derivatives.
    in.fUVDerivative1 = d1;
    in.fUVDerivative2 = d2;
    relief.h = (relief.s[0] + relief.s[1] + relief.s[2] + relief.s[3]) * 0.25f;
  }
  // NaN would fail both comparisons in the callers and land on the slope; as 0 it shows the tile.
  if (relief.h != relief.h) relief.h = 0;
  return relief;
}

TVector3 GridShader2::ReliefBump(const Relief& relief, const ShadingIn& in) const {
  TVector3 bump;
  // h grows from the tile toward the mortar, so 1 - h is the height, with the tile on top.
  GetPerturbationVector(bump, in, 1 - relief.s[0], 1 - relief.s[1], 1 - relief.s[2], 1 - relief.s[3]);
  return bump;
}

float GridShader2::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Relief relief = Locate(in, false);
  // Read after Locate, which may only just have prepared the engine.
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.GetTileValue(value, fullArea, in, 1.0f);
  } else if (relief.h >= depth) {
    fSubShaders.GetMortarValue(value, fullArea, in);
  } else {
    float tile = 1;
    fSubShaders.GetTileValue(tile, fullArea, in, 1.0f);
    // Fades the tile to 0 at the mortar's edge: a quarter of the way down, a tile value of 0.8
    // gives 0.6. The earlier branches keep a positive h from being divided by a zero depth.
    value = (1 - relief.h / depth) * tile;
  }
  return 1;
}

float GridShader2::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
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
    const float t = relief.h * static_cast<float>(fRecord.fCount2 >= 1 ? fRecord.fCount2 : 1);
    // With a count of 4 and h 0.02, t is 0.08 and a red of 0.5 becomes 0.46. Alpha fades in the
    // same way.
    color.red = tile.red + (0 - tile.red) * t;
    color.green = tile.green + (0 - tile.green) * t;
    color.blue = tile.blue + (0 - tile.blue) * t;
    color.alpha = tile.alpha + (0 - tile.alpha) * t;
  }
  return 1;
}

float GridShader2::GetVector(TVector3& vector, ShadingIn& in) {
  const Relief relief = Locate(in, true);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.GetTileVector(vector, in);
  } else if (relief.h >= depth) {
    fSubShaders.GetMortarVector(vector, in);
  } else {
    // The factor falls from nearly 2 beside the tile to 1 at the mortar; halfway down the slope it
    // is 1.5.
    vector = ReliefBump(relief, in) * (2 - relief.h / depth);
  }
  return 1;
}
