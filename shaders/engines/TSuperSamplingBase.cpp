/*
 * Estimates an antialiased pattern value and a bump direction for a shading point by sampling a
 * pattern function at the four corners of a small parallelogram. Derived classes supply the
 * pattern through the ComputeOne... hooks. A sampling call turns the point's derivatives into two
 * footprint vectors, maps them through the stored transform, saves them in the object and samples
 * around the given point. A perturbation call then divides differences of those four values by the
 * saved footprint lengths, so it has to follow its own sampling call on the same object. The UV
 * path and the 3D path keep separate transforms and footprints, while the global and local 3D
 * variants share one pair.
 */
#include "shaders/engines/TSuperSamplingBase.h"

#include <cmath>
#include <initializer_list>

#include "shaders/engines/OrthonormalBase.h"

namespace {

// Serves both as the length at or below which a derivative is too short to use and as the size
// that Rescaled gives its replacement.
constexpr float kSmallDerivative = 0.0006103515625f;  // 5 / 8192
// Twice kSmallDerivative, one share for each of the two rescaled footprint vectors.
constexpr float kSmallWidth = 0.001220703125f;        // 10 / 8192
// Matches the fallback footprint of two 0.001 steps used when there is no derivative; it also
// replaces a width sum that overflows.
constexpr float kZeroWidth = 0.002f;
// Limit for each component of a sample offset, applied after the footprint has been mapped into
// pattern space.
constexpr float kMaxOffset = 0.05f;

// A derivative the host could not compute (non-finite) counts as none.
TVector2 FiniteOrZero(const TVector2& d) { return std::isfinite(d.x) && std::isfinite(d.y) ? d : TVector2(); }

bool IsFinite(const TVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TVector3 FiniteOrZero(const TVector3& d) { return IsFinite(d) ? d : TVector3(); }

bool IsZero(const TVector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

float Length(const TVector3& v) {
  // Squaring in double keeps large finite components from overflowing: 1e30 squared does not fit a
  // float but does fit a double.
  const double x = v.x, y = v.y, z = v.z;
  return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

TVector3 Rescaled(const TVector3& d) {
  // The caller must rule out a zero vector first, since the sum is the divisor.
  const double sum = std::fabs(static_cast<double>(d.x)) + std::fabs(static_cast<double>(d.y)) +
                     std::fabs(static_cast<double>(d.z));
  return {static_cast<float>(d.x / sum * kSmallDerivative), static_cast<float>(d.y / sum * kSmallDerivative),
          static_cast<float>(d.z / sum * kSmallDerivative)};
}


// A vector of the fixed small size in the direction of `d` (per-component sum 1).
TVector2 Rescaled(const TVector2& d) {
  // For d = (0.0003, 0.0001) the sum is 0.0004, so the result is 0.75 and 0.25 of
  // kSmallDerivative. A zero d would divide 0 by 0, so callers handle that case beforehand.
  const double sum = std::fabs(static_cast<double>(d.x)) + std::fabs(static_cast<double>(d.y));
  return {static_cast<float>(d.x / sum * kSmallDerivative), static_cast<float>(d.y / sum * kSmallDerivative)};
}

// NaN (a zero scale mapping 0 / 0) counts as no offset.
float ClampOffset(float value) {
  if (!(value == value)) return 0;
  // An infinite value ends up at plus or minus kMaxOffset. NaN has to be caught before this line
  // because it fails both comparisons and would pass through.
  return value < -kMaxOffset ? -kMaxOffset : (value > kMaxOffset ? kMaxOffset : value);
}

TVector3 ClampOffset(const TVector3& v) { return {ClampOffset(v.x), ClampOffset(v.y), ClampOffset(v.z)}; }

// Sum / 4 over a footprint length; a degenerate footprint gives no slope.
float Slope(float sum, float length) {
  // A zero length yields infinity or NaN here, which the next line turns into 0. With sum 0.4 and
  // length 0.1 the slope is 0.4 * 0.25 / 0.1 = 1.
  const double slope = static_cast<double>(sum) * 0.25 / static_cast<double>(length);
  return std::isfinite(slope) && length > 0 ? static_cast<float>(slope) : 0;
}

}  // namespace

TSuperSamplingBase::TSuperSamplingBase() {
  // SuperSampling divides by these scales, so they need nonzero values even before a quality is
  // set; 0.01 enlarges the mapped footprint a hundredfold.
  fUVTransform.su = 0.01f;
  fUVTransform.sv = 0.01f;
}

float TSuperSamplingBase::ComputeOneSample(float, float, float) { return 0; }

float TSuperSamplingBase::ComputeOneGlobalSample(float, float, float, float) { return 0; }

float TSuperSamplingBase::ComputeOneLocalSample(float, float, float, float) { return 0; }

// Only the first derivative selects the case: if it is zero the result is kZeroWidth, whatever the
// second one holds. Unlike SuperSampling, this ignores fWidthSwitch.
float TSuperSamplingBase::OneSampleWidth(const ShadingIn& in) {
  const TVector2 d1 = FiniteOrZero(in.fUVDerivative1), d2 = FiniteOrZero(in.fUVDerivative2);
  const float length1 = d1.GetLength();
  if (length1 > kSmallDerivative) {
    const float width = length1 + d2.GetLength();
    return std::isfinite(width) ? width : kZeroWidth;
  }
  return d1.x == 0 && d1.y == 0 ? kZeroWidth : kSmallWidth;
}

void TSuperSamplingBase::SetSuperSamplingQuality(const TTransform2D& transform, float qu, float qv) {
  fQuality[0] = qu;
  fQuality[1] = qv;
  fUVTransform = transform;
  // The scale is a divisor in SuperSampling, so a higher quality factor shrinks the footprint: su
  // = 0.5 with qu = 2 becomes 1, which halves the u offsets.
  fUVTransform.su *= qu;
  fUVTransform.sv *= qv;
  fUVTransform.tu = 0;
  fUVTransform.tv = 0;
}

void TSuperSamplingBase::SuperSampling(float u, float v, ShadingIn& in, float& s0, float& s1, float& s2, float& s3) {
  SetOneSampleGuard(in, true);
  const TVector2 d1 = FiniteOrZero(in.fUVDerivative1), d2 = FiniteOrZero(in.fUVDerivative2);
  const float length1 = d1.GetLength();
  TVector2 p1, p2;
  float width;
  if (length1 > kSmallDerivative) {
    p1 = d1;
    p2 = d2;
    const float sum = length1 + d2.GetLength();
    width = fWidthSwitch ? (std::isfinite(sum) ? std::fabs(sum) : kZeroWidth) : 0;
  } else if (d1.x == 0 && d1.y == 0) {
    p1 = TVector2(0.001f, 0);
    p2 = TVector2(0, 0.001f);
    width = kZeroWidth;
  } else {
    p1 = Rescaled(d1);
    // Without a second direction the footprint takes the first one turned a quarter.
    p2 = d2.x == 0 && d2.y == 0 ? TVector2(-p1.y, p1.x) : Rescaled(d2);
    width = kSmallWidth;
  }
  const TTransform2D& t = fUVTransform;
  // Both components are computed from the old vector before it is assigned. The width was taken
  // earlier and stays in UV units, unaffected by this mapping.
  for (TVector2* p : {&p1, &p2})
    *p = TVector2((t.m00 * p->x + t.m01 * p->y) / t.su, (t.m10 * p->x + t.m11 * p->y) / t.sv);
  // Saved before clamping, so GetPerturbationVector divides by the full footprint length.
  fUVFootprint[0] = p1;
  fUVFootprint[1] = p2;
  // Each component is clamped on its own, which can change the direction as well as the length:
  // (0.2, 0.01) becomes (0.05, 0.01).
  const float ax = ClampOffset(p1.x), ay = ClampOffset(p1.y), bx = ClampOffset(p2.x), by = ClampOffset(p2.y);
  // The corner order is a contract with the perturbation methods: s0 and s1 lie on the minus side
  // of the first vector, s0 and s2 on the minus side of the second.
  s0 = ComputeOneSample(u - ax - bx, v - ay - by, width);
  s1 = ComputeOneSample(u - ax + bx, v - ay + by, width);
  s2 = ComputeOneSample(u + ax - bx, v + ay - by, width);
  s3 = ComputeOneSample(u + ax + bx, v + ay + by, width);
  SetOneSampleGuard(in, false);
}

void TSuperSamplingBase::GetPerturbationVector(TVector3& out, const ShadingIn& in, float s0, float s1, float s2,
                                               float s3) const {
  // Minus side less plus side, so the result points down the slope. Samples 0.4, 0.4, 0.6, 0.6
  // with a footprint length of 0.05 give -0.4 * 0.25 / 0.05 = -2 for a pattern rising at 2.
  const float du = Slope(s0 + s1 - s2 - s3, fUVFootprint[0].GetLength());
  const float dv = Slope(s0 + s2 - s1 - s3, fUVFootprint[1].GetLength());
  const TVector2 d1 = FiniteOrZero(in.fUVDerivative1);
  TVector3 t1, t2;
  // Uses the same zero test as SuperSampling, so a point sampled with the fallback footprint also
  // gets its tangents from the normal.
  if (d1.x == 0 && d1.y == 0) {
    BuildOrthonormalBase(in.fNormalLoc, t1, t2);
  } else {
    t1 = in.fPointLocDerivative1;
    t2 = in.fPointLocDerivative2;
    t1.Normalize();
    t2.Normalize();
  }
  out = t1 * du + t2 * dv;
  // The point derivatives are used unfiltered above, so a non-finite one surfaces here and results
  // in no bump.
  if (!IsFinite(out)) out = TVector3();
}

void TSuperSamplingBase::SetSuperSamplingQuality(const TTransform3D& transform, float q0, float q1, float q2) {
  fQuality[0] = q0;
  fQuality[1] = q1;
  fQuality[2] = q2;
  fSpaceTransform = transform;
}

// The coordinates are already in pattern space; the space only decides which hook is called.
float TSuperSamplingBase::SpaceSample(Space space, float x, float y, float z, float width) {
  return space == Space::kGlobal ? ComputeOneGlobalSample(x, y, z, width) : ComputeOneLocalSample(x, y, z, width);
}

// Follows the same three cases as SuperSampling, with 3D point derivatives in place of UV ones and
// a tangent pair built from the normal where a direction is lacking.
void TSuperSamplingBase::SpaceSuperSampling(Space space, float x, float y, float z, const ShadingIn& in, float& s0,
                                            float& s1, float& s2, float& s3) {
  const bool global = space == Space::kGlobal;
  const TVector3 d1 = FiniteOrZero(global ? in.fPointDerivative1 : in.fPointLocDerivative1);
  const TVector3 d2 = FiniteOrZero(global ? in.fPointDerivative2 : in.fPointLocDerivative2);
  const TVector3& normal = global ? in.fNormal : in.fNormalLoc;
  const float length1 = Length(d1);
  TVector3 q1, q2;
  float width;
  if (length1 > kSmallDerivative) {
    q1 = d1;
    q2 = d2;
    const float sum = length1 + Length(d2);
    width = fWidthSwitch ? (std::isfinite(sum) ? std::fabs(sum) : kZeroWidth) : 0;
  } else if (IsZero(d1)) {
    BuildOrthonormalBase(FiniteOrZero(normal), q1, q2);
    q1 *= 0.001f;
    q2 *= 0.001f;
    width = kZeroWidth;
  } else {
    q1 = Rescaled(d1);
    if (IsZero(d2)) {
      // Without a second direction the footprint takes the normal's second tangent.
      TVector3 t1;
      BuildOrthonormalBase(FiniteOrZero(normal), t1, q2);
      q2 *= kSmallDerivative;
    } else {
      q2 = Rescaled(d2);
    }
    width = kSmallWidth;
  }
  q1 = fSpaceTransform.TransformVector(q1);
  q2 = fSpaceTransform.TransformVector(q2);
  // One pair serves both spaces, so a local sampling made between a global sampling and its
  // perturbation call replaces the footprint that call reads.
  fSpaceFootprint[0] = q1;
  fSpaceFootprint[1] = q2;
  const TVector3 a = ClampOffset(q1), b = ClampOffset(q2);
  s0 = SpaceSample(space, x - a.x - b.x, y - a.y - b.y, z - a.z - b.z, width);
  s1 = SpaceSample(space, x - a.x + b.x, y - a.y + b.y, z - a.z + b.z, width);
  s2 = SpaceSample(space, x + a.x - b.x, y + a.y - b.y, z + a.z - b.z, width);
  s3 = SpaceSample(space, x + a.x + b.x, y + a.y + b.y, z + a.z + b.z, width);
}

void TSuperSamplingBase::GlobalSuperSampling(float x, float y, float z, ShadingIn& in, float& s0, float& s1, float& s2,
                                             float& s3) {
  SpaceSuperSampling(Space::kGlobal, x, y, z, in, s0, s1, s2, s3);
}

void TSuperSamplingBase::LocalSuperSampling(float x, float y, float z, ShadingIn& in, float& s0, float& s1, float& s2,
                                            float& s3) {
  SpaceSuperSampling(Space::kLocal, x, y, z, in, s0, s1, s2, s3);
}

float TSuperSamplingBase::GetSpaceSample(Space space, float x, float y, float z, ShadingIn& in) {
  // The unguarded path overwrites the saved 3D footprint, while the single-sample path leaves it
  // alone.
  if (!IsOneSampleGuardSet(in)) {
    float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    SpaceSuperSampling(space, x, y, z, in, s0, s1, s2, s3);
    return (s0 + s1 + s2 + s3) * 0.25f;
  }
  const bool global = space == Space::kGlobal;
  const TVector3 d1 = FiniteOrZero(global ? in.fPointDerivative1 : in.fPointLocDerivative1);
  const TVector3 d2 = FiniteOrZero(global ? in.fPointDerivative2 : in.fPointLocDerivative2);
  const float length1 = Length(d1);
  float width = IsZero(d1) ? kZeroWidth : kSmallWidth;
  // This limit is far below kSmallDerivative, so short derivatives still set the width: two of
  // length 0.0001 give 0.0002 here, where the four-sample path would use kSmallWidth. fWidthSwitch
  // is not consulted.
  if (length1 > 3.7252903e-7f) {
    const float sum = length1 + Length(d2);
    width = std::isfinite(sum) ? std::fabs(sum) : kZeroWidth;
  }
  return SpaceSample(space, x, y, z, width);
}

float TSuperSamplingBase::GetGlobalSample(float x, float y, float z, ShadingIn& in) {
  return GetSpaceSample(Space::kGlobal, x, y, z, in);
}

float TSuperSamplingBase::GetLocalSample(float x, float y, float z, ShadingIn& in) {
  return GetSpaceSample(Space::kLocal, x, y, z, in);
}

void TSuperSamplingBase::GetSpacePerturbationVector(Space space, TVector3& out, const ShadingIn& in, float s0,
                                                    float s1, float s2, float s3) const {
  const bool global = space == Space::kGlobal;
  // Same sign convention as the UV form, but measured against the 3D footprint after its transform
  // and before clamping.
  const float du = Slope(s0 + s1 - s2 - s3, Length(fSpaceFootprint[0]));
  const float dv = Slope(s0 + s2 - s1 - s3, Length(fSpaceFootprint[1]));
  const TVector3 d1 = FiniteOrZero(global ? in.fPointDerivative1 : in.fPointLocDerivative1);
  TVector3 t1, t2;
  // The space must be the one the samples were taken in, because it selects the derivatives and
  // normal that define the tangents.
  if (IsZero(d1)) {
    BuildOrthonormalBase(global ? in.fNormal : in.fNormalLoc, t1, t2);
  } else {
    t1 = d1;
    t2 = global ? in.fPointDerivative2 : in.fPointLocDerivative2;
    t1.Normalize();
    t2.Normalize();
  }
  out = t1 * du + t2 * dv;
  if (!IsFinite(out)) out = TVector3();
}

void TSuperSamplingBase::GetGlobalPerturbationVector(TVector3& out, const ShadingIn& in, float s0, float s1, float s2,
                                                     float s3) const {
  GetSpacePerturbationVector(Space::kGlobal, out, in, s0, s1, s2, s3);
}

void TSuperSamplingBase::GetLocalPerturbationVector(TVector3& out, const ShadingIn& in, float s0, float s1, float s2,
                                                    float s3) const {
  GetSpacePerturbationVector(Space::kLocal, out, in, s0, s1, s2, s3);
}
