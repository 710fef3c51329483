#include "shaders/components/TilingShader2.h"

#include "shaders/components/TileBlend.h"

TilingShader2::TilingShader2() { SetWidthSwitch(0); }

bool TilingShader2::IsEqualTo(I3DExShader* other) {
  const TilingShader2* that = dynamic_cast<TilingShader2*>(other);
  if (!that) return false;
  const PMapTilingShader2& a = fRecord;
  const PMapTilingShader2& b = that->fRecord;
  return a.fSeed == b.fSeed && a.fUnitLength == b.fUnitLength && a.fLayout == b.fLayout && a.fCount1 == b.fCount1 && a.fCount2 == b.fCount2 &&
         a.fLengthRatio == b.fLengthRatio && a.fStagger == b.fStagger && a.fSlant == b.fSlant &&
         a.fWaist == b.fWaist && a.fFlatLength == b.fFlatLength && a.fFirstTexture == b.fFirstTexture &&
         a.fOffset == b.fOffset && a.fJointWidthA == b.fJointWidthA && a.fJointWidthB == b.fJointWidthB &&
         a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth && a.fSlope1 == b.fSlope1 &&
         a.fSlope2 == b.fSlope2 && a.fProduct == b.fProduct && a.fTile.get() == b.fTile.get() &&
         a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult TilingShader2::GetShadingFlags(ShadingFlags& flags) {
  for (int k : {2, 3, 4, ShadingFlags::kUV, 7, 8, 10}) flags.fNeeds[k] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool TilingShader2::WantsTransform() { return false; }

uint32 TilingShader2::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

MCResult TilingShader2::HandleEvent(int32 message, IMFResponder* source, void* data) {
  if (!TakeNewSeed(source, fRecord.fSeed)) return ShaderBase::HandleEvent(message, source, data);
  fPrepared = 0;
  return MC_S_OK;
}

void* TilingShader2::GetExtensionDataBuffer() { return &fRecord; }

int32 TilingShader2::GetParamsBufferSize() { return sizeof(PMapTilingShader2); }

MCResult TilingShader2::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

float TilingShader2::ComputeOneSample(float u, float v, float width) { return fEngine.ComputeOneSample(u, v, width); }

void TilingShader2::PreProcess() {
  fRecord.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(fRecord);
  SetSuperSamplingQuality(fEngine.GetPlacement(), 100, 100);
  fSubShaders.Fill(fRecord.fTile, fRecord.fMortar, fRecord.fTint);
  fPrepared = 1;
}

TilingShader2::Location TilingShader2::Locate(const ShadingIn& in) {
  if (!fPrepared) PreProcess();
  Location at;
  fEngine.GetLocalUVCoordinates(in.fUV, at.u, at.v, at.i, at.j, at.piece);
  return at;
}

float TilingShader2::SingleOrMeanRelief(const Location& at, ShadingIn& in) {
  if (IsOneSampleGuardSet(in)) return ComputeOneSample(at.u, at.v, OneSampleWidth(in));
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
  return (s0 + s1 + s2 + s3) * 0.25f;
}

ShadingIn TilingShader2::TileCopy(const ShadingIn& in, const Location& at) const {
  ShadingIn copy = in;
  copy.fUV = TVector2(fEngine.GetLocalTileU(at.u, at.i), fEngine.GetLocalTileV(at.v, at.j));
  return copy;
}

float TilingShader2::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  ShadingIn copy = TileCopy(in, at);
  BlendTileColor(fSubShaders, color, fullArea, in, copy, fEngine.GetTileCenter(), h, fEngine.GetDepth());
  return 1;
}

float TilingShader2::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Location at = Locate(in);
  const float h = SingleOrMeanRelief(at, in);
  ShadingIn copy = TileCopy(in, at);
  BlendTileValue(fSubShaders, value, fullArea, in, copy, h, fEngine.GetDepth());
  return 1;
}

float TilingShader2::GetVector(TVector3& vector, ShadingIn& in) {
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
