#include "shaders/components/GridShader1.h"

GridShader1::GridShader1() { SetWidthSwitch(0); }

bool GridShader1::IsEqualTo(I3DExShader* other) {
  const GridShader1* that = dynamic_cast<GridShader1*>(other);
  if (!that) return false;
  const PMapGridShader1& a = fRecord;
  const PMapGridShader1& b = that->fRecord;
  return a.fLayout == b.fLayout && a.fCount == b.fCount && a.fShape == b.fShape && a.fJointWidth == b.fJointWidth &&
         a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth && a.fSlope1 == b.fSlope1 &&
         a.fSlope2 == b.fSlope2 && a.fProduct == b.fProduct && a.fTile.get() == b.fTile.get() &&
         a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult GridShader1::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool GridShader1::WantsTransform() { return false; }

uint32 GridShader1::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

void* GridShader1::GetExtensionDataBuffer() { return &fRecord; }

int32 GridShader1::GetParamsBufferSize() { return sizeof(PMapGridShader1); }

MCResult GridShader1::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

float GridShader1::ComputeOneSample(float u, float v, float width) { return fEngine.ComputeOneSample(u, v, width); }

void GridShader1::PreProcess() {
  fRecord.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(fRecord);
  SetSuperSamplingQuality(fEngine.GetPlacement(), 100, 100);
  fSubShaders.Fill(fRecord.fTile, fRecord.fMortar, fRecord.fTint);
  fPrepared = 1;
}

GridShader1::Relief GridShader1::Locate(ShadingIn& in, bool fourSamples) {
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
  return relief;
}

TVector3 GridShader1::ReliefBump(const Relief& relief, const ShadingIn& in) const {
  TVector3 bump;
  GetPerturbationVector(bump, in, 1 - relief.s[0], 1 - relief.s[1], 1 - relief.s[2], 1 - relief.s[3]);
  return bump;
}

float GridShader1::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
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

float GridShader1::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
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

float GridShader1::GetVector(TVector3& vector, ShadingIn& in) {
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
