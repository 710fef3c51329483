/*
 * Evaluates an input shader at a shading point shifted by a second shader's output. Shading calls
 * go through Displaced, which prepares on first use, copies the caller's record and moves the
 * coordinates flagged in fInputFlags; the input then runs on that copy. Preparation turns the
 * host's record into the interface pointers, flags and factors used here. In slope mode the
 * supersampler calls back into the ComputeOne methods, which all work on the shared fSample.
 */
#include "shaders/components/PerturbationShader.h"

#include <cmath>
#include <cstring>

#include "host/interfaces/InterfaceIds.h"
#include "shaders/components/InputShadingFlags.h"

namespace {

// A displacement that would leave a finite coordinate NaN or infinite leaves it where
// it is: no sub-shader is handed a point it cannot place.
void MoveBy(float& coordinate, double by) {
  // The sum is made in double, so the test has to follow the narrowing: a value too large for
  // float becomes infinite only here.
  const float moved = static_cast<float>(coordinate + by);
  if (std::isfinite(moved)) coordinate = moved;
}

void MoveBy(TVector3& point, double x, double y, double z) {
  MoveBy(point.x, x);
  MoveBy(point.y, y);
  MoveBy(point.z, z);
}

// Sum / 4 over a footprint axis's length; an axis of length 0 has no slope.
double Slope(float sum, float length) {
  // Written as a negation so that a NaN length also returns 0.
  if (!(length > 0)) return 0;
  const double slope = static_cast<double>(sum) / 4 / static_cast<double>(length);
  return std::isfinite(slope) ? slope : 0;
}

}  // namespace

PerturbationShader::PerturbationShader() {
  fInputFlags.fNeeds[10] = 0xFF;
  fInputFlags.fNeeds[11] = 0xFF;
}

bool PerturbationShader::IsEqualTo(I3DExShader* other) {
  const PerturbationShader* that = dynamic_cast<PerturbationShader*>(other);
  if (!that) return false;
  const PMapPerturbationShader& a = fRecord;
  const PMapPerturbationShader& b = that->fRecord;
  return a.fAmount == b.fAmount && a.fScaleU == b.fScaleU && a.fScaleV == b.fScaleV && a.fScaleW == b.fScaleW &&
         a.fPerturbMode == b.fPerturbMode && a.fInput.get() == b.fInput.get() &&
         a.fPerturbing.get() == b.fPerturbing.get();
}

void* PerturbationShader::GetExtensionDataBuffer() { return &fRecord; }

int32 PerturbationShader::GetParamsBufferSize() { return sizeof(PMapPerturbationShader); }

MCResult PerturbationShader::ExtensionDataChanged() {
  // fRecord is edited in place, so clearing the mark is what makes the next call fetch the
  // sub-shaders and factors again.
  fPrepared = 0;
  return MC_S_OK;
}

MCResult PerturbationShader::GetShadingFlags(ShadingFlags& flags) {
  if (!fPrepared) PreProcess();
  InputShadingFlags(fInput, flags);
  return MC_S_OK;
}

uint32 PerturbationShader::GetImplementedOutput() {
  return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector | kShaderOutputFullShading;
}

bool PerturbationShader::WantsTransform() { return false; }

void PerturbationShader::PreProcess() {
  const auto fill = [](IShParameterComponent* field, TMCCountedPtr<I3DShShader>& slot) {
    if (field)
      field->QueryInterface(IID_I3DShShader, slot.AsSlot());
    else
      slot = nullptr;
  };
  fill(fRecord.fInput, fInput);
  fill(fRecord.fPerturbing, fPerturbing);
  if (fInput) {
    fInput->GetShadingFlags(fInputFlags);
    if (fRecord.fPerturbMode == MakeFourCC("Vect")) {
      TTransform2D sampling;
      sampling.su = 0.01f;
      sampling.sv = 0.01f;
      SetSuperSamplingQuality(sampling, 100, 100);
    }
  }
  fKU = fRecord.fAmount * fRecord.fScaleU;
  fKV = fRecord.fAmount * fRecord.fScaleV;
  fKW = fRecord.fAmount * fRecord.fScaleW;
  fPrepared = 1;
}

float PerturbationShader::PerturbingValue(ShadingIn& in) const {
  float value = 0;
  uint8 fullArea = 1;
  if (fPerturbing) fPerturbing->GetValue(value, fullArea, in);
  return value;
}

float PerturbationShader::ComputeOneSample(float u, float v, float) {
  // Undoes the factor 100 that DisplaceBySlope applies: a UV of 0.25 is sampled around 25 and
  // comes back as about 0.25.
  fSample.fUV = TVector2(u / 100, v / 100);
  return PerturbingValue(fSample);
}

float PerturbationShader::ComputeOneGlobalSample(float x, float y, float z, float) {
  fSample.fPoint = TVector3(x, y, z);
  return PerturbingValue(fSample);
}

float PerturbationShader::ComputeOneLocalSample(float x, float y, float z, float) {
  fSample.fPointLoc = TVector3(x, y, z);
  return PerturbingValue(fSample);
}

void PerturbationShader::DisplaceByValue(ShadingIn& moved, ShadingIn& source) const {
  // A value of 0.5 moves nothing; values above and below push opposite ways. With fAmount 0.01 and
  // scale 1, a value of 1 gives d = 0.5 and a shift of 0.005, and a value of 0 gives -0.005.
  const double d = static_cast<double>(PerturbingValue(source)) - 0.5;
  const double du = fKU * d, dv = fKV * d, dw = fKW * d;
  if (fInputFlags.fNeeds[ShadingFlags::kUV]) {
    MoveBy(moved.fUV.x, du);
    MoveBy(moved.fUV.y, dv);
  }
  if (fInputFlags.fNeeds[ShadingFlags::kLocalPoint]) MoveBy(moved.fPointLoc, du, dv, dw);
  if (fInputFlags.fNeeds[ShadingFlags::kGlobalPoint]) MoveBy(moved.fPoint, du, dv, dw);
}

void PerturbationShader::DisplaceBySlope(ShadingIn& moved, const ShadingIn& source) {
  // Must come before any sampling: each ComputeOne method replaces one coordinate set of fSample,
  // and the perturbing shader reads the rest of the point from this copy.
  fSample = source;
  // The samples run on the sample record, which carries the guard of the pass; the
  // moved record keeps the caller's.
  float s[4] = {0, 0, 0, 0};
  if (fInputFlags.fNeeds[ShadingFlags::kUV]) {
    SuperSampling(100 * source.fUV.x, 100 * source.fUV.y, fSample, s[0], s[1], s[2], s[3]);
    // Samples 0.6, 0.6, 0.4, 0.4 with both lengths 1 sum to 0.4 for du, a slope of 0.1, and to 0
    // for dv; at fKU = 0.01, U then moves by 0.001.
    const double du = Slope(s[0] + s[1] - s[2] - s[3], GetFootprint1().GetLength());
    const double dv = Slope(s[0] + s[2] - s[1] - s[3], GetFootprint2().GetLength());
    MoveBy(moved.fUV.x, fKU * du);
    MoveBy(moved.fUV.y, fKV * dv);
  }
  if (fInputFlags.fNeeds[ShadingFlags::kLocalPoint]) {
    const TVector3& p = source.fPointLoc;
    LocalSuperSampling(p.x, p.y, p.z, fSample, s[0], s[1], s[2], s[3]);
    TVector3 slope;
    GetLocalPerturbationVector(slope, source, s[0], s[1], s[2], s[3]);
    MoveBy(moved.fPointLoc, fKU * slope.x, fKV * slope.y, fKW * slope.z);
  }
  if (fInputFlags.fNeeds[ShadingFlags::kGlobalPoint]) {
    const TVector3& p = source.fPoint;
    GlobalSuperSampling(p.x, p.y, p.z, fSample, s[0], s[1], s[2], s[3]);
    TVector3 slope;
    GetGlobalPerturbationVector(slope, source, s[0], s[1], s[2], s[3]);
    MoveBy(moved.fPoint, fKU * slope.x, fKV * slope.y, fKW * slope.z);
  }
}

ShadingIn PerturbationShader::Displaced(ShadingIn& source) {
  if (!fPrepared) PreProcess();
  // Works on a copy, so the caller's coordinates stay put. Without a perturbing shader the copy
  // goes back unmoved; its value would otherwise read as 0 and shift the point by d = -0.5.
  ShadingIn moved = source;
  if (!fPerturbing) return moved;
  if (fRecord.fPerturbMode == MakeFourCC("Vect"))
    DisplaceBySlope(moved, source);
  else
    DisplaceByValue(moved, source);
  return moved;
}

float PerturbationShader::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  // Displaced has to come before the test of fInput, because PreProcess, which it may run, is what
  // sets fInput.
  ShadingIn moved = Displaced(in);
  if (!fInput) return 1;
  fInput->GetValue(value, fullArea, moved);
  fullArea = 1;
  return 1;
}

float PerturbationShader::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  ShadingIn moved = Displaced(in);
  if (fInput) fInput->GetColor(color, fullArea, moved);
  return 1;
}

float PerturbationShader::GetVector(TVector3& vector, ShadingIn& in) {
  ShadingIn moved = Displaced(in);
  if (fInput) fInput->GetVector(vector, moved);
  return 1;
}

MCResult PerturbationShader::DoShade(ShadingOut& result, ShadingIn& in) {
  ShadingIn moved = Displaced(in);
  if (!fInput) return MC_S_OK;
  fInput->DoShade(result, moved);
  // The input ran on the copy, so without this its changes to the call flags would vanish with
  // moved.
  std::memcpy(in.fCallFlags, moved.fCallFlags, sizeof(in.fCallFlags));
  return MC_S_OK;
}
