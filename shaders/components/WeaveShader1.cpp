/*
 * Renders a weave by finding which thread, if any, covers a point and scaling that thread's
 * sub-shader by a rounded profile across its width. Lookup prepares the shader when needed and
 * stores the visible thread in fColumn, fRow and fThreadCenter. HasThread, ComputeOneSample and
 * ThreadCopy all read that state, so each output method calls Lookup first. Points without a
 * thread go to the gap sub-shader and take no relief.
 */
#include "shaders/components/WeaveShader1.h"

#include <cmath>

#include "shaders/engines/EngineRecordValues.h"
#include "shaders/engines/FloorToInt.h"

namespace {
// Flooring rather than truncating keeps the pattern running evenly through zero: -0.25 gives 0.75.
float Fraction(float t) { return t - std::floor(t); }
}  // namespace

WeaveShader1::WeaveShader1() { SetWidthSwitch(0); }

// The thread, gap and tint sub-shaders are compared by pointer, not by content.
bool WeaveShader1::IsEqualTo(I3DExShader* other) {
  const WeaveShader1* that = dynamic_cast<WeaveShader1*>(other);
  if (!that) return false;
  const PMapWeaveShader1& a = fRecord;
  const PMapWeaveShader1& b = that->fRecord;
  return a.fPattern == b.fPattern && a.fDiagonal == b.fDiagonal && a.fCountU == b.fCountU &&
         a.fCountV == b.fCountV && a.fGapU == b.fGapU && a.fGapV == b.fGapV && a.fProfile == b.fProfile &&
         a.fRelief == b.fRelief && a.fThread.get() == b.fThread.get() && a.fGap.get() == b.fGap.get() &&
         a.fTint.get() == b.fTint.get() && a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult WeaveShader1::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

bool WeaveShader1::WantsTransform() { return false; }

uint32 WeaveShader1::GetImplementedOutput() { return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector; }

void* WeaveShader1::GetExtensionDataBuffer() { return &fRecord; }

int32 WeaveShader1::GetParamsBufferSize() { return sizeof(PMapWeaveShader1); }

MCResult WeaveShader1::ExtensionDataChanged() {
  fPrepared = 0;
  return MC_S_OK;
}

// Counts below 1 count as 1.
void WeaveShader1::PreProcess() {
  fRecord.fPlacement.Get2DTransform(fPlacement);
  SetSuperSamplingQuality(fPlacement, 100, 100);
  // The pattern is 100 units wide, so a count of 4 gives columns of 25 units.
  fColumnWidth = 100.0f / static_cast<float>(AtLeastOne(fRecord.fCountU));
  fRowHeight = 100.0f / static_cast<float>(AtLeastOne(fRecord.fCountV));
  fHalfGapU = 0.5f * fRecord.fGapU;
  fHalfGapV = 0.5f * fRecord.fGapV;
  // The brightness at a thread's edge, where the profile is 0. A relief of 0.3 shades from 0.7 at
  // the edge up to 1 on the crown.
  fBase = 1 - fRecord.fRelief;
  fSubShaders.Fill(fRecord.fThread, fRecord.fGap, fRecord.fTint);
  fPrepared = 1;
}

bool WeaveShader1::RowOnTop(float X, float Y) const {
  const uint32 code = fRecord.fPattern;
  const bool oneWay = fRecord.fDiagonal == MakeFourCC("SSha");
  // The row shows where both fractions lie on the same side of tau. In Opt1, cell (0, 0) has
  // fractions below 0.5 on both axes and shows the row, while cell (1, 0) has one on each side and
  // shows the column.
  const auto checker = [](float a, float b, float tau) { return (a < tau && b < tau) || (a > tau && b > tau); };
  // Shifts the row fraction by an offset that grows from column to column, which makes the
  // diagonal. Subtracting it climbs one way and adding it the other, with one wrap back into the
  // unit range. In Opt6 the cell (1, 1) has b = 0.375 and o = 0.25, so the one-way form gets
  // 0.125, below 0.25, and shows the row.
  const auto twill = [&](float b, double o, float first, float second) {
    float t = 0;
    if (oneWay) {
      t = static_cast<float>(b - o);
      if (t < 0) t += 1;
      return t < first;
    }
    t = static_cast<float>(b + o);
    if (t > 1) t -= 1;
    return !(t <= second);
  };
  switch (code) {
    case MakeFourCC("Opt1"): return checker(Fraction(X * 0.5f), Fraction(Y * 0.5f), 0.5f);
    case MakeFourCC("Opt2"): return checker(Fraction(X * 0.25f), Fraction(Y * 0.25f), 0.5f);
    case MakeFourCC("Opt3"): {
      const float s = 0.33333334f;
      return checker(Fraction(X * s), Fraction(Y * s), s);
    }
    case MakeFourCC("Opt4"): return checker(Fraction(X * 0.25f), Fraction(Y * 0.25f), 0.25f);
    case MakeFourCC("Opt5"):
    case MakeFourCC("Opt6"): {
      const float a = Fraction(X * 0.25f), b = Fraction(Y * 0.25f);
      const double o = 0.25 * std::floor(4 * a);
      return code == MakeFourCC("Opt5") ? twill(b, o, 0.5f, 0.5f) : twill(b, o, 0.25f, 0.75f);
    }
    case MakeFourCC("Opt7"): {
      const float s = 0.33333334f;
      const float a = Fraction(X * s), b = Fraction(Y * s);
      return twill(b, std::floor(3 * a) * static_cast<double>(s), s, 0.6666667f);
    }
    case MakeFourCC("Opt8"): {
      const float a = Fraction(static_cast<float>(X * 0.2)), b = Fraction(static_cast<float>(Y * 0.2));
      // Each column moves the pattern by two rows out of five, so the offset reaches 1.6 and one
      // wrap is not enough. In column 3 the offset is 1.2; row 1 has b = 0.3 at its middle, t =
      // -0.9 wraps to 0.1, and the row shows.
      const double o = 0.4 * std::floor(5 * a);
      if (oneWay) {
        double t = b - o;
        if (t < -1) t += 2;
        if (t < 0) t += 1;
        return t < 0.2;
      }
      double t = b + o;
      if (t > 2) t -= 2;
      if (t > 1) t -= 1;
      return t > 0.8;
    }
    default: return false;
  }
}

void WeaveShader1::GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j) {
  const TVector2 p = InvertPlacement(fPlacement, uv);
  const float X = p.x / fColumnWidth, Y = p.y / fRowHeight;
  i = FloorToInt(X);
  j = FloorToInt(Y);
  u = X - std::floor(X);
  v = Y - std::floor(Y);
  // A thread fills its cell except for half a gap on each side: a gap of 0.2 leaves 0.1 to 0.9.
  fColumn = !(u < fHalfGapU || u > 1 - fHalfGapU);
  fRow = !(v < fHalfGapV || v > 1 - fHalfGapV);
  if (fColumn && fRow) {
    const uint32 code = fRecord.fPattern;
    const bool known = code == MakeFourCC("Opt1") || code == MakeFourCC("Opt2") || code == MakeFourCC("Opt3") ||
                       code == MakeFourCC("Opt4") || code == MakeFourCC("Opt5") || code == MakeFourCC("Opt6") ||
                       code == MakeFourCC("Opt7") || code == MakeFourCC("Opt8");
    if (known) {
      // At a crossing the hidden thread is dropped, so that the profile, the texture turn and the
      // tint follow the visible one.
      if (RowOnTop(X, Y))
        fColumn = false;
      else
        fRow = false;
    }
  }
  // The coordinate along the thread is fixed at 0, so the whole length of a thread shares one tint
  // centre. With 4 rows, row 1 has its centre at 25 * 1.5 * 0.01 = 0.375.
  if (fRow)
    fThreadCenter = TVector2(0, static_cast<float>(static_cast<double>(fRowHeight) * (j + 0.5) * 0.01));
  else if (fColumn)
    fThreadCenter = TVector2(static_cast<float>(static_cast<double>(fColumnWidth) * (i + 0.5) * 0.01), 0);
  else
    fThreadCenter = TVector2();
}

float WeaveShader1::ComputeOneSample(float u, float v, float) {
  if (!HasThread()) return 0;
  const float x = fColumn ? u : v;
  const float g = fColumn ? fHalfGapU : fHalfGapV;
  // Distance to the nearer cell edge, which makes the profile symmetric about the middle of the
  // thread.
  const float d = x <= 0.5f ? x : 1 - x;
  if (d < g) return 0;
  // Where the flat top begins. With g = 0.1, a profile of 0.5 gives e = 0.3; a profile of 1 gives
  // e = g, a fully flat thread, and 0 rounds it right up to the middle.
  const float e = static_cast<float>(0.5 - static_cast<double>(fRecord.fProfile) * (0.5 - static_cast<double>(g)));
  if (d >= e) return 1;
  const float t = (d - g) / (e - g);
  // A parabola that levels out at t = 1 and so joins the flat top without a crease. For g = 0.1, e
  // = 0.3 and d = 0.2, t is 0.5 and the height 0.75.
  const float h = (2 - t) * t;
  return h == h ? h : 0;
}

WeaveShader1::Look WeaveShader1::Lookup(const ShadingIn& in) {
  if (!fPrepared) PreProcess();
  Look at;
  GetLocalUVCoordinates(in.fUV, at.u, at.v, at.i, at.j);
  return at;
}

float WeaveShader1::Profile(const Look& at, ShadingIn& in) {
  float h = 0;
  if (IsOneSampleGuardSet(in)) {
    h = ComputeOneSample(at.u, at.v, OneSampleWidth(in));
  } else {
    float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
    h = (s0 + s1 + s2 + s3) * 0.25f;
  }
  return h == h ? h : 0;
}

ShadingIn WeaveShader1::ThreadCopy(const ShadingIn& in) const {
  ShadingIn copy = in;
  if (fColumn) {
    copy.fUV = TVector2(in.fUV.y, in.fUV.x);
    copy.fUVDerivative1 = in.fUVDerivative2;
    copy.fUVDerivative2 = in.fUVDerivative1;
  }
  return copy;
}

// Each NaN sample is replaced by 0 on its own, so one bad sample does not spoil the bump. Scaling
// by the relief makes the bump fade out together with the shading.
TVector3 WeaveShader1::ReliefBump(const Look& at, ShadingIn& in) {
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
  TVector3 bump;
  GetPerturbationVector(bump, in, s0 == s0 ? s0 : 0, s1 == s1 ? s1 : 0, s2 == s2 ? s2 : 0, s3 == s3 ? s3 : 0);
  return bump * fRecord.fRelief;
}

float WeaveShader1::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  const Look at = Lookup(in);
  if (!HasThread()) {
    fSubShaders.GetMortarValue(value, fullArea, in);
    return 1;
  }
  // With a relief of 0.4 and a profile of 0.5 the factor is 0.6 + 0.2 = 0.8.
  const float k = fBase + fRecord.fRelief * Profile(at, in);
  ShadingIn copy = ThreadCopy(in);
  float thread = 1;
  fSubShaders.GetTileValue(thread, fullArea, copy, 1.0f);
  value = thread * k;
  return 1;
}

float WeaveShader1::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  const Look at = Lookup(in);
  if (!HasThread()) {
    fSubShaders.GetMortarColor(color, fullArea, in);
    return 1;
  }
  const float k = fBase + fRecord.fRelief * Profile(at, in);
  ShadingIn copy = ThreadCopy(in);
  fSubShaders.GetTileColor(color, fullArea, copy, fThreadCenter);
  color.red *= k;
  color.green *= k;
  color.blue *= k;
  // Alpha takes the same factor, so the ratio of each channel to alpha stays as the sub-shader
  // gave it.
  color.alpha *= k;
  return 1;
}

float WeaveShader1::GetVector(TVector3& vector, ShadingIn& in) {
  const Look at = Lookup(in);
  if (!HasThread()) {
    fSubShaders.GetMortarVector(vector, in);
    return 1;
  }
  ShadingIn copy = ThreadCopy(in);
  fSubShaders.GetTileVector(vector, copy);
  // The thread's relief is added to its sub-shader's own vector, so both bumps show.
  vector = vector + ReliefBump(at, copy);
  return 1;
}
