/*
 * Turns a UV point into a grey gradient value or a bump vector. The point goes through the inverse
 * placement into a square of side 100, is tiled or clamped there, and is sampled through
 * ComputeOneSample before the levels apply. Edits of the record only clear fPrepared; the next
 * value or vector call then rebuilds the placement, sampling quality, levels and fScale.
 * ComputeOneSample reads fScale, so it relies on that preparation.
 */
#include "shaders/components/Gradient2DShader.h"

#include <cmath>

#include "shaders/components/GradientValues.h"
#include "shaders/components/GrayScaleSampling.h"
#include "shaders/components/OneValueRecordReset.h"
#include "shaders/engines/EngineRecordValues.h"

namespace {

// The direction of (du, dv) from the U axis in degrees, in [0, 360); 0 at the centre.
float AngleDegrees(float du, float dv) {
  // The length test avoids dividing by zero at the centre, where atan2(0, 0) then gives 0.
  const float length = std::sqrt(du * du + dv * dv);
  if (length > 0) {
    du /= length;
    dv /= length;
  }
  float a = std::atan2(dv, du) * 57.29578f;
  // atan2 answers from -180 to 180 degrees; straight down the V axis, -90 becomes 270.
  if (a < 0) a += 360;
  return a;
}

}  // namespace

bool Gradient2DShader::IsEqualTo(I3DExShader* other) {
  const Gradient2DShader* that = dynamic_cast<Gradient2DShader*>(other);
  if (!that) return false;
  const PMapGradient2DShader& a = fRecord;
  const PMapGradient2DShader& b = that->fRecord;
  return a.fGradientType == b.fGradientType && a.fSmooth == b.fSmooth && a.fRepeat == b.fRepeat &&
         a.fAntialias == b.fAntialias && SameLevels(a.fLevels, b.fLevels) && a.fPlacement.IsEqualTo(&b.fPlacement);
}

void* Gradient2DShader::GetExtensionDataBuffer() { return &fRecord; }

int32 Gradient2DShader::GetParamsBufferSize() { return sizeof(PMapGradient2DShader); }

MCResult Gradient2DShader::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

// The next shading call prepares the reset record.
MCResult Gradient2DShader::InitComponent() {
  ResetGradientRecord(fRecord);
  fPrepared = 0;
  return MC_S_OK;
}

MCResult Gradient2DShader::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

uint32 Gradient2DShader::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputVector; }

void Gradient2DShader::ResearchMinMax() { ResearchMinMaxImp(fRecord.fLevels); }

// The placement is built before the sampling quality, which is derived from it.
void Gradient2DShader::PreProcess() {
  fRecord.fPlacement.Get2DTransform(fPlacement);
  SetSuperSamplingQuality(fPlacement, 100, 100);
  GrayScaleBase::PreProcess(fRecord.fLevels);
  const uint32 type = fRecord.fGradientType;
  const float repeat = fRecord.fRepeat;
  if (type == MakeFourCC("Opt7") || type == MakeFourCC("Opt8")) {
    // Runs per degree for the angular types. A repeat of 3 gives 1/120, so one run spans 120
    // degrees; a repeat of 0 lays one run over the full turn.
    fScale = repeat != 0 ? repeat / 360 : 1.0f / 360;
  } else if (type == MakeFourCC("Opt9") || type == MakeFourCC("Op10") || type == MakeFourCC("Op11") ||
             type == MakeFourCC("Op12") || type == MakeFourCC("Op13") || type == MakeFourCC("Op14")) {
    // Runs per pattern unit, for the square and spiral types. The edge lies 50 units from the
    // centre, so that distance holds `repeat` runs, or one when repeat is 0.
    fScale = repeat != 0 ? repeat / 50 : 0.02f;
  }
  fPrepared = 1;
}

float Gradient2DShader::ComputeOneSample(float u, float v, float) {
  const float R = fRecord.fRepeat;
  const float du = u - 50, dv = v - 50;
  // With R = 3 and t = 50 the product is 1.5, which wraps to 0.5; without repeat the same t gives
  // 0.5 directly.
  const auto linear = [R](float t) { return R == 0 ? t / 100 : Fraction(R * t / 100); };
  const auto radial = [&] {
    // Dividing by 2500, which is 50 squared, makes d equal 1 at the middle of an edge.
    const float d = std::sqrt((du * du + dv * dv) / 2500);
    return R == 0 ? d : Fraction(R * d);
  };
  const auto square = [&] {
    // The larger offset sets the value, so lines of equal grey are squares; an offset of 30 with
    // repeat 4 gives 30 * 0.08 = 2.4, hence 0.4.
    const float s = std::fmax(std::fabs(du), std::fabs(dv));
    return R == 0 ? s / 50 : Fraction(s * fScale);
  };
  const auto spiral = [&](float turn) {
    // A full turn changes the angle term by exactly 1, which Fraction removes, so no seam shows
    // where the angle jumps from 360 to 0. The sign of `turn` sets the winding direction.
    return Fraction(fScale * std::sqrt(du * du + dv * dv) + turn * AngleDegrees(du, dv) / 360);
  };
  float g = 0;
  switch (fRecord.fGradientType) {
    case MakeFourCC("Opt1"): g = linear(u); break;
    case MakeFourCC("Opt2"): g = Mirror(linear(u)); break;
    case MakeFourCC("Opt3"): g = linear(v); break;
    case MakeFourCC("Opt4"): g = Mirror(linear(v)); break;
    case MakeFourCC("Opt5"): g = radial(); break;
    case MakeFourCC("Opt6"): g = Mirror(radial()); break;
    case MakeFourCC("Opt7"): g = Fraction(AngleDegrees(du, dv) * fScale); break;
    case MakeFourCC("Opt8"): {
      // Rises to 1 halfway through a run and falls back: a fraction of 0.75 gives t = 1.5 and so g
      // = 0.5.
      const float t = 2 * Fraction(AngleDegrees(du, dv) * fScale);
      g = t > 1 ? 2 - t : t;
      break;
    }
    case MakeFourCC("Opt9"): g = square(); break;
    case MakeFourCC("Op10"): g = Mirror(square()); break;
    case MakeFourCC("Op11"): g = spiral(-1); break;
    case MakeFourCC("Op12"): g = spiral(1); break;
    case MakeFourCC("Op13"): g = Mirror(spiral(-1)); break;
    case MakeFourCC("Op14"): g = Mirror(spiral(1)); break;
    default: g = 0; break;
  }
  return fRecord.fSmooth ? Smoothstep(g) : g;
}

TVector2 Gradient2DShader::PatternPoint(const ShadingIn& in) const {
  const TVector2 p = InvertPlacement(fPlacement, in.fUV);
  const bool repeated = fRecord.fRepeat != 0;
  // Tiling and clamping work on the unit range, hence the scaling down and up again; 130 becomes
  // 30 when repeated and 100 when not.
  return TVector2(100 * TileOrClamp(FiniteCoordinate(p.x * 0.01f), repeated),
                  100 * TileOrClamp(FiniteCoordinate(p.y * 0.01f), repeated));
}

float Gradient2DShader::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  const TVector2 p = PatternPoint(in);
  // Must be set before the samples are taken in LevelledValue.
  if (!fRecord.fAntialias) SetOneSampleGuard(in, true);
  value = LevelledValue(*this, *this, fRecord.fLevels, p, in);
  fullArea = 1;
  return 1;
}

// The antialias switch is not consulted here, and the guard in the caller's record stays as it
// came.
float Gradient2DShader::GetVector(TVector3& vector, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  vector = LevelledBump(*this, *this, fRecord.fLevels, PatternPoint(in), in);
  return 1;
}
