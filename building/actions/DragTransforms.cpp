/*
 * Stateless arithmetic for scale and rotate drags: it limits scale factors and their reference
 * vector, and holds a rotation as a cosine and sine pair. An angle appears only while snapping,
 * between taking the pair apart and building it again.
 */
#include "building/actions/DragTransforms.h"

#include <cmath>

#include "host/RealMath.h"

namespace {

constexpr float kLeastScale = 0.1f;
constexpr double kSideRatio = 0.66;
constexpr float kLeastReferenceSide = 0.25f;
constexpr float kLeastReferenceSquare = 0.5f;

// The unit vector along `v`; false when it has none.
bool Direction(const TVector2& v, TVector2& unit) {
  const float length = v.GetLength();
  if (!(length > 0) || !std::isfinite(length)) return false;
  unit = v / length;
  return true;
}

}  // namespace

// Signs are dropped, so a drag cannot mirror, and 0.1 is the least factor. Unless `free`, `v`
// picks the axis: (1, 5) gives 3.3 > 1, so x stays 1 and only y scales; (4, 5) favours neither
// side, so both take the mean.
void CheckScaleValue(TVector2& factors, const TVector2& v, uint8 free) {
  factors.x = std::fabs(factors.x);
  factors.y = std::fabs(factors.y);
  if (factors.x < kLeastScale) factors.x = kLeastScale;
  if (factors.y < kLeastScale) factors.y = kLeastScale;
  if (free) return;
  const double ax = std::fabs(static_cast<double>(v.x));
  const double ay = std::fabs(static_cast<double>(v.y));
  if (kSideRatio * ay > ax) {
    factors.x = 1;
  } else if (kSideRatio * ax > ay) {
    factors.y = 1;
  } else {
    const float mean = (factors.x + factors.y) * 0.5f;
    factors = TVector2(mean, mean);
  }
}

TVector2 ClampScaleReference(TVector2 reference) {
  if (std::fabs(reference.x) < kLeastReferenceSide) reference.x = kLeastReferenceSide;
  if (std::fabs(reference.y) < kLeastReferenceSide) reference.y = kLeastReferenceSide;
  // Sides that pass can still be too short together: (0.3, 0.3) has a square of 0.18 and becomes
  // (0.5, 0.5).
  if (reference.x * reference.x + reference.y * reference.y < kLeastReferenceSquare)
    reference = TVector2(kLeastReferenceSquare, kLeastReferenceSquare);
  return reference;
}

bool RotationBetween(const TVector2& from, const TVector2& to, TVector2& rotation) {
  TVector2 a;
  TVector2 b;
  if (!Direction(from, a) || !Direction(to, b)) return false;
  // For unit vectors these are the cosine and the signed sine of the turn: (1, 0) to (0, 1) gives
  // (0, 1), a quarter turn.
  rotation = TVector2(a.x * b.x + a.y * b.y, a.x * b.y - a.y * b.x);
  return true;
}

real64 SnapAngle(real64 degrees, real64 step) {
  if (!std::isfinite(step) || !(step > 0)) return degrees;
  real64 q = degrees / step;
  // Truncation drops towards zero, so half a step is added away from it: with step 15, 22.5
  // becomes 30 and -22.5 becomes -30.
  q = degrees > 0 ? q + 0.5 : q - 0.5;
  return std::trunc(q) * step;
}

TVector2 SnapRotation(const TVector2& rotation, real64 step) {
  if (!std::isfinite(step) || !(step > 0)) return rotation;
  const real64 angle = SnapAngle(RealArcSinCos(rotation.y, rotation.x), step);
  real64 sine = 0;
  real64 cosine = 0;
  RealSinCos(angle, sine, cosine);
  return TVector2(static_cast<float>(cosine), static_cast<float>(sine));
}
