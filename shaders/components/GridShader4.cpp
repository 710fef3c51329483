#include "shaders/components/GridShader4.h"

GridShader4::GridShader4() { SetWidthSwitch(0); }

bool GridShader4::IsEqualTo(I3DExShader* other) {
  const GridShader4* that = dynamic_cast<GridShader4*>(other);
  if (!that) return false;
  const PMapGridShader4& a = fRecord;
  const PMapGridShader4& b = that->fRecord;
  return a.fLayout == b.fLayout && a.fSeed == b.fSeed && a.fCount == b.fCount && a.fStretch == b.fStretch &&
         a.fJointWidth == b.fJointWidth && a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth &&
         a.fSlope1 == b.fSlope1 && a.fSlope2 == b.fSlope2 && a.fTile.get() == b.fTile.get() &&
         a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult GridShader4::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool GridShader4::WantsTransform() { return false; }

uint32 GridShader4::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

MCResult GridShader4::HandleEvent(int32 message, IMFResponder* source, void* data) {
  if (!TakeNewSeed(source, fRecord.fSeed)) return ShaderBase::HandleEvent(message, source, data);
  fPrepared = 0;
  return MC_S_OK;
}

void* GridShader4::GetExtensionDataBuffer() { return &fRecord; }

int32 GridShader4::GetParamsBufferSize() { return sizeof(PMapGridShader4); }

MCResult GridShader4::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

float GridShader4::ComputeOneSample(float u, float v, float width) { return fEngine.ComputeOneSample(u, v, width); }

void GridShader4::PreProcess() {
  fRecord.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(fRecord);
  SetSuperSamplingQuality(fEngine.GetPlacement(), 100, 100);
  fSubShaders.Fill(fRecord.fTile, fRecord.fMortar, fRecord.fTint);
  fPrepared = 1;
}

GridShader4::Relief GridShader4::Locate(ShadingIn& in, bool fourSamples) {
  if (!fPrepared) PreProcess();
  float u = 0, v = 0;
  int32 i = 0, j = 0;
  fEngine.GetLocalUVCoordinates(in.fUV, u, v, i, j);
  Relief relief;
  if (!fourSamples && IsOneSampleGuardSet(in)) {
    relief.h = ComputeOneSample(u, v, OneSampleWidth(in));
  } else {
    SuperSampling(u, v, in, relief.s[0], relief.s[1], relief.s[2], relief.s[3]);
    relief.h = (relief.s[0] + relief.s[1] + relief.s[2] + relief.s[3]) * 0.25f;
  }
  if (relief.h != relief.h) relief.h = 0;
  // The tint belongs to the cell of the point itself, not of the last supersample.
  fEngine.FindTile(u, v);
  return relief;
}

TVector3 GridShader4::ReliefBump(const Relief& relief, const ShadingIn& in) const {
  TVector3 bump;
  GetPerturbationVector(bump, in, 1 - relief.s[0], 1 - relief.s[1], 1 - relief.s[2], 1 - relief.s[3]);
  return bump;
}

float GridShader4::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Relief relief = Locate(in, false);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.GetTileValue(value, fullArea, in, 1.0f);
  } else if (relief.h >= depth) {
    fSubShaders.GetMortarValue(value, fullArea, in);
  } else {
    float tile = 1;
    fSubShaders.GetTileValue(tile, fullArea, in, 1.0f);
    value = (1 - relief.h / depth) * tile;
  }
  return 1;
}

float GridShader4::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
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

float GridShader4::GetVector(TVector3& vector, ShadingIn& in) {
  const Relief relief = Locate(in, true);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.GetTileVector(vector, in);
  } else if (relief.h >= depth) {
    fSubShaders.GetMortarVector(vector, in);
  } else {
    vector = ReliefBump(relief, in) * (2 - relief.h / depth);
  }
  return 1;
}
