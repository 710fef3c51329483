#include "shaders/components/TilingShader3.h"

#include "shaders/components/TileBlend.h"

TilingShader3::TilingShader3() { SetWidthSwitch(0); }

bool TilingShader3::IsEqualTo(I3DExShader* other) {
  const TilingShader3* that = dynamic_cast<TilingShader3*>(other);
  if (!that) return false;
  const PMapTilingShader3& a = fRecord;
  const PMapTilingShader3& b = that->fRecord;
  return a.fLayout == b.fLayout && a.fCount == b.fCount && a.fWave == b.fWave && a.fAmplitude == b.fAmplitude &&
         a.fFirstTexture == b.fFirstTexture && a.fOffset == b.fOffset && a.fJointWidth == b.fJointWidth &&
         a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth && a.fSlope1 == b.fSlope1 &&
         a.fSlope2 == b.fSlope2 && a.fProduct == b.fProduct && a.fTile.get() == b.fTile.get() &&
         a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult TilingShader3::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool TilingShader3::WantsTransform() { return false; }

uint32 TilingShader3::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

void* TilingShader3::GetExtensionDataBuffer() { return &fRecord; }

int32 TilingShader3::GetParamsBufferSize() { return sizeof(PMapTilingShader3); }

MCResult TilingShader3::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

float TilingShader3::ComputeOneSample(float u, float v, float width) { return fEngine.ComputeOneSample(u, v, width); }

void TilingShader3::PreProcess() {
  fRecord.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(fRecord);
  SetSuperSamplingQuality(fEngine.GetPlacement(), 100, 100);
  fSubShaders.Fill(fRecord.fTile, fRecord.fMortar, fRecord.fTint);
  fPrepared = 1;
}

TilingShader3::Location TilingShader3::Locate(const ShadingIn& in) {
  if (!fPrepared) PreProcess();
  Location at;
  fEngine.GetLocalUVCoordinates(in.fUV, at.u, at.v, at.i, at.j, at.piece);
  return at;
}

float TilingShader3::SingleOrMeanRelief(const Location& at, ShadingIn& in) {
  if (IsOneSampleGuardSet(in)) return ComputeOneSample(at.u, at.v, OneSampleWidth(in));
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
  return (s0 + s1 + s2 + s3) * 0.25f;
}

ShadingIn TilingShader3::TileCopy(const ShadingIn& in, const Location& at) const {
  ShadingIn copy = in;
  copy.fUV = TVector2(fEngine.GetLocalTileU(at.u, at.i), fEngine.GetLocalTileV(at.v, at.j));
  return copy;
}

float TilingShader3::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  ShadingIn copy = TileCopy(in, at);
  BlendTileColor(fSubShaders, color, fullArea, in, copy, fEngine.GetTileCenter(), h, fEngine.GetDepth());
  return 1;
}

float TilingShader3::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  ShadingIn copy = TileCopy(in, at);
  BlendTileValue(fSubShaders, value, fullArea, in, copy, h, fEngine.GetDepth());
  return 1;
}

float TilingShader3::GetVector(TVector3& vector, ShadingIn& in) {
  const Location at = Locate(in);
  const TVector2 d1 = in.fUVDerivative1, d2 = in.fUVDerivative2;
  if (at.piece) {
    in.fUVDerivative1 = -d2;
    in.fUVDerivative2 = d1;
  }
  float s[4] = {0, 0, 0, 0};
  SuperSampling(at.u, at.v, in, s[0], s[1], s[2], s[3]);
  ShadingIn copy = TileCopy(in, at);
  in.fUVDerivative1 = d1;
  in.fUVDerivative2 = d2;
  BlendTileVector(*this, fSubShaders, vector, in, copy, s, fEngine.GetDepth());
  return 1;
}
