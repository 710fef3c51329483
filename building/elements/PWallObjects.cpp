#include <algorithm>
#include <cmath>

#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PPoint.h"

namespace {

// Room left between an object and the wall's ends or its neighbours.
constexpr float kFitMargin = 1e-4f;
constexpr float kFar = 1e20f;
// Shrinks of a scaled object against one neighbour before the scale is given up.
constexpr int32 kCollisionShrinks = 22;
// Factors this close to 1 would creep: the object shrinks by a hundredth instead.
constexpr float kCreepingFactor = 0.99993896f;
constexpr float kCreepShrink = 0.99f;

bool StrictlyInside(const TVector2& p, const TVector2& low, const TVector2& high) {
  return low.x < p.x && p.x < high.x && low.y < p.y && p.y < high.y;
}

// The first box (in list order) that holds `p` strictly, or -1.
int32 BoxHolding(const TVector2& p, const TMCClassArray<TVector2>& minima, const TMCClassArray<TVector2>& maxima) {
  for (uint32 i = 0; i < minima.GetElemCount(); ++i)
    if (StrictlyInside(p, minima[i], maxima[i])) return static_cast<int32>(i);
  return -1;
}

// Pushes `p` from box to box in one direction. Each push leaves the box it was in for
// good (the coordinate only ever moves one way), so there are at most as many pushes as
// boxes.
TVector2 Push(TVector2 p, const TMCClassArray<TVector2>& minima, const TMCClassArray<TVector2>& maxima, int32 axis,
              bool towardsMinimum) {
  for (uint32 pushes = 0; pushes <= minima.GetElemCount(); ++pushes) {
    const int32 box = BoxHolding(p, minima, maxima);
    if (box < 0) break;
    p[axis] = towardsMinimum ? minima[box][axis] : maxima[box][axis];
  }
  return p;
}

// The factor that brings `edge` (on the side of `contact` seen from `center`) back to
// `contact` less `margin`; 0 when the edge is not on that side.
float ShrinkFactor(float edge, float contact, float center, float margin) {
  const float span = edge - center;
  if (span == 0 || (span < 0) != (contact - center <= 0)) return 0;
  return 1 - (margin + edge - contact) / span;
}

bool IsUsableFactor(float f) { return std::isfinite(f) && f > 0; }

}  // namespace

float PosMovingToLeft(const TVector2& point, const TMCClassArray<TVector2>& minima,
                      const TMCClassArray<TVector2>& maxima) {
  return Push(point, minima, maxima, 0, true).x;
}

float PosMovingToRight(const TVector2& point, const TMCClassArray<TVector2>& minima,
                       const TMCClassArray<TVector2>& maxima) {
  return Push(point, minima, maxima, 0, false).x;
}

float PosMovingToDown(const TVector2& point, const TMCClassArray<TVector2>& minima,
                      const TMCClassArray<TVector2>& maxima) {
  return Push(point, minima, maxima, 1, true).y;
}

float PosMovingToUp(const TVector2& point, const TMCClassArray<TVector2>& minima,
                    const TMCClassArray<TVector2>& maxima) {
  return Push(point, minima, maxima, 1, false).y;
}

TBBox2D Wall::GetUsableRectangle() {
  ValidateTessellation();
  TBBox2D usable;
  const uint32 n = std::min(fLeftPositions.GetElemCount(), fRightPositions.GetElemCount());
  if (n == 0) return usable;
  TVector3 o;
  TVector3 u;
  TVector3 v;
  TVector3 normal;
  GetBase(o, u, v, normal);
  const auto along = [&](const TVector2& p) {
    return std::clamp((p.x - o.x) * u.x + (p.y - o.y) * u.y, -kFar, kFar);
  };
  // Faces end at the mitre corners of the junctions: an object stays within the shorter.
  usable.fMin = TVector2(std::max(along(fLeftPositions[0]), along(fRightPositions[0])), 0);
  usable.fMax = TVector2(std::min(along(fLeftPositions[n - 1]), along(fRightPositions[n - 1])), GetWallTotalHeight());
  return usable;
}

bool Wall::OffsetThisObject(WallSubObject* object, const TVector2& offset) {
  TVector2 low;
  TVector2 high;
  object->MinCorner(low);
  object->MaxCorner(high);
  const float hu = std::fabs(high.x - low.x) / 2 + kFitMargin;
  const float hz = std::fabs(high.y - low.y) / 2 + kFitMargin;
  const TBBox2D usable = GetUsableRectangle();
  const float uMin = usable.fMin.x + hu;
  const float uMax = usable.fMax.x - hu;
  const float zMin = usable.fMin.y + hz;
  const float zMax = usable.fMax.y - hz;
  if (!(uMin <= uMax) || !(zMin <= zMax)) return false;

  // The places the centre must avoid: the other objects' boxes grown by the half extents.
  TMCClassArray<TVector2> minima;
  TMCClassArray<TVector2> maxima;
  for (WallSubObject* other : fObjects) {
    if (other == object) continue;
    TVector2 a;
    TVector2 b;
    other->MinCorner(a);
    other->MaxCorner(b);
    minima.AddElem(TVector2(a.x - hu, a.y - hz));
    maxima.AddElem(TVector2(b.x + hu, b.y + hz));
  }

  TVector2 c = object->GetCenter2D() + offset;
  c.x = std::max(c.x, uMin);
  c.y = std::max(c.y, zMin);
  c.x = std::min(c.x, uMax);
  c.y = std::min(c.y, zMax);
  if (BoxHolding(c, minima, maxima) >= 0) {
    const float left = PosMovingToLeft(c, minima, maxima);
    const float right = PosMovingToRight(c, minima, maxima);
    const float down = PosMovingToDown(c, minima, maxima);
    const float up = PosMovingToUp(c, minima, maxima);
    const float toLeft = left >= uMin ? c.x - left : kFar;
    const float toRight = right <= uMax ? right - c.x : kFar;
    const float toDown = down >= zMin ? c.y - down : kFar;
    const float toUp = up <= zMax ? up - c.y : kFar;
    if (toLeft == kFar && toRight == kFar && toDown == kFar && toUp == kFar) return false;
    const bool rightWins = toRight <= toLeft;
    const bool upWins = toUp <= toDown;
    const float horizontal = rightWins ? toRight : toLeft;
    const float vertical = upWins ? toUp : toDown;
    if (vertical <= horizontal)
      c.y = upWins ? up : down;
    else
      c.x = rightWins ? right : left;
  }
  // A place that still lies in a neighbour (rounding at the very edge of its box) is no
  // place at all.
  if (BoxHolding(c, minima, maxima) >= 0) return false;
  object->SetPolylineCenter(c, false);
  return true;
}

bool Wall::ScaleThisObject(WallSubObject* object, const TVector2& factors) {
  const TBBox2D usable = GetUsableRectangle();
  const float u0 = usable.fMin.x + kFitMargin;
  const float u1 = usable.fMax.x - kFitMargin;
  const float z0 = usable.fMin.y + kFitMargin;
  const float z1 = usable.fMax.y - kFitMargin;
  if (!(u0 <= u1) || !(z0 <= z1)) return false;
  const TVector2 c = object->GetCenter2D();
  if (c.x < u0 || c.x > u1 || c.y < z0 || c.y > z1) return false;
  for (WallSubObject* other : fObjects) {
    if (other == object) continue;
    TVector2 a;
    TVector2 b;
    other->MinCorner(a);
    other->MaxCorner(b);
    if (StrictlyInside(c, TVector2(a.x - kFitMargin, a.y - kFitMargin), TVector2(b.x + kFitMargin, b.y + kFitMargin)))
      return false;
  }

  const TVector2 middle((u0 + u1) / 2, (z0 + z1) / 2);
  const float lows[2] = {u0, z0};
  const float highs[2] = {u1, z1};
  TVector2 shift;
  TVector2 f = factors;
  for (const OutlinePoint* point : object->GetOutline()) {
    const TVector2 p = point->GetPosition();
    for (int32 axis = 0; axis < 2; ++axis) {
      const float moved = (p[axis] - c[axis]) * f[axis] + c[axis] + shift[axis];
      if (moved < lows[axis]) {
        // Shifted away from the end while the centre can stay on its side of the middle;
        // otherwise centred and shrunk to fit.
        const float wanted = shift[axis] + (lows[axis] - moved);
        if (c[axis] + wanted <= middle[axis]) {
          shift[axis] = wanted;
        } else {
          shift[axis] = middle[axis] - c[axis];
          f[axis] = std::min(f[axis], (middle[axis] - lows[axis]) / ((c[axis] - p[axis]) + kFitMargin));
        }
      } else if (moved > highs[axis]) {
        const float wanted = shift[axis] - (moved - highs[axis]);
        if (c[axis] + wanted < middle[axis]) {
          shift[axis] = middle[axis] - c[axis];
          f[axis] = std::min(f[axis], (highs[axis] - middle[axis]) / ((p[axis] - c[axis]) + kFitMargin));
        } else {
          shift[axis] = wanted;
        }
      }
    }
  }
  if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(shift.x) || !std::isfinite(shift.y)) return false;

  TMCClassArray<TVector2> saved;
  object->GetPositions(saved);
  object->OffsetPolyline(shift, false);
  object->ScalePolyline(f, false);
  const TVector2 center = object->GetCenter2D();
  for (WallSubObject* other : fObjects) {
    if (other == object) continue;
    TVector2 contact;
    ECollision collision = object->Collide(other, contact);
    for (int32 tries = 0; collision != kNoCollision && tries < kCollisionShrinks; ++tries) {
      TVector2 low;
      TVector2 high;
      object->MinCorner(low);
      object->MaxCorner(high);
      TVector2 shrink(1, 1);
      if (collision == kEdgesCross) {
        for (int32 axis = 0; axis < 2; ++axis) {
          const bool lowSide = contact[axis] <= center[axis];
          const float edge = lowSide ? low[axis] - kFitMargin : high[axis] + kFitMargin;
          shrink[axis] = ShrinkFactor(edge, contact[axis], center[axis], lowSide ? -kFitMargin : kFitMargin);
        }
        if (shrink.x >= kCreepingFactor && shrink.y >= kCreepingFactor) shrink = TVector2(kCreepShrink, kCreepShrink);
      } else {
        TVector2 otherLow;
        TVector2 otherHigh;
        other->MinCorner(otherLow);
        other->MaxCorner(otherHigh);
        for (int32 axis = 0; axis < 2; ++axis) {
          if (collision == kOtherPointInBox) {
            const bool lowSide = contact[axis] <= center[axis];
            const float edge = lowSide ? low[axis] - kFitMargin : high[axis] + kFitMargin;
            shrink[axis] = ShrinkFactor(edge, contact[axis], center[axis], 0);
          } else {
            // This object's corner in the neighbour's box goes back to the neighbour's
            // facing edge.
            const bool beyond = center[axis] <= contact[axis];
            const float edge = beyond ? otherLow[axis] - kFitMargin : otherHigh[axis] + kFitMargin;
            const float span = contact[axis] - center[axis];
            const bool between = beyond ? center[axis] <= edge && edge <= contact[axis]
                                        : contact[axis] <= edge && edge <= center[axis];
            shrink[axis] = span != 0 && between ? 1 - (contact[axis] - edge) / span : 0;
          }
        }
        // One axis only, the one that changes least.
        if (shrink.x == shrink.y)
          shrink = TVector2(kCreepShrink, kCreepShrink);
        else if (shrink.x > shrink.y)
          shrink.y = 1;
        else
          shrink.x = 1;
      }
      if (!IsUsableFactor(shrink.x) || !IsUsableFactor(shrink.y)) break;
      object->ScalePolyline(shrink, false);
      collision = object->Collide(other, contact);
    }
    if (collision != kNoCollision) {
      // A scale that cannot be made free of a neighbour is no scale: the object stays as
      // it was.
      object->RestorePositions(saved);
      return false;
    }
  }
  return true;
}

bool Wall::CheckWallObjects() {
  bool anyFailed = false;
  // The objects present now, each once; a failed re-fit takes its object out of the list.
  const TMCCountedPtrArray<WallSubObject> objects = fObjects;
  for (WallSubObject* object : objects) {
    if (fObjects.FindElem(object) < 0) continue;
    if (!object->CheckObjectPosition()) anyFailed = true;
  }
  return anyFailed;
}

TVector3 Wall::GetSnappedPosOnWall(const TVector3& position, const EObjectType& type) {
  TVector3 o;
  TVector3 u;
  TVector3 v;
  TVector3 n;
  GetBase(o, u, v, n);
  double along = (static_cast<double>(position.x) - o.x) * u.x + (static_cast<double>(position.y) - o.y) * u.y +
                 (static_cast<double>(position.z) - o.z) * u.z;
  const double length = GetStraightLength();
  if (along < 0 || length <= 0)
    along = length / 2;
  else
    along = std::trunc(12 * along / length + 0.5) * length / 12;
  float z = 0;
  if (type >= kFirstDoorType && type < kFirstStairwayType) {
    const float floor = std::max({0.0f, GetFloorThickness(0), GetFloorThickness(1)});
    z = (fData ? fData->fDefaultDoorHeight : 0.0f) / 2 + floor;
  } else {
    z = fData ? fData->fDefaultWindowAltitude : 0.0f;
  }
  return o + u * static_cast<float>(along) + v * z;
}
