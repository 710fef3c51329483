/*
 * Gives a grey value, or a bump vector, for a point in a pattern of soft lines or rays whose
 * spacing is shifted by noise. A shading call prepares if needed, takes the UV back through the
 * placement and hands the point to the levelling helpers together with this object, whose
 * ComputeOneSample gives the raw wave. fNoise, fNoiseScale, fFrequency and fPlacement are derived
 * from fRecord, so a record change must clear fPrepared or, for a seed alone, rebuild the noise.
 */
#include "shaders/components/RandomLines2DShader.h"

#include "shaders/components/GradientValues.h"
#include "shaders/components/GrayScaleSampling.h"
#include "shaders/components/OneValueRecordReset.h"
#include "shaders/components/RandomLineValues.h"
#include "shaders/engines/EngineRecordValues.h"

RandomLines2DShader::RandomLines2DShader() { SetWidthSwitch(0); }

bool RandomLines2DShader::IsEqualTo(I3DExShader* other) {
  const RandomLines2DShader* that = dynamic_cast<RandomLines2DShader*>(other);
  if (!that) return false;
  const PMapRandomLines2DShader& a = fRecord;
  const PMapRandomLines2DShader& b = that->fRecord;
  return a.fDirection == b.fDirection && a.fSupersampling == b.fSupersampling && a.fSeed == b.fSeed &&
         a.fIrregularity == b.fIrregularity && a.fDensity == b.fDensity && SameLevels(a.fLevels, b.fLevels) &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

void* RandomLines2DShader::GetExtensionDataBuffer() { return &fRecord; }

int32 RandomLines2DShader::GetParamsBufferSize() { return sizeof(PMapRandomLines2DShader); }

MCResult RandomLines2DShader::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

// The next shading call prepares the reset record.
MCResult RandomLines2DShader::InitComponent() {
  ResetRandomLinesRecord(fRecord);
  fPrepared = 0;
  return MC_S_OK;
}

MCResult RandomLines2DShader::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

uint32 RandomLines2DShader::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputVector; }

void RandomLines2DShader::ResearchMinMax() { ResearchMinMaxImp(fRecord.fLevels); }

MCResult RandomLines2DShader::HandleEvent(int32 message, IMFResponder* source, void* data) {
  if (!TakeNewSeed(source, fRecord.fSeed)) return GrayScaleBase::HandleEvent(message, source, data);
  // A new seed affects only the noise table, so that is rebuilt here at once and fPrepared is left
  // as it is.
  fNoise.fSeed = static_cast<uint32>(fRecord.fSeed);
  fNoise.fBuilt = 0;
  fNoise.InitGradientTab();
  return MC_S_OK;
}

void RandomLines2DShader::PreProcess() {
  fNoise.fSeed = static_cast<uint32>(fRecord.fSeed);
  fNoise.fBuilt = 0;
  fNoise.InitGradientTab();
  fNoiseScale = fRecord.fIrregularity * 10;
  // Density 10 gives 0.1 lines per pattern unit, so t grows by 10 across 100 units.
  fFrequency = static_cast<float>(static_cast<double>(fRecord.fDensity) * 0.01);
  fRecord.fPlacement.Get2DTransform(fPlacement);
  // Reads the fPlacement filled by the line before, so the two cannot swap.
  SetSuperSamplingQuality(fPlacement, 1, 1);
  GrayScaleBase::PreProcess(fRecord.fLevels);
  fPrepared = 1;
}

float RandomLines2DShader::ComputeOneSample(float u, float v, float) {
  const float a = fNoiseScale, d = fFrequency;
  switch (fRecord.fDirection) {
    case MakeFourCC("Opt1"): {
      const float t = u * d;
      // The noise depends on t alone, so the shift is the same all along a line. With a = 5 and d
      // = 0.1, u = 25 gives t = 2.5 and noise read at (12.5, 0.5).
      return LineWave(fNoise.GetValueLinear2D(TVector2(a * t, 0.5f)), t);
    }
    case MakeFourCC("Opt2"): {
      const float t = v * d;
      return LineWave(fNoise.GetValueLinear2D(TVector2(0.5f, a * t)), t);
    }
    // The rays meet at (50, 50) in pattern units.
    case MakeFourCC("Opt3"): return RayValue(fNoise, u - 50, v - 50, a, d);
    default: return 0;
  }
}

TVector2 RandomLines2DShader::PatternPoint(const ShadingIn& in) const {
  const TVector2 p = InvertPlacement(fPlacement, in.fUV);
  return TVector2(p.x * 0.01f * 100, p.y * 0.01f * 100);
}

float RandomLines2DShader::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  const TVector2 p = PatternPoint(in);
  if (!fRecord.fSupersampling) SetOneSampleGuard(in, true);
  value = LevelledValue(*this, *this, fRecord.fLevels, p, in);
  fullArea = 1;
  return 1;
}

float RandomLines2DShader::GetVector(TVector3& vector, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  vector = LevelledBump(*this, *this, fRecord.fLevels, PatternPoint(in), in);
  return 1;
}
