/*
 * Draws bricks by sampling the engine's relief under a UV point and mixing the sub-shaders
 * accordingly. Each of the three outputs calls Locate first, which prepares the engine if needed
 * and returns h, then treats 0 as brick, the engine's depth or more as mortar, and the rest as
 * slope. Values and colours work from h alone, while the vector also needs the four separate
 * samples behind it.
 */
#include "shaders/components/GridShader3.h"

GridShader3::GridShader3() { SetWidthSwitch(0); }

// Another class or a null pointer gives false. The tile, mortar and tint inputs are compared as
// pointers, so their own settings are not looked into.
bool GridShader3::IsEqualTo(I3DExShader* other) {
  const GridShader3* that = dynamic_cast<GridShader3*>(other);
  if (!that) return false;
  const PMapGridShader3& a = fRecord;
  const PMapGridShader3& b = that->fRecord;
  return a.fLayout == b.fLayout && a.fCount == b.fCount && a.fWave == b.fWave && a.fAmplitude == b.fAmplitude &&
         a.fJointWidth == b.fJointWidth && a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth &&
         a.fSlope1 == b.fSlope1 && a.fSlope2 == b.fSlope2 && a.fProduct == b.fProduct &&
         a.fTile.get() == b.fTile.get() && a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult GridShader3::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool GridShader3::WantsTransform() { return false; }

uint32 GridShader3::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

void* GridShader3::GetExtensionDataBuffer() { return &fRecord; }

int32 GridShader3::GetParamsBufferSize() { return sizeof(PMapGridShader3); }

// The host edits fRecord in place, so what the engine and fSubShaders took from it is out of date
// until PreProcess runs again.
MCResult GridShader3::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

float GridShader3::ComputeOneSample(float u, float v, float width) { return fEngine.ComputeOneSample(u, v, width); }

void GridShader3::PreProcess() {
  fRecord.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(fRecord);
  SetSuperSamplingQuality(fEngine.GetPlacement(), 100, 100);
  fSubShaders.Fill(fRecord.fTile, fRecord.fMortar, fRecord.fTint);
  // Set last, once the engine, the sampling quality and the sub-shaders all reflect the record.
  fPrepared = 1;
}

GridShader3::Relief GridShader3::Locate(ShadingIn& in, bool fourSamples) {
  if (!fPrepared) PreProcess();
  float u = 0, v = 0;
  int32 i = 0, j = 0;
  uint8 piece = 0;
  fEngine.GetLocalUVCoordinates(in.fUV, u, v, i, j, piece);
  Relief relief;
  // The one-sample path leaves relief.s unfilled, so ReliefBump may only follow a call with
  // fourSamples true.
  if (!fourSamples && IsOneSampleGuardSet(in)) {
    relief.h = ComputeOneSample(u, v, OneSampleWidth(in));
  } else {
    // Copies are needed twice: the swap below would otherwise read a derivative it had just
    // overwritten, and the caller's values are put back after sampling.
    const TVector2 d1 = in.fUVDerivative1, d2 = in.fUVDerivative2;
    if (fourSamples && piece) {
      in.fUVDerivative1 = -d2;
      in.fUVDerivative2 = d1;
    }
    SuperSampling(u, v, in, relief.s[0], relief.s[1], relief.s[2], relief.s[3]);
    in.fUVDerivative1 = d1;
    in.fUVDerivative2 = d2;
    relief.h = (relief.s[0] + relief.s[1] + relief.s[2] + relief.s[3]) * 0.25f;
  }
  // Only NaN differs from itself. Taken as 0, it selects the brick and stays out of the divisions
  // by depth.
  if (relief.h != relief.h) relief.h = 0;
  return relief;
}

TVector3 GridShader3::ReliefBump(const Relief& relief, const ShadingIn& in) const {
  TVector3 bump;
  GetPerturbationVector(bump, in, 1 - relief.s[0], 1 - relief.s[1], 1 - relief.s[2], 1 - relief.s[3]);
  return bump;
}

float GridShader3::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Relief relief = Locate(in, false);
  const float depth = fEngine.GetDepth();
  // An exact test is enough: the mean of non-negative samples is 0 only when all four are, so one
  // sample on the slope already leaves this branch.
  if (relief.h == 0) {
    fSubShaders.GetTileValue(value, fullArea, in, 1.0f);
  } else if (relief.h >= depth) {
    fSubShaders.GetMortarValue(value, fullArea, in);
  } else {
    // Starts at 1, so the slope still shades from full value if the sub-shader writes nothing.
    float tile = 1;
    fSubShaders.GetTileValue(tile, fullArea, in, 1.0f);
    value = (1 - relief.h / depth) * tile;
  }
  return 1;
}

float GridShader3::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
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
    const float t = relief.h * static_cast<float>(fRecord.fCount >= 1 ? fRecord.fCount : 1);
    color.red = tile.red + (0 - tile.red) * t;
    color.green = tile.green + (0 - tile.green) * t;
    color.blue = tile.blue + (0 - tile.blue) * t;
    color.alpha = tile.alpha + (0 - tile.alpha) * t;
  }
  return 1;
}

float GridShader3::GetVector(TVector3& vector, ShadingIn& in) {
  // Asks for four samples even under the one-sample guard, since a single one gives no direction.
  const Relief relief = Locate(in, true);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.GetTileVector(vector, in);
  } else if (relief.h >= depth) {
    fSubShaders.GetMortarVector(vector, in);
  } else {
    // The relief alone shapes the slope, and neither sub-shader's vector is mixed in. At a quarter
    // of the depth the bump is scaled by 1.75.
    vector = ReliefBump(relief, in) * (2 - relief.h / depth);
  }
  return 1;
}
