/*
 * Evaluates the patterns in space: PatternPoint picks the global or local point and transforms it,
 * and the levels code turns samples there into a value or a bump vector. PreProcess derives the
 * engines, gain, pattern and placement from the record, and fPrepared tells whether they are
 * current. The choice of space is the exception, read from the record at each call. Both sampling
 * entry points run the same code, so the space affects only which point is fed in.
 */
#include "shaders/components/BumpNoise3DShader.h"

#include "shaders/components/GradientValues.h"
#include "shaders/components/GrayScaleSampling.h"
#include "shaders/components/OneValueRecordReset.h"
#include "shaders/engines/EngineRecordValues.h"
#include "shaders/engines/MCRandom.h"

bool BumpNoise3DShader::IsEqualTo(I3DExShader* other) {
  const BumpNoise3DShader* that = dynamic_cast<BumpNoise3DShader*>(other);
  if (!that) return false;
  // Only the records are compared, so a shader that has been prepared can equal one that has not.
  // The space code is compared separately from the placement's own test.
  const PMapBumpNoise3DShader& a = fRecord;
  const PMapBumpNoise3DShader& b = that->fRecord;
  return a.fSeed == b.fSeed && a.fType == b.fType && a.fRoughness == b.fRoughness && a.fDetail == b.fDetail &&
         a.fSupersampling == b.fSupersampling && SameLevels(a.fLevels, b.fLevels) &&
         a.fPlacement.fSpace == b.fPlacement.fSpace && a.fPlacement.IsEqualTo(&b.fPlacement);
}

void* BumpNoise3DShader::GetExtensionDataBuffer() { return &fRecord; }

int32 BumpNoise3DShader::GetParamsBufferSize() { return sizeof(PMapBumpNoise3DShader); }

MCResult BumpNoise3DShader::ExtensionDataChanged() {
  // Preparation is put off until the next shading call, so several edits in a row cost one
  // rebuild.
  fPrepared = 0;
  return MC_S_OK;
}

// The next shading call prepares the reset record.
MCResult BumpNoise3DShader::InitComponent() {
  ResetBumpNoiseRecord(fRecord);
  fPrepared = 0;
  return MC_S_OK;
}

MCResult BumpNoise3DShader::GetShadingFlags(ShadingFlags& flags) {
  // Both points are requested whatever the record says, because the space setting can change
  // without the flags being asked for again.
  flags.fNeeds[ShadingFlags::kGlobalPoint] = 1;
  flags.fNeeds[ShadingFlags::kLocalPoint] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

uint32 BumpNoise3DShader::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputVector; }

void BumpNoise3DShader::ResearchMinMax() { ResearchMinMaxImp(fRecord.fLevels); }

MCResult BumpNoise3DShader::HandleEvent(int32 message, IMFResponder* source, void* data) {
  // When no new seed was taken the event goes to the base class; otherwise it is handled here and
  // the base does not see it.
  if (!TakeNewSeed(source, fRecord.fSeed)) return GrayScaleBase::HandleEvent(message, source, data);
  fNoise.fSeed = static_cast<uint32>(fRecord.fSeed);
  fNoise.fBuilt = 0;
  fNoise.InitGradientTab();
  return MC_S_OK;
}

void BumpNoise3DShader::PreProcess() {
  // The seed must be in place before InitGradientTab runs. The cast wraps a negative seed round to
  // a large unsigned one, so -1 becomes 4294967295.
  fNoise.fSeed = static_cast<uint32>(fRecord.fSeed);
  fNoise.fBuilt = 0;
  fNoise.InitGradientTab();
  const int32 limit = BumpNoiseOctaveLimit(fRecord.fDetail);
  fNoise.fOctaveLimit = limit;
  fCells.SetSeed(fRecord.fSeed);
  fCells.fOctaveLimit = limit;
  fRecord.fPlacement.Get3DTransform(fPlacement);
  fGain = 2 * fRecord.fRoughness;
  fPattern = FindBumpNoiseType(fRecord.fType);
  SetSuperSamplingQuality(fPlacement, 1, 1, 1);
  GrayScaleBase::PreProcess(fRecord.fLevels);
  // Set last, once everything the sampling code reads has been derived.
  fPrepared = 1;
}

// Any code other than "Glob" counts as local.
bool BumpNoise3DShader::IsGlobal() const { return fRecord.fPlacement.fSpace == MakeFourCC("Glob"); }

TVector3 BumpNoise3DShader::PatternPoint(const ShadingIn& in) const {
  // Uses the derived placement and, being const, cannot prepare it, so GetValue and GetVector run
  // PreProcess first.
  return FinitePointOrOrigin(fPlacement.TransformPoint(IsGlobal() ? in.fPoint : in.fPointLoc));
}

float BumpNoise3DShader::ComputeOneGlobalSample(float x, float y, float z, float width) {
  // The point is already in pattern space, so nothing distinguishes the two spaces here.
  return ComputeOneLocalSample(x, y, z, width);
}

float BumpNoise3DShader::ComputeOneLocalSample(float x, float y, float z, float width) {
  const TVector3 p(x, y, z);
  // Detail 0 selects the single evaluation in the cases that test this, leaving gain and width
  // unused there.
  const bool octaves = fRecord.fDetail != 0;
  const float g = fGain;
  switch (fPattern.fPattern) {
    case BumpNoisePattern::kNoise:
      return (octaves ? fNoise.GetSum(p, g, width) : fNoise.GetValueVerySmooth(p)) * 0.5f + 0.5f;
    case BumpNoisePattern::kTurbulence:
      // The absolute value puts creases where the noise crosses zero: -0.3 and 0.3 both give 0.3.
      return octaves ? fNoise.GetTurbulence(p, g, width) : std::fabs(fNoise.GetValueVerySmooth(p));
    case BumpNoisePattern::kNoiseMagnitude:
      return std::fabs(octaves ? fNoise.GetSum(p, g, width) : fNoise.GetValueVerySmooth(p));
    case BumpNoisePattern::kLinearNoise:
      return (octaves ? fNoise.GetLinearSum(p, g, width) : fNoise.GetValueLinear(p)) * 0.5f + 0.5f;
    case BumpNoisePattern::kBox: return fNoise.GetBoxNoise(p, g, width) * 0.5f + 0.5f;
    case BumpNoisePattern::kSmoothBox: return fNoise.GetSmoothBoxNoise(p, g, width) * 0.5f + 0.5f;
    case BumpNoisePattern::kSineWave:
      // This pattern alone scales the gain, so a roughness of 0.5 gives about 0.707 here instead
      // of 1.
      return fNoise.GetSinWaveNoise(p, static_cast<float>(g * 0.707), width) * 0.5f + 0.5f;
    case BumpNoisePattern::kCellular: {
      float F1 = 0, F2 = 0;
      // The fractal form also takes the gain and width; the plain form needs only the point and
      // the metric.
      if (octaves)
        fCells.GetFractalF1AndF2(x, y, z, fPattern.fMetric, g, width, F1, F2);
      else
        fCells.GetF1AndF2(x, y, z, fPattern.fMetric, F1, F2);
      return CellularValue(fPattern.fFunction, F1, F2);
    }
    case BumpNoisePattern::kUnknown: break;
  }
  // Reached when the record's type code matched no known pattern, so such a record still shades
  // with a fixed grey.
  return kUnknownBumpNoiseValue;
}

float BumpNoise3DShader::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  if (!fRecord.fSupersampling) SetOneSampleGuard(in, true);
  // The space flag travels with the point, so the sampling is told which of the two spaces the
  // point came from.
  value = LevelledValue(*this, *this, fRecord.fLevels, PatternPoint(in), IsGlobal(), in);
  fullArea = 1;
  return 1;
}

float BumpNoise3DShader::GetVector(TVector3& vector, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  vector = LevelledBump(*this, *this, fRecord.fLevels, PatternPoint(in), IsGlobal(), in);
  return 1;
}
