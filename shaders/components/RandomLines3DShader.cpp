/*
 * Evaluates a solid pattern of irregular lines or rays at a 3D point. The first GetValue or
 * GetVector after a change runs PreProcess, which turns the record into a noise table, two scales
 * and a placement. Each call then maps the shading point through PatternPoint and hands it, with
 * the space flag, to the levelled value or bump helper. The record is the source of truth, and
 * fPrepared tells whether the derived fields still match it.
 */
#include "shaders/components/RandomLines3DShader.h"

#include <cmath>

#include "shaders/components/GradientValues.h"
#include "shaders/components/GrayScaleSampling.h"
#include "shaders/components/OneValueRecordReset.h"
#include "shaders/components/RandomLineValues.h"
#include "shaders/engines/EngineRecordValues.h"

namespace {

// Opt1, Opt2 and Opt3 run the line phase along x, y and z in turn.
bool IsLineCode(uint32 code) {
  return code == MakeFourCC("Opt1") || code == MakeFourCC("Opt2") || code == MakeFourCC("Opt3");
}

// Opt4 turns in the xy plane, Opt5 in yz and Opt6 in zx, so the rays stand around the z, x and y
// axis.
bool IsRayCode(uint32 code) {
  return code == MakeFourCC("Opt4") || code == MakeFourCC("Opt5") || code == MakeFourCC("Opt6");
}

}  // namespace

RandomLines3DShader::RandomLines3DShader() { SetWidthSwitch(0); }

bool RandomLines3DShader::IsEqualTo(I3DExShader* other) {
  const RandomLines3DShader* that = dynamic_cast<RandomLines3DShader*>(other);
  // A null pointer or a shader of another class fails the cast and compares unequal.
  if (!that) return false;
  const PMapRandomLines3DShader& a = fRecord;
  const PMapRandomLines3DShader& b = that->fRecord;
  return a.fDirection == b.fDirection && a.fSupersampling == b.fSupersampling && a.fSeed == b.fSeed &&
         a.fIrregularity == b.fIrregularity && a.fDensity == b.fDensity && SameLevels(a.fLevels, b.fLevels) &&
         a.fPlacement.fSpace == b.fPlacement.fSpace && a.fPlacement.IsEqualTo(&b.fPlacement);
}

void* RandomLines3DShader::GetExtensionDataBuffer() { return &fRecord; }

int32 RandomLines3DShader::GetParamsBufferSize() { return sizeof(PMapRandomLines3DShader); }

MCResult RandomLines3DShader::ExtensionDataChanged() {
  // Only the flag drops here; the noise, scales and placement stay stale until the next shading
  // call runs PreProcess.
  fPrepared = 0;
  return MC_S_OK;
}

// The next shading call prepares the reset record.
MCResult RandomLines3DShader::InitComponent() {
  ResetRandomLinesRecord(fRecord);
  fPrepared = 0;
  return MC_S_OK;
}

MCResult RandomLines3DShader::GetShadingFlags(ShadingFlags& flags) {
  // Both points are requested because the record's space code decides between them only in
  // PatternPoint.
  flags.fNeeds[ShadingFlags::kGlobalPoint] = 1;
  flags.fNeeds[ShadingFlags::kLocalPoint] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

uint32 RandomLines3DShader::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputVector; }

void RandomLines3DShader::ResearchMinMax() { ResearchMinMaxImp(fRecord.fLevels); }

MCResult RandomLines3DShader::HandleEvent(int32 message, IMFResponder* source, void* data) {
  if (!TakeNewSeed(source, fRecord.fSeed)) return GrayScaleBase::HandleEvent(message, source, data);
  // Only the noise depends on the seed, so it is rebuilt here and fPrepared can stay as it is.
  fNoise.fSeed = static_cast<uint32>(fRecord.fSeed);
  fNoise.fBuilt = 0;
  fNoise.InitGradientTab();
  return MC_S_OK;
}

void RandomLines3DShader::PreProcess() {
  fNoise.fSeed = static_cast<uint32>(fRecord.fSeed);
  fNoise.fBuilt = 0;
  fNoise.InitGradientTab();
  const double density = fRecord.fDensity;
  // Irregularity 0.5 and density 10 give lines a = 50 and d = 1, but rays a = 5 and d = 0.1. Any
  // other code keeps the former scales, which has no effect because the sample is then 0.
  if (IsLineCode(fRecord.fDirection)) {
    fNoiseScale = fRecord.fIrregularity * 100;
    fFrequency = static_cast<float>(density * 0.1);
  } else if (IsRayCode(fRecord.fDirection)) {
    fNoiseScale = fRecord.fIrregularity * 10;
    fFrequency = static_cast<float>(density * 0.01);
  }
  fRecord.fPlacement.Get3DTransform(fPlacement);
  // Reads the placement, so it has to follow Get3DTransform.
  SetSuperSamplingQuality(fPlacement, 1, 1, 1);
  GrayScaleBase::PreProcess(fRecord.fLevels);
  fPrepared = 1;
}

// Every space code other than Glob is treated as local.
bool RandomLines3DShader::IsGlobal() const { return fRecord.fPlacement.fSpace == MakeFourCC("Glob"); }

TVector3 RandomLines3DShader::PatternPoint(const ShadingIn& in) const {
  if (!IsGlobal()) return FinitePointOrOrigin(fPlacement.TransformPoint(in.fPointLoc));
  // The global pattern repeats in every unit cube of pattern space.
  const TVector3 q = FinitePointOrOrigin(fPlacement.TransformPoint(in.fPoint));
  return TVector3(Fraction(q.x), Fraction(q.y), Fraction(q.z));
}

float RandomLines3DShader::ComputeOneGlobalSample(float x, float y, float z, float width) {
  // The wrap into the unit cube belongs to PatternPoint, so both spaces can share one formula.
  return ComputeOneLocalSample(x, y, z, width);
}

float RandomLines3DShader::ComputeOneLocalSample(float x, float y, float z, float) {
  const float a = fNoiseScale, d = fFrequency;
  switch (fRecord.fDirection) {
    case MakeFourCC("Opt1"): {
      // The noise moves only along the line axis, its other coordinates fixed at 0.5, so a whole
      // plane across the axis gets the same shift. With a = 50 and d = 1, x = 0.2 gives t = 0.2
      // and reads the noise at 10.
      const float t = x * d;
      return LineWave(fNoise.GetValueLinear(TVector3(a * t, 0.5f, 0.5f)), t);
    }
    case MakeFourCC("Opt2"): {
      const float t = y * d;
      return LineWave(fNoise.GetValueLinear(TVector3(0.5f, a * t, 0.5f)), t);
    }
    case MakeFourCC("Opt3"): {
      const float t = z * d;
      return LineWave(fNoise.GetValueLinear(TVector3(0.5f, 0.5f, a * t)), t);
    }
    // Subtracting 0.5 puts the ray centre in the middle of the unit square.
    case MakeFourCC("Opt4"): return RayValue(fNoise, x - 0.5f, y - 0.5f, a, d);
    case MakeFourCC("Opt5"): return RayValue(fNoise, y - 0.5f, z - 0.5f, a, d);
    case MakeFourCC("Opt6"): return RayValue(fNoise, z - 0.5f, x - 0.5f, a, d);
    default: return 0;
  }
}

float RandomLines3DShader::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  // Has to come before the sampling, and the guard is still set in the caller's record on return.
  if (!fRecord.fSupersampling) SetOneSampleGuard(in, true);
  value = LevelledValue(*this, *this, fRecord.fLevels, PatternPoint(in), IsGlobal(), in);
  fullArea = 1;
  return 1;
}

float RandomLines3DShader::GetVector(TVector3& vector, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  vector = LevelledBump(*this, *this, fRecord.fLevels, PatternPoint(in), IsGlobal(), in);
  return 1;
}
