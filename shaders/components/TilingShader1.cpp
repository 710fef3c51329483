/*
 * Shades a tile pattern over UV space from the parameters in its record. Locate runs PreProcess
 * when fPrepared is 0, which readies the engine, the sampling and the sub-shaders; each query then
 * samples the relief at the located point and picks mortar, tile or a blend. ExtensionDataChanged
 * clears the flag, so a changed record takes effect at the next query. Code that writes to the
 * record must see to that call.
 */
#include "shaders/components/TilingShader1.h"

TilingShader1::TilingShader1() { SetWidthSwitch(0); }

bool TilingShader1::IsEqualTo(I3DExShader* other) {
  // The cast gives null for a null pointer as well as for another class, so both compare as
  // unequal.
  const TilingShader1* that = dynamic_cast<TilingShader1*>(other);
  if (!that) return false;
  const PMapTilingShader1& a = fRecord;
  const PMapTilingShader1& b = that->fRecord;
  // Tile, mortar and tint are compared by pointer: two separate components with the same settings
  // make the shaders unequal. A new record field must be added here, or shaders differing only in
  // it would pass as equal.
  return a.fLayout == b.fLayout && a.fCount == b.fCount && a.fShape == b.fShape && a.fRotate == b.fRotate &&
         a.fOffset == b.fOffset && a.fJointWidth == b.fJointWidth && a.fJointRatio == b.fJointRatio &&
         a.fDepth == b.fDepth && a.fSlope1 == b.fSlope1 && a.fSlope2 == b.fSlope2 && a.fProduct == b.fProduct &&
         a.fTile.get() == b.fTile.get() && a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult TilingShader1::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool TilingShader1::WantsTransform() { return false; }

uint32 TilingShader1::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

// Hands out the record itself, not a copy, so a write through this pointer changes it in place
// while the prepared state stays old until ExtensionDataChanged.
void* TilingShader1::GetExtensionDataBuffer() { return &fRecord; }

int32 TilingShader1::GetParamsBufferSize() { return sizeof(PMapTilingShader1); }

MCResult TilingShader1::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

float TilingShader1::ComputeOneSample(float u, float v, float width) { return fEngine.ComputeOneSample(u, v, width); }

void TilingShader1::PreProcess() {
  // The placement goes into the engine first, because the sampling quality below is set from the
  // engine's placement.
  fRecord.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(fRecord);
  SetSuperSamplingQuality(fEngine.GetPlacement(), 100, 100);
  fSubShaders.Fill(fRecord.fTile, fRecord.fMortar, fRecord.fTint);
  // Raised last, once everything the queries read has been filled.
  fPrepared = 1;
}

TilingShader1::Location TilingShader1::Locate(const ShadingIn& in) {
  if (!fPrepared) PreProcess();
  Location at;
  fEngine.GetLocalUVCoordinates(in.fUV, at.u, at.v, at.i, at.j);
  return at;
}

float TilingShader1::SingleOrMeanRelief(const Location& at, ShadingIn& in) {
  // The guard trades the mean of four samples for a single one of the given width. Without it,
  // samples 0, 0, 1 and 1 give 0.5.
  if (IsOneSampleGuardSet(in)) return ComputeOneSample(at.u, at.v, OneSampleWidth(in));
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
  return (s0 + s1 + s2 + s3) * 0.25f;
}

ShadingIn TilingShader1::TileCopy(const ShadingIn& in, const Location& at) const {
  ShadingIn copy = in;
  // Only the UV point moves; the derivatives and the other inputs stay those of the shading point.
  copy.fUV = TVector2(fEngine.GetLocalTileU(at.u, at.i, at.v, at.j), fEngine.GetLocalTileV(at.u, at.i, at.v, at.j));
  return copy;
}

float TilingShader1::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  const float depth = fEngine.GetDepth();
  // The mortar needs no tile coordinates, so this case leaves before the copy is made. It also
  // catches zero relief at zero depth, ahead of the division.
  if (h == 0) {
    fSubShaders.GetMortarColor(color, fullArea, in);
    return 1;
  }
  ShadingIn copy = TileCopy(in, at);
  if (h >= depth) {
    fSubShaders.GetTileColor(color, fullArea, copy, fEngine.GetTileCenter());
    return 1;
  }
  TMCColorRGBA mortar, tile;
  fSubShaders.GetMortarColor(mortar, fullArea, in);
  fSubShaders.GetTileColor(tile, fullArea, copy, fEngine.GetTileCenter());
  // Here h lies strictly between 0 and depth, given a relief in [0, D], so k stays between 0 and
  // 1.
  const float k = h / depth;
  color.red = mortar.red + (tile.red - mortar.red) * k;
  color.green = mortar.green + (tile.green - mortar.green) * k;
  color.blue = mortar.blue + (tile.blue - mortar.blue) * k;
  color.alpha = mortar.alpha + (tile.alpha - mortar.alpha) * k;
  return 1;
}

float TilingShader1::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  const float depth = fEngine.GetDepth();
  if (h == 0) {
    fSubShaders.GetMortarValue(value, fullArea, in);
    return 1;
  }
  ShadingIn copy = TileCopy(in, at);
  if (h >= depth) {
    // The last argument is the value of an empty tile slot, against 0 for an empty mortar slot.
    fSubShaders.GetTileValue(value, fullArea, copy, 1.0f);
    return 1;
  }
  float mortar = 0, tile = 0;
  fSubShaders.GetMortarValue(mortar, fullArea, in);
  fSubShaders.GetTileValue(tile, fullArea, copy, 1.0f);
  const float k = h / depth;
  // With h = 0.3 and depth 0.4, k is 0.75, so two empty slots give 0.75 * 1 + 0.25 * 0 = 0.75.
  value = k * tile + (1 - k) * mortar;
  return 1;
}

float TilingShader1::GetVector(TVector3& vector, ShadingIn& in) {
  const Location at = Locate(in);
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  // The one-sample shortcut is not taken here, because GetPerturbationVector needs the four
  // samples apart, not their mean.
  SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
  const float h = (s0 + s1 + s2 + s3) * 0.25f;
  const float depth = fEngine.GetDepth();
  if (h == 0) {
    fSubShaders.GetMortarVector(vector, in);
    return 1;
  }
  ShadingIn copy = TileCopy(in, at);
  if (h >= depth) {
    fSubShaders.GetTileVector(vector, copy);
    return 1;
  }
  // The bump belongs to the flanks alone; flat mortar and full-height tile have returned above
  // with their sub-shader's vector unchanged.
  TVector3 relief;
  GetPerturbationVector(relief, in, s0, s1, s2, s3);
  TVector3 mortar, tile;
  fSubShaders.GetMortarVector(mortar, in);
  fSubShaders.GetTileVector(tile, copy);
  const float k = h / depth;
  vector = relief + tile * k + mortar * (1 - k);
  return 1;
}
