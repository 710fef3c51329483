/*
 * Shades a UV point by carrying it through the inverted placement into pattern space and handing
 * it to the levels code, for a value or a bump. The record holds the settings, while the gain,
 * pattern, placement and both noise engines are derived from it by PreProcess. fPrepared ties the
 * two together: record changes clear it and the next shading call prepares again. ComputeOneSample
 * reads the derived state without checking it, so preparation must come first.
 */
#include "shaders/components/BumpNoise2DShader.h"

#include "shaders/components/GradientValues.h"
#include "shaders/components/GrayScaleSampling.h"
#include "shaders/components/OneValueRecordReset.h"
#include "shaders/engines/EngineRecordValues.h"
#include "shaders/engines/MCRandom.h"

bool BumpNoise2DShader::IsEqualTo(I3DExShader* other) {
  // The cast gives null both for a null argument and for another shader class, so either compares
  // as unequal.
  const BumpNoise2DShader* that = dynamic_cast<BumpNoise2DShader*>(other);
  if (!that) return false;
  const PMapBumpNoise2DShader& a = fRecord;
  const PMapBumpNoise2DShader& b = that->fRecord;
  return a.fSeed == b.fSeed && a.fType == b.fType && a.fRoughness == b.fRoughness && a.fDetail == b.fDetail &&
         a.fSupersampling == b.fSupersampling && SameLevels(a.fLevels, b.fLevels) &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

// Hands out the live record, not a copy. After writing to it, ExtensionDataChanged must be called,
// or shading goes on with the old derived state.
void* BumpNoise2DShader::GetExtensionDataBuffer() { return &fRecord; }

int32 BumpNoise2DShader::GetParamsBufferSize() { return sizeof(PMapBumpNoise2DShader); }

MCResult BumpNoise2DShader::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

// The next shading call prepares the reset record.
MCResult BumpNoise2DShader::InitComponent() {
  ResetBumpNoiseRecord(fRecord);
  fPrepared = 0;
  return MC_S_OK;
}

MCResult BumpNoise2DShader::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

uint32 BumpNoise2DShader::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputVector; }

void BumpNoise2DShader::ResearchMinMax() { ResearchMinMaxImp(fRecord.fLevels); }

MCResult BumpNoise2DShader::HandleEvent(int32 message, IMFResponder* source, void* data) {
  if (!TakeNewSeed(source, fRecord.fSeed)) return GrayScaleBase::HandleEvent(message, source, data);
  fNoise.fSeed = static_cast<uint32>(fRecord.fSeed);
  fNoise.fBuilt = 0;
  fNoise.InitGradientTab();
  return MC_S_OK;
}

void BumpNoise2DShader::PreProcess() {
  fNoise.fSeed = static_cast<uint32>(fRecord.fSeed);
  fNoise.fBuilt = 0;
  fNoise.InitGradientTab();
  // Both engines get the same limit, so a detail setting means the same for noise and cellular
  // patterns.
  const int32 limit = BumpNoiseOctaveLimit(fRecord.fDetail);
  fNoise.fOctaveLimit = limit;
  fCells.SetSeed(fRecord.fSeed);
  fCells.fOctaveLimit = limit;
  fRecord.fPlacement.Get2DTransform(fPlacement);
  // A roughness of 0.5 gives a gain of 1.
  fGain = 2 * fRecord.fRoughness;
  // The type code is looked up once here, which spares each sample the search.
  fPattern = FindBumpNoiseType(fRecord.fType);
  // Must follow Get2DTransform, since it reads the placement just derived.
  SetSuperSamplingQuality(fPlacement, 100, 100);
  GrayScaleBase::PreProcess(fRecord.fLevels);
  fPrepared = 1;
}

float BumpNoise2DShader::ComputeOneSample(float u, float v, float width) {
  const TVector2 p(u, v);
  // With detail 0, the patterns that test this flag take a single evaluation that ignores
  // roughness and sample width. The box, smooth box and sine patterns use both regardless.
  const bool octaves = fRecord.fDetail != 0;
  const float g = fGain;
  switch (fPattern.fPattern) {
    case BumpNoisePattern::kNoise:
      // Maps signed noise to a grey value: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
      return (octaves ? fNoise.GetSum2D(p, g, width) : fNoise.GetValueVerySmooth2D(p)) * 0.5f + 0.5f;
    case BumpNoisePattern::kTurbulence:
      return octaves ? fNoise.GetTurbulence2D(p, g, width) : std::fabs(fNoise.GetValueVerySmooth2D(p));
    case BumpNoisePattern::kNoiseMagnitude:
      // Folds the finished sum, where the turbulence case relies on its own engine call. At detail
      // 0 the two cases give the same result.
      return std::fabs(octaves ? fNoise.GetSum2D(p, g, width) : fNoise.GetValueVerySmooth2D(p));
    case BumpNoisePattern::kLinearNoise:
      return (octaves ? fNoise.GetLinearSum2D(p, g, width) : fNoise.GetValueLinear2D(p)) * 0.5f + 0.5f;
    case BumpNoisePattern::kBox: return fNoise.GetBoxNoise2D(p, g, width) * 0.5f + 0.5f;
    case BumpNoisePattern::kSmoothBox: return fNoise.GetSmoothBoxNoise2D(p, g, width) * 0.5f + 0.5f;
    case BumpNoisePattern::kSineWave:
      return fNoise.GetSinWaveNoise2D(p, static_cast<float>(g * 0.707), width) * 0.5f + 0.5f;
    case BumpNoisePattern::kCellular: {
      float F1 = 0, F2 = 0;
      if (octaves)
        fCells.GetFractalF1AndF2(u, v, fPattern.fMetric, g, width, F1, F2);
      else
        fCells.GetF1AndF2(u, v, fPattern.fMetric, F1, F2);
      // The engine supplies the two distances; the function chosen by the type code turns them
      // into one grey value.
      return CellularValue(fPattern.fFunction, F1, F2);
    }
    case BumpNoisePattern::kUnknown: break;
  }
  return kUnknownBumpNoiseValue;
}

float BumpNoise2DShader::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  const TVector2 p = InvertPlacement(fPlacement, in.fUV);
  // Must come before the sampling below, which receives the same `in`.
  if (!fRecord.fSupersampling) SetOneSampleGuard(in, true);
  value = LevelledValue(*this, *this, fRecord.fLevels, p, in);
  fullArea = 1;
  return 1;
}

float BumpNoise2DShader::GetVector(TVector3& vector, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  vector = LevelledBump(*this, *this, fRecord.fLevels, InvertPlacement(fPlacement, in.fUV), in);
  return 1;
}
