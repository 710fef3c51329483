/*
 * Shades a point in three stages: Locate finds its cell through the engine, relief samples are
 * taken around it, and TileCopy moves the texture point into the tile before the sub-shaders are
 * blended by relief. The samples and the tile lookup go through the same engine object, so
 * TileCopy has to follow the samples and GetTileCenter has to follow TileCopy. Changes to the
 * record or the seed only clear fPrepared, and the next Locate prepares everything again.
 */
#include "shaders/components/TilingShader4.h"

#include "shaders/components/TileBlend.h"

TilingShader4::TilingShader4() { SetWidthSwitch(0); }

// Sub-shaders are compared by pointer, so two shaders with alike but separate sub-shaders count as
// different.
bool TilingShader4::IsEqualTo(I3DExShader* other) {
  const TilingShader4* that = dynamic_cast<TilingShader4*>(other);
  if (!that) return false;
  const PMapTilingShader4& a = fRecord;
  const PMapTilingShader4& b = that->fRecord;
  return a.fLayout == b.fLayout && a.fSeed == b.fSeed && a.fCount == b.fCount && a.fStretch == b.fStretch &&
         a.fFirstTexture == b.fFirstTexture && a.fOffset == b.fOffset && a.fJointWidth == b.fJointWidth &&
         a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth && a.fSlope1 == b.fSlope1 &&
         a.fSlope2 == b.fSlope2 && a.fTile.get() == b.fTile.get() && a.fMortar.get() == b.fMortar.get() &&
         a.fTint.get() == b.fTint.get() && a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult TilingShader4::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool TilingShader4::WantsTransform() { return false; }

uint32 TilingShader4::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

// The new seed goes straight into the record; clearing fPrepared is what makes the engine take it
// up. Other events go to the base class.
MCResult TilingShader4::HandleEvent(int32 message, IMFResponder* source, void* data) {
  if (!TakeNewSeed(source, fRecord.fSeed)) return ShaderBase::HandleEvent(message, source, data);
  fPrepared = 0;
  return MC_S_OK;
}

void* TilingShader4::GetExtensionDataBuffer() { return &fRecord; }

int32 TilingShader4::GetParamsBufferSize() { return sizeof(PMapTilingShader4); }

MCResult TilingShader4::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

float TilingShader4::ComputeOneSample(float u, float v, float width) { return fEngine.ComputeOneSample(u, v, width); }

void TilingShader4::PreProcess() {
  // The placement is filled in first because the sampling quality below is derived from it.
  fRecord.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(fRecord);
  SetSuperSamplingQuality(fEngine.GetPlacement(), 100, 100);
  fSubShaders.Fill(fRecord.fTile, fRecord.fMortar, fRecord.fTint);
  fPrepared = 1;
}

TilingShader4::Location TilingShader4::Locate(const ShadingIn& in) {
  if (!fPrepared) PreProcess();
  Location at;
  fEngine.GetLocalUVCoordinates(in.fUV, at.u, at.v, at.i, at.j);
  return at;
}

float TilingShader4::SingleOrMeanRelief(const Location& at, ShadingIn& in) {
  if (IsOneSampleGuardSet(in)) return ComputeOneSample(at.u, at.v, OneSampleWidth(in));
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
  return (s0 + s1 + s2 + s3) * 0.25f;
}

ShadingIn TilingShader4::TileCopy(const ShadingIn& in, const Location& at) {
  // Selects the shading point's tile again, since the samples taken before may have left the
  // engine at a neighbour's.
  fEngine.FindTile(at.u, at.v);
  ShadingIn copy = in;
  copy.fUV = TVector2(fEngine.GetLocalTileU(at.u, at.i, at.v, at.j), fEngine.GetLocalTileV(at.u, at.i, at.v, at.j));
  return copy;
}

float TilingShader4::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  ShadingIn copy = TileCopy(in, at);
  BlendTileColor(fSubShaders, color, fullArea, in, copy, fEngine.GetTileCenter(), h, fEngine.GetDepth());
  return 1;
}

float TilingShader4::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  ShadingIn copy = TileCopy(in, at);
  BlendTileValue(fSubShaders, value, fullArea, in, copy, h, fEngine.GetDepth());
  return 1;
}

float TilingShader4::GetVector(TVector3& vector, ShadingIn& in) {
  const Location at = Locate(in);
  float s[4] = {0, 0, 0, 0};
  // The four samples stay separate here, because their mean would lose the slope between them.
  SuperSampling(at.u, at.v, in, s[0], s[1], s[2], s[3]);
  ShadingIn copy = TileCopy(in, at);
  BlendTileVector(*this, fSubShaders, vector, in, copy, s, fEngine.GetDepth());
  return 1;
}
