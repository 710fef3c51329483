/*
 * Computes a grey gradient through space, linear, spherical, cylindrical or cubic, and answers its
 * levelled value or bump. A global or local point is carried by the placement into a unit cube,
 * tiled or clamped per axis, and sampled through callbacks that share one Gradient function. A
 * change to the record clears fPrepared, and the next value or vector call rebuilds the transform,
 * the sampling quality and the levels before anything is sampled.
 */
#include "shaders/components/Gradient3DShader.h"

#include <algorithm>
#include <cmath>

#include "shaders/components/GradientValues.h"
#include "shaders/components/GrayScaleSampling.h"
#include "shaders/components/OneValueRecordReset.h"

bool Gradient3DShader::IsEqualTo(I3DExShader* other) {
  const Gradient3DShader* that = dynamic_cast<Gradient3DShader*>(other);
  if (!that) return false;
  const PMapGradient3DShader& a = fRecord;
  const PMapGradient3DShader& b = that->fRecord;
  // The space is compared as well, because equal settings in different spaces read different
  // points of the record.
  return a.fGradientType == b.fGradientType && a.fSmooth == b.fSmooth && a.fRepeat == b.fRepeat &&
         a.fAntialias == b.fAntialias && SameLevels(a.fLevels, b.fLevels) &&
         a.fPlacement.fSpace == b.fPlacement.fSpace && a.fPlacement.IsEqualTo(&b.fPlacement);
}

void* Gradient3DShader::GetExtensionDataBuffer() { return &fRecord; }

int32 Gradient3DShader::GetParamsBufferSize() { return sizeof(PMapGradient3DShader); }

MCResult Gradient3DShader::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

// The next shading call prepares the reset record.
MCResult Gradient3DShader::InitComponent() {
  ResetGradientRecord(fRecord);
  fPrepared = 0;
  return MC_S_OK;
}

MCResult Gradient3DShader::GetShadingFlags(ShadingFlags& flags) {
  // Both points are requested whatever space the record names, so the answer holds without
  // preparation and stays the same when the space is changed.
  flags.fNeeds[ShadingFlags::kGlobalPoint] = 1;
  flags.fNeeds[ShadingFlags::kLocalPoint] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

uint32 Gradient3DShader::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputVector; }

void Gradient3DShader::ResearchMinMax() { ResearchMinMaxImp(fRecord.fLevels); }

void Gradient3DShader::PreProcess() {
  fRecord.fPlacement.Get3DTransform(fPlacement);
  // Reads the transform fetched just above, so the two steps cannot be swapped.
  SetSuperSamplingQuality(fPlacement, 100, 100, 100);
  GrayScaleBase::PreProcess(fRecord.fLevels);
  fPrepared = 1;
}

// Every code other than "Glob" selects the local point.
bool Gradient3DShader::IsGlobal() const { return fRecord.fPlacement.fSpace == MakeFourCC("Glob"); }

float Gradient3DShader::ComputeOneGlobalSample(float x, float y, float z, float) { return Gradient(x, y, z); }

float Gradient3DShader::ComputeOneLocalSample(float x, float y, float z, float) { return Gradient(x, y, z); }

// Takes a point of the unit cube and measures the centred shapes from (0.5, 0.5, 0.5). All
// distances are worked out first and the type then picks one; an unknown type gives 0 before
// smoothing.
float Gradient3DShader::Gradient(float x, float y, float z) const {
  const float R = fRecord.fRepeat;
  const float X = x - 0.5f, Y = y - 0.5f, Z = z - 0.5f;
  // With R = 2 and t = 0.75 the product 1.5 wraps to 0.5.
  const auto linear = [R](float t) { return R == 0 ? t : Fraction(R * t); };
  const auto distance = [R](float d) { return R == 0 ? d : Fraction(R * d); };
  // The factor 4 under the root doubles the distance, so a face centre gives 1: X = 0.5 with Y = Z
  // = 0 is sqrt(4 * 0.25).
  const float sphere = std::sqrt(4 * (X * X + Y * Y + Z * Z));
  // Leaving out the coordinate along the axis makes the value constant along it, which yields
  // cylinders; the next two do the same for Y and Z.
  const float aboutX = std::sqrt(4 * (Z * Z + Y * Y));
  const float aboutY = std::sqrt(4 * (X * X + Z * Z));
  const float aboutZ = std::sqrt(4 * (Y * Y + X * X));
  // The largest offset gives cubic shells. The point (0.75, 0.5, 0.5) has c = 0.25, so the value
  // is 0.5 without repeat, and with R = 3 it is 1.5 wrapped to 0.5.
  const float c = std::max({std::fabs(X), std::fabs(Y), std::fabs(Z)});
  const float cube = R == 0 ? 2 * c : Fraction(2 * R * c);
  float g = 0;
  switch (fRecord.fGradientType) {
    case MakeFourCC("Opt1"): g = linear(x); break;
    case MakeFourCC("Opt2"): g = Mirror(linear(x)); break;
    case MakeFourCC("Opt3"): g = linear(y); break;
    case MakeFourCC("Opt4"): g = Mirror(linear(y)); break;
    case MakeFourCC("Opt5"): g = linear(z); break;
    case MakeFourCC("Opt6"): g = Mirror(linear(z)); break;
    case MakeFourCC("Opt7"): g = distance(sphere); break;
    case MakeFourCC("Opt8"): g = Mirror(distance(sphere)); break;
    case MakeFourCC("Opt9"): g = distance(aboutX); break;
    case MakeFourCC("Op10"): g = Mirror(distance(aboutX)); break;
    case MakeFourCC("Op11"): g = distance(aboutY); break;
    case MakeFourCC("Op12"): g = Mirror(distance(aboutY)); break;
    case MakeFourCC("Op13"): g = distance(aboutZ); break;
    case MakeFourCC("Op14"): g = Mirror(distance(aboutZ)); break;
    case MakeFourCC("Op15"): g = cube; break;
    case MakeFourCC("Op16"): g = Mirror(cube); break;
    default: g = 0; break;
  }
  // Without repeat the distances pass 1 outside the inscribed shape: a cube corner is sqrt(3),
  // about 1.73, from the centre. The clamp comes before Smoothstep so that it receives a value in
  // [0, 1].
  g = g < 0 ? 0 : (g > 1 ? 1 : g);
  return fRecord.fSmooth ? Smoothstep(g) : g;
}

TVector3 Gradient3DShader::PatternPoint(const ShadingIn& in) const {
  // The space is chosen before the transform, and the same IsGlobal answer must go to the sampling
  // call so that point and callback agree.
  const TVector3 p = fPlacement.TransformPoint(IsGlobal() ? in.fPoint : in.fPointLoc);
  const bool repeated = fRecord.fRepeat != 0;
  // Each axis is treated alone: 1.25 becomes 0.25 when repeated and 1 when clamped.
  return TVector3(TileOrClamp(FiniteCoordinate(p.x), repeated), TileOrClamp(FiniteCoordinate(p.y), repeated),
                  TileOrClamp(FiniteCoordinate(p.z), repeated));
}

float Gradient3DShader::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  // Set before sampling and left set in the caller's record afterwards.
  if (!fRecord.fAntialias) SetOneSampleGuard(in, true);
  value = LevelledValue(*this, *this, fRecord.fLevels, PatternPoint(in), IsGlobal(), in);
  fullArea = 1;
  return 1;
}

float Gradient3DShader::GetVector(TVector3& vector, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  // Takes its samples whether or not antialiasing is on, since that switch is read only for the
  // value.
  vector = LevelledBump(*this, *this, fRecord.fLevels, PatternPoint(in), IsGlobal(), in);
  return 1;
}
