/*
 * Maps a parameter along a wall's centre line to the matching points on both faces, with the
 * mitres at ends and inner corners taken into account. Validate turns the polyline of the base
 * class into one SegmentData per segment, and the queries validate first and then read those.
 * GetPosAroundArc is the outermost query: it has GetDataOnArc find the centre point, the side
 * normal and the offset direction, then steps out to each face by its half thickness.
 */
#include "building/elements/PThickCircleArc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kUnreachedLimit = 16384;

// Where the line through `corner` along `v` crosses the line through `origin` along the
// unit `d`, as an along-distance from `origin`; false when they are parallel.
bool MitreCrossing(const TVector2& origin, const TVector2& d, const TVector2& corner, const TVector2& v,
                   float& along) {
  // Zero for parallel lines, and also when `d` is the zero vector of two coinciding points.
  // Example: origin (0,0), d (1,0), corner (2,1) and v (0,-2) give a denominator of 2 and an
  // `along` of 2.
  const float denominator = d.y * v.x - v.y * d.x;
  if (denominator == 0) return false;
  const float u = CrossProduct(corner - origin, v) / -denominator;
  const TVector2 crossing = origin + d * u;
  along = DotProduct(d, crossing - origin);
  return true;
}

}  // namespace

void ThickCircleArc::Invalidate() {
  fValid = false;
  fThickValid = false;
}

void ThickCircleArc::Validate() {
  if (fThickValid) {
    CircleArc::Validate();
    return;
  }
  // Set before the work is done, because ComputeLimits and ComputeSegmentData call Validate
  // themselves and would otherwise recurse without end.
  fThickValid = true;
  CircleArc::Validate();
  const int32 n = static_cast<int32>(fPoints.GetElemCount());
  if (n < 2) return;
  fSegments.SetElemCount(n - 1);
  // With two points both references name the same segment. The loop below does not overwrite these
  // limits, as ComputeSegmentData fills only the sides that meet another segment.
  SegmentData& first = fSegments[0];
  SegmentData& last = fSegments[n - 2];
  ComputeLimits(first.fStartLimit, first.fStartMitrePoint, last.fEndLimit, last.fEndMitrePoint);
  for (int32 i = 0; i < n - 1; ++i) ComputeSegmentData(i, n - 1);
}

void ThickCircleArc::ComputeLimits(float& startLimit, TVector2& startPoint, float& endLimit, TVector2& endPoint) {
  Validate();
  const int32 n = static_cast<int32>(fPoints.GetElemCount());
  if (!fStartJoint) {
    startLimit = -kUnreachedLimit;
    startPoint = fPoints[0];
  } else {
    const TVector2 d = UnitOrZero(fPoints[1] - fPoints[0]);
    const float a = DotProduct(d, fStartLeftCorner - fPoints[0]);
    const float b = DotProduct(d, fStartRightCorner - fPoints[0]);
    // The corner reaching further into the segment decides: corners at 0.1 and -0.1 along it give
    // a start limit of 0.1.
    startLimit = a > b ? a : b;
    startPoint = a > b ? fStartLeftCorner : fStartRightCorner;
    float along = 0;
    if (MitreCrossing(fPoints[0], d, fStartLeftCorner, fStartRightCorner - fStartLeftCorner, along) && fLength > 0)
      fTMin = along / fLength;
  }
  if (!fEndJoint) {
    endLimit = kUnreachedLimit;
    endPoint = fPoints[1];
  } else {
    const TVector2 back = fPoints[n - 2] - fPoints[n - 1];
    const TVector2 d = UnitOrZero(back);
    const float l = back.GetLength();
    const float a = l - DotProduct(d, fEndLeftCorner - fPoints[n - 1]);
    const float b = l - DotProduct(d, fEndRightCorner - fPoints[n - 1]);
    endLimit = a < b ? a : b;
    endPoint = a < b ? fEndLeftCorner : fEndRightCorner;
    float along = 0;
    // `d` points backwards from the end here, so the crossing is subtracted from 1: 0.5 back on a
    // length of 5 gives 0.9.
    if (MitreCrossing(fPoints[n - 1], d, fEndLeftCorner, fEndRightCorner - fEndLeftCorner, along) && fLength > 0)
      fTMax = 1 - along / fLength;
  }
}

void ThickCircleArc::ComputeSegmentData(int32 index, int32 segmentCount) {
  Validate();
  if (index < 0 || index >= static_cast<int32>(fSegments.GetElemCount())) return;
  SegmentData& segment = fSegments[index];
  const TVector2 p = fPoints[index];
  const TVector2 q = fPoints[index + 1];
  const TVector2 d = UnitOrZero(q - p);
  segment.fLength = (q - p).GetLength();
  if (index > 0) {
    const TVector2 e = UnitOrZero(fPoints[index - 1] - p);
    const TVector2 beta = d + e;
    // The two segments run straight on, so there is no bisector to normalise. A limit of 0 at the
    // joint itself leaves the whole start of the segment to the plain normal.
    if (beta.GetLength() < kRealEpsilon) {
      segment.fStartLimit = 0;
      segment.fStartMitrePoint = p;
    } else {
      const TVector2 b = UnitOrZero(beta);
      const float c = d.x * b.y - b.x * d.y;
      const float h = c > 0 ? fLeftHalfThickness : fRightHalfThickness;
      // `c` is the sine of the angle between segment and bisector, so h / |c| is how far along the
      // bisector the offset faces meet. A right-angled corner with h 0.1 has |c| 0.707 and puts
      // the mitre point 0.141 from `p`.
      segment.fStartMitrePoint = p + b * (h / std::fabs(c));
      segment.fStartLimit = std::fabs(DotProduct(d, b)) * h;
    }
  }
  if (index < segmentCount - 1) {
    const TVector2 f = UnitOrZero(fPoints[index + 2] - q);
    const TVector2 beta = f - d;
    if (beta.GetLength() < kRealEpsilon) {
      segment.fEndLimit = segment.fLength;
      segment.fEndMitrePoint = q;
    } else {
      const TVector2 b = UnitOrZero(beta);
      const float c = b.x * d.y - d.x * b.y;
      // The cross product is taken the other way round than at the start, so the sides swap with
      // it.
      const float h = c > 0 ? fRightHalfThickness : fLeftHalfThickness;
      segment.fEndMitrePoint = q + b * (h / std::fabs(c));
      segment.fEndLimit = segment.fLength - std::fabs(DotProduct(d, b)) * h;
    }
  }
}

void ThickCircleArc::GetDataOnArc(float s, int32 index, TVector2& position, TVector2& normal, TVector2& direction) {
  Validate();
  const int32 count = static_cast<int32>(fSegments.GetElemCount());
  index = std::clamp(index, 0, count - 1);
  const SegmentData& segment = fSegments[index];
  const TVector2 d = UnitOrZero(fPoints[index + 1] - fPoints[index]);
  position = fPoints[index] + d * s;
  normal = TVector2(d.y, -d.x);
  if (s < segment.fStartLimit) {
    direction = UnitOrZero(position - segment.fStartMitrePoint);
  } else if (s > segment.fEndLimit) {
    direction = UnitOrZero(position - segment.fEndMitrePoint);
  } else {
    direction = normal;
  }
}

float ThickCircleArc::GetDataOnArc(float t, TVector2& position, TVector2& normal, TVector2& direction) {
  Validate();
  const float total = TotalSegmentLength();
  const float s = t * total;
  const int32 count = static_cast<int32>(fSegments.GetElemCount());
  float before = 0;
  for (int32 i = 0; i < count; ++i) {
    const float length = fSegments[i].fLength;
    // The strict comparison gives a joint to the segment that starts there: with lengths 2 and 3,
    // s = 2 is distance 0 on the second. A negative `s` falls to the first segment and extends it
    // backwards; from the total length on, the last segment serves.
    if (before + length > s) {
      GetDataOnArc(s - before, i, position, normal, direction);
      return s;
    }
    before += length;
  }
  GetDataOnArc(s - (total - fSegments[count - 1].fLength), count - 1, position, normal, direction);
  return s;
}

ThickCircleArc::PosAround ThickCircleArc::GetPosAroundArc(float t, int32 segment, bool clamp) {
  Validate();
  // The bounds are sorted because std::clamp needs low <= high, and mitres on a short line can
  // make fTMin exceed fTMax.
  if (clamp) t = std::clamp(t, std::min(fTMin, fTMax), std::max(fTMin, fTMax));
  PosAround result;
  const float s = t * TotalSegmentLength();
  if (segment < 0 || segment >= static_cast<int32>(fSegments.GetElemCount())) {
    GetDataOnArc(t, result.fCenter, result.fNormal, result.fDirection);
  } else {
    float before = 0;
    for (int32 i = 0; i < segment; ++i) before += fSegments[i].fLength;
    GetDataOnArc(s - before, segment, result.fCenter, result.fNormal, result.fDirection);
  }
  result.fLeftU = s;
  result.fRightU = s;
  const float v = DotProduct(result.fNormal, result.fDirection);
  const float hr = fRightHalfThickness;
  const float hl = fLeftHalfThickness;
  // Near 1 the direction is the normal and a plain offset does; near 0 it runs along the line and
  // dividing by `v` would blow up.
  if (std::fabs(v) >= 0.999f || std::fabs(v) <= 0.001f) {
    result.fRight = result.fCenter + result.fNormal * hr;
    result.fLeft = result.fCenter - result.fNormal * hl;
  } else {
    // Dividing by `v` keeps the face at its perpendicular distance, whichever way the direction
    // points. At 45 degrees with hr 0.1, v and c are both 0.707 in size: the face point lies 0.141
    // away and its U shifts by 0.1.
    result.fRight = result.fCenter + result.fDirection * (hr / v);
    result.fLeft = result.fCenter - result.fDirection * (hl / v);
    const float c = result.fNormal.x * result.fDirection.y - result.fNormal.y * result.fDirection.x;
    result.fRightU = s + hr * c / v;
    result.fLeftU = s - hl * c / v;
  }
  return result;
}

// Sums the stored lengths without validating, so callers validate first.
float ThickCircleArc::TotalSegmentLength() const {
  float total = 0;
  for (const SegmentData& segment : fSegments) total += segment.fLength;
  return total;
}
