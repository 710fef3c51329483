/*
 * Shades a roof by locating the tile under a UV point and blending tile and mortar by the relief
 * height there. Each shading call starts with Locate, which prepares the derived fields when
 * needed and stores the tile's state in the shader; the relief is then sampled once or as a mean
 * of four. A height of 0 answers with the mortar, fD or more with the tile, and anything between
 * with a mix by h / fD. Because that state and fWeight are members, locating and sampling must
 * stay paired for one point.
 */
#include "shaders/components/RoofShader1.h"

#include <cmath>

#include "shaders/engines/EngineRecordValues.h"

RoofShader1::RoofShader1() = default;

bool RoofShader1::IsEqualTo(I3DExShader* other) {
  const RoofShader1* that = dynamic_cast<RoofShader1*>(other);
  if (!that) return false;
  const PMapRoofShader1& a = fRecord;
  const PMapRoofShader1& b = that->fRecord;
  // The tile, mortar and tint shaders are compared by pointer, so two separate shaders with equal
  // settings count as different.
  return a.fSeed == b.fSeed && a.fRoofType == b.fRoofType && a.fCountU == b.fCountU && a.fCountV == b.fCountV && a.fGap == b.fGap &&
         a.fAmplitude == b.fAmplitude && a.fPeriod == b.fPeriod && a.fShift == b.fShift &&
         a.fIntensity == b.fIntensity && a.fProportion == b.fProportion && a.fAlignTexture == b.fAlignTexture &&
         a.fOffsetTexture == b.fOffsetTexture && a.fJointU == b.fJointU && a.fJointV == b.fJointV &&
         a.fDepth == b.fDepth && a.fEdgeSlope == b.fEdgeSlope && a.fInnerSlope == b.fInnerSlope &&
         a.fProductProfile == b.fProductProfile && a.fTile.get() == b.fTile.get() &&
         a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult RoofShader1::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool RoofShader1::WantsTransform() { return false; }

uint32 RoofShader1::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

MCResult RoofShader1::HandleEvent(int32 message, IMFResponder* source, void* data) {
  if (!TakeNewSeed(source, fRecord.fSeed)) return ShaderBase::HandleEvent(message, source, data);
  // The noise is rebuilt by PreProcess at the next Locate, not here.
  fPrepared = 0;
  return MC_S_OK;
}

void* RoofShader1::GetExtensionDataBuffer() { return &fRecord; }

int32 RoofShader1::GetParamsBufferSize() { return sizeof(PMapRoofShader1); }

MCResult RoofShader1::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

// Counts below 1 count as 1 and a negative gap as none; a depth that is not positive
// and finite gives no relief (the mortar everywhere); a period beyond kMaxRoofPeriod is
// drawn as kMaxRoofPeriod.
void RoofShader1::PreProcess() {
  const PMapRoofShader1& r = fRecord;
  r.fPlacement.Get2DTransform(fPlacement);
  // Starting values only: the slate layout overwrites these five for each point.
  fLambda1 = 1;
  fLambda2 = 1;
  fHalfLambda1 = 0.5f;
  fSecondCentre = 1.5f;
  fSplit = 1;
  switch (r.fRoofType) {
    case MakeFourCC("Opt1"): fType = kShingles; break;
    case MakeFourCC("Opt2"): fType = kLTiles; break;
    case MakeFourCC("Opt3"): fType = kWavyRows; break;
    case MakeFourCC("Opt4"): fType = kRolls; break;
    case MakeFourCC("Opt5"): fType = kPantiles; break;
    case MakeFourCC("Opt6"): fType = kSlates; break;
    default: fType = kNone; break;
  }
  fCountU = AtLeastOne(r.fCountU);
  fCountV = AtLeastOne(r.fCountV);
  // The pattern space is 100 wide: 10 by 5 tiles give sizes 10 and 20, so fR is 2.
  fSizeU = 100.0f / static_cast<float>(fCountU);
  fSizeV = 100.0f / static_cast<float>(fCountV);
  // The depth is shared over the rows: depth 2 with 20 rows gives fD = 0.1.
  fD = std::isfinite(r.fDepth) && r.fDepth > 0 ? r.fDepth / static_cast<float>(fCountV) : 0;
  fR = fSizeV / fSizeU;
  const float gap = r.fGap > 0 ? r.fGap : 0;
  // A gap of 0.4 leaves 0.1 free on each side of a shingle.
  fG = 0.25f * gap;
  fK = r.fJointV / r.fJointU;
  fC = std::fmin(fSizeU, fSizeV) * (1 - gap);
  fPeriod = r.fPeriod < kMaxRoofPeriod ? r.fPeriod : kMaxRoofPeriod;
  // Period 0 makes the pitch infinite, but the ridge loop then makes no pass.
  fPitch = fR / static_cast<float>(fPeriod);
  // Without waves the shift is a percentage of the tile. With an even period it counts whole
  // waves, each 2 / period wide, so the sine continues from row to row: period 4 and shift 1 give
  // 0.5. An odd period allows no shift, as its sine does not repeat from one tile to the next.
  if (fPeriod == 0) {
    fShift = static_cast<float>(r.fShift) / 100;
  } else if (fPeriod % 2 != 0) {
    fShift = 0;
  } else {
    const int32 half = (fPeriod + 1) / 2;
    fShift = 2.0f * static_cast<float>(r.fShift < half ? r.fShift : half) / static_cast<float>(fPeriod);
  }
  // Only the fraction of a tile matters: period 4 with shift 2 gives 1, which becomes 0.
  if (fPeriod % 2 == 0 && fShift >= 1) fShift -= std::floor(fShift);
  const float p = r.fProportion;
  fRP = fR * p;
  fHalfP = p / 2;
  fOnePlusHalf = (1 + p) / 2;
  fOneMinusHalf = (1 - p) / 2;
  // Each pantile arc is a quarter circle over its chord, so its radius is the chord divided by the
  // root of 2. fC1 and fC2 are the arc heights, the second negative because that arc bends the
  // other way.
  fRho1 = static_cast<float>(0.7071067811865476 * p);
  fRho2 = static_cast<float>(0.7071067811865476 * (1 - p));
  fC1 = static_cast<float>(fHalfP * 0.41421356237309515);
  fC2 = static_cast<float>(-fOneMinusHalf * 0.41421356237309515);
  fA5 = r.fAmplitude / 5;
  SetSuperSamplingQuality(fPlacement, 100, 100);
  // An unknown slope code keeps the slope set before.
  if (r.fEdgeSlope == MakeFourCC("Opt1") || r.fEdgeSlope == MakeFourCC("Opt2") || r.fEdgeSlope == MakeFourCC("Opt3"))
    fSlopeA = SlopeOfCode(r.fEdgeSlope);
  if (r.fInnerSlope == MakeFourCC("Opt1") || r.fInnerSlope == MakeFourCC("Opt2") ||
      r.fInnerSlope == MakeFourCC("Opt3"))
    fSlopeB = SlopeOfCode(r.fInnerSlope);
  fIntensity = r.fIntensity;
  fWeight = fIntensity;
  fSubShaders.Fill(r.fTile, r.fMortar, r.fTint);
  fNoise.fSeed = static_cast<uint32>(r.fSeed);
  fNoise.fBuilt = 0;
  fNoise.InitGradientTab();
  fPrepared = 1;
}

RoofShader1::Location RoofShader1::Locate(const ShadingIn& in) {
  // Has to run before the mapping, which reads the type, sizes and placement prepared there.
  if (!fPrepared) PreProcess();
  Location at;
  GetLocalUVCoordinates(in.fUV, at.u, at.v, at.i, at.j);
  return at;
}

float RoofShader1::MeanRelief(const Location& at, ShadingIn& in, float s[4]) {
  // The four samples go back to the caller because GetVector also needs them singly, for the slope
  // of the relief.
  SuperSampling(at.u, at.v, in, s[0], s[1], s[2], s[3]);
  return (s[0] + s[1] + s[2] + s[3]) * 0.25f;
}

ShadingIn RoofShader1::TileCopy(const ShadingIn& in, const Location& at) const {
  const float oi = fRecord.fOffsetTexture ? TileOffset(at.i) : 0;
  const float oj = fRecord.fOffsetTexture ? TileOffset(at.j) : 0;
  const bool align = fRecord.fAlignTexture != 0;
  float tx = 0, ty = 0;
  if (fType == kShingles) {
    tx = at.u;
    // A shingle's v reaches 2 * fR, since it also shows through the gaps of the next row; the
    // division brings it to 0 to 1.
    ty = align ? at.v : at.v / (2 * fR);
  } else if (fType == kLTiles) {
    // fR * v is in the unit of u, the leg length A. Without alignment the texture is turned back
    // by 45 degrees.
    tx = align ? at.u : (fR * at.v - at.u) / 2 - 0.5f;
    ty = align ? fR * at.v : (at.u + fR * at.v) / 2;
  } else {
    tx = align ? at.u / (fR * fR) : at.u / fR;
    ty = at.v;
  }
  // The tile shader gets moved UVs in a copy, so the mortar still sees the caller's own.
  ShadingIn copy = in;
  copy.fUV = TVector2(tx + oi, ty + oj);
  return copy;
}

float RoofShader1::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  float s[4] = {0, 0, 0, 0};
  const float h = IsOneSampleGuardSet(in) ? ComputeOneSample(at.u, at.v, OneSampleWidth(in)) : MeanRelief(at, in, s);
  // At either extreme only one sub-shader is evaluated.
  if (h == 0) {
    fSubShaders.GetMortarValue(value, fullArea, in);
    return 1;
  }
  ShadingIn copy = TileCopy(in, at);
  if (h >= fD) {
    fSubShaders.GetTileValue(value, fullArea, copy, 1.0f);
    return 1;
  }
  float tile = 1, mortar = 0;
  fSubShaders.GetTileValue(tile, fullArea, copy, 1.0f);
  fSubShaders.GetMortarValue(mortar, fullArea, in);
  // Here h lies between 0 and fD, so the divisor is not zero: h = 0.03 and fD = 0.1 mix 0.3 tile
  // with 0.7 mortar.
  const float f = h / fD;
  value = f * tile + (1 - f) * mortar;
  return 1;
}

float RoofShader1::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  float s[4] = {0, 0, 0, 0};
  const float h = IsOneSampleGuardSet(in) ? ComputeOneSample(at.u, at.v, OneSampleWidth(in)) : MeanRelief(at, in, s);
  if (h == 0) {
    fSubShaders.GetMortarColor(color, fullArea, in);
    return 1;
  }
  ShadingIn copy = TileCopy(in, at);
  if (h >= fD) {
    // The centre was stored by Locate for this same point, so the tint is taken once per tile.
    fSubShaders.GetTileColor(color, fullArea, copy, fTileCenter);
    return 1;
  }
  TMCColorRGBA tile{1, 1, 1, 0}, mortar{0, 0, 0, 0};
  fSubShaders.GetTileColor(tile, fullArea, copy, fTileCenter);
  fSubShaders.GetMortarColor(mortar, fullArea, in);
  const float f = h / fD;
  color.red = mortar.red + f * (tile.red - mortar.red);
  color.green = mortar.green + f * (tile.green - mortar.green);
  color.blue = mortar.blue + f * (tile.blue - mortar.blue);
  color.alpha = mortar.alpha + f * (tile.alpha - mortar.alpha);
  return 1;
}

// The ridges weigh intensity / depth here only; without depth there is no relief and
// the mortar answers.
float RoofShader1::GetVector(TVector3& vector, ShadingIn& in) {
  const Location at = Locate(in);
  // Leaving here also keeps the division by the depth below away from zero.
  if (fD == 0) {
    fSubShaders.GetMortarVector(vector, in);
    return 1;
  }
  fWeight = fIntensity / fRecord.fDepth;
  float s[4] = {0, 0, 0, 0};
  const float h = MeanRelief(at, in, s);
  // Restored before any return, because GetValue and GetColor sample with the plain intensity.
  fWeight = fIntensity;
  if (h == 0) {
    fSubShaders.GetMortarVector(vector, in);
    return 1;
  }
  ShadingIn copy = TileCopy(in, at);
  TVector3 tile, mortar;
  fSubShaders.GetTileVector(tile, copy);
  // A full mean height suffices for the tile's vector alone only while the ridge weight is below
  // fD; otherwise the slope of the relief is still added.
  if (h >= fD && fD > fIntensity / fRecord.fDepth) {
    vector = tile;
    return 1;
  }
  fSubShaders.GetMortarVector(mortar, in);
  TVector3 relief;
  GetPerturbationVector(relief, in, s[0], s[1], s[2], s[3]);
  const float f = h / fD;
  vector = relief + tile * f + mortar * (1 - f);
  return 1;
}
