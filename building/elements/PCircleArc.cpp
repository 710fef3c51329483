/*
 * Turns two end points, a bulge and a point count into a polyline with its centre, radius and
 * length. Validate does the work once and then returns early until the valid flag is cleared, so
 * code that changes an input field must call Invalidate. It tries the arc first and falls back to
 * the straight sampling.
 */
#include "building/elements/PCircleArc.h"

#include <algorithm>
#include <cmath>

int32 ClampArcPointCount(int32 count) { return std::clamp(count, kMinArcPointCount, kMaxArcPointCount); }

TVector2 UnitOrZero(const TVector2& v) {
  const float length = v.GetLength();
  return length > 0 ? v / length : v;
}

void CircleArc::Validate() {
  if (fValid) return;
  fValid = true;
  fPointCount = ClampArcPointCount(fPointCount);
  fPoints.SetElemCount(fPointCount);
  fLength = 0;
  const float chord = (fEnd - fStart).GetLength();
  // Two points can show no bulge, so the offset is ignored here.
  if (fPointCount == 2) {
    fPoints[0] = fStart;
    fPoints[1] = fEnd;
    fLength = chord;
    fRadius = -1;
    fCenter = fStart;
    return;
  }
  // A bulge on a chord of zero length has no circle, nor has one too shallow or too deep
  // for a float to measure: such a line stays straight.
  const bool arc = fOffset != 0 && chord > 0 && SampleArc(chord);
  if (!arc) SampleStraight(chord);
}

bool CircleArc::SampleArc(float chord) {
  const TVector2 d = fEnd - fStart;
  const TVector2 side = TVector2(d.y, -d.x) / chord;
  const float half = chord / 2;
  // kk is the cosine of half the sweep. A chord of 8 with offset 2 gives k = 4 / 16 = 0.25, kk =
  // 0.6, e = 3 and a radius of 5.
  const float k = fOffset * fOffset / (half * half);
  const float kk = (1 - k) / (1 + k);
  // Signed distance from the chord midpoint to the centre, away from the bulge.
  const float e = fOffset * kk / (1 - kk);
  if (!std::isfinite(e)) return false;
  fCenter = (fStart + fEnd) / 2.0f - side * e;
  fRadius = fOffset + e;

  const TVector2 a = UnitOrZero(fStart - fCenter);
  const TVector2 b = UnitOrZero(fEnd - fCenter);
  float sweep = std::atan2(CrossProduct(a, b), DotProduct(a, b)) * 57.29578f;
  // atan2 answers within -180 to 180; the offset's sign picks the way round. For offset -2 on that
  // chord, about -106 becomes 254 and then -106 again.
  if (sweep < 0) sweep += 360;
  if (fOffset < 0) sweep -= 360;
  const double step = static_cast<double>(sweep / static_cast<float>(fPointCount - 1) * 0.017453292f);
  const float c = static_cast<float>(std::cos(step));
  const float s = static_cast<float>(std::sin(step));

  const int32 n = fPointCount;
  fPoints[0] = fStart;
  for (int32 i = 1; i < n - 1; ++i) {
    const TVector2 r = fPoints[i - 1] - fCenter;
    fPoints[i] = TVector2(c * r.x - s * r.y + fCenter.x, c * r.y + s * r.x + fCenter.y);
    fLength += (fPoints[i] - fPoints[i - 1]).GetLength();
  }
  // Set directly, so that rounding gathered over the turns leaves no gap at the end.
  fPoints[n - 1] = fEnd;
  fLength += (fEnd - fPoints[n - 2]).GetLength();
  return true;
}

void CircleArc::SampleStraight(float chord) {
  const int32 n = fPointCount;
  const TVector2 step = UnitOrZero(fEnd - fStart) * (chord / static_cast<float>(n - 1));
  fPoints[0] = fStart;
  for (int32 i = 1; i < n - 1; ++i) fPoints[i] = fPoints[i - 1] + step;
  fPoints[n - 1] = fEnd;
  fLength = chord;
  fRadius = -1;
  fCenter = fStart;
}
