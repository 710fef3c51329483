#include <cmath>

#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"

namespace {

// Attempts of the fitted move once no single correction brings the object inside.
constexpr int32 kMoveAttempts = 101;
// Corrections overshoot the boundary a little, so that the moved point lands inside.
constexpr float kOvershoot = 1.01f;
// Pushes or shrinks of an object against one neighbour before the fit is given up.
constexpr int32 kCollisionSteps = 22;
// The room left between an object and a neighbour's box.
constexpr float kFitMargin = 1e-4f;
// Factors this close to 1 would creep: the object shrinks by a hundredth instead.
constexpr float kCreepingFactor = 0.99993896484375f;
constexpr float kCreepShrink = 0.99f;

struct Box {
  TVector2 fMin;
  TVector2 fMax;
};

// The object's outline box grown by the margin on every side.
Box GrownBox(SubObject* object) {
  Box box;
  object->MinCorner(box.fMin);
  object->MaxCorner(box.fMax);
  box.fMin -= TVector2(kFitMargin, kFitMargin);
  box.fMax += TVector2(kFitMargin, kFitMargin);
  return box;
}

// One axis of a push: the shorter of the two moves for a point in a box.
TVector2 ShorterAxis(const TVector2& d) { return std::fabs(d.y) > std::fabs(d.x) ? TVector2(d.x, 0) : TVector2(0, d.y); }

// The move that takes `object` off `other` for the contact that `Collide` found at `q`.
TVector2 PushVector(SubObject* object, SubObject* other, ECollision collision, const TVector2& q) {
  const TVector2 c = object->GetCenter2D();
  if (collision == kPointInOtherBox) {
    const Box box = GrownBox(other);
    const TVector2 target(c.x > q.x ? box.fMax.x : box.fMin.x, c.y > q.y ? box.fMax.y : box.fMin.y);
    return ShorterAxis(target - q);
  }
  const TVector2 co = other->GetCenter2D();
  const Box box = GrownBox(object);
  if (collision == kOtherPointInBox) {
    const TVector2 target(q.x > co.x ? box.fMin.x : box.fMax.x, q.y > co.y ? box.fMin.y : box.fMax.y);
    return ShorterAxis(q - target);
  }
  const float u = q.x - (c.x >= co.x ? box.fMin.x : box.fMax.x);
  const float w = q.y - (c.y >= co.y ? box.fMin.y : box.fMax.y);
  return std::fabs(u) > std::fabs(w) ? TVector2(u, 0) : TVector2(0, w);
}

// The factor on one axis that brings a point of the object at `q` back to `edge` of the
// neighbour's grown box (k = 1), or the object's grown box edge back to the neighbour's
// point `q` (k = 2); 0 when the edge is on the wrong side of the centre.
float PointFactor(ECollision collision, float q, float c, float low, float high) {
  if (collision == kPointInOtherBox) {
    if (q >= c) return low >= c ? 1 - (q - low) / (q - c) : 0;
    return c >= high ? 1 - (q - high) / (q - c) : 0;
  }
  if (c >= q) return c >= low ? 1 - (low - q) / (low - c) : 0;
  return high >= c ? 1 - (high - q) / (high - c) : 0;
}

// The scale about the centre that takes `object` off `other` for the contact at `q`.
TVector2 ShrinkFactors(SubObject* object, SubObject* other, ECollision collision, const TVector2& q) {
  const TVector2 c = object->GetCenter2D();
  if (collision == kEdgesCross) {
    const Box box = GrownBox(object);
    TVector2 f;
    for (int32 axis = 0; axis < 2; ++axis) {
      const bool low = c[axis] >= q[axis];
      const float m = low ? box.fMin[axis] : box.fMax[axis];
      const float e = low ? -kFitMargin : kFitMargin;
      f[axis] = 1 - ((m - q[axis]) + e) / (m - c[axis]);
    }
    if (f.x >= kCreepingFactor && f.y >= kCreepingFactor) return TVector2(kCreepShrink, kCreepShrink);
    return f;
  }
  const Box box = GrownBox(collision == kPointInOtherBox ? other : object);
  const float fx = PointFactor(collision, q.x, c.x, box.fMin.x, box.fMax.x);
  const float fy = PointFactor(collision, q.y, c.y, box.fMin.y, box.fMax.y);
  if (fx > fy) return TVector2(fx, 1);
  if (fy > fx) return TVector2(1, fy);
  return TVector2(kCreepShrink, kCreepShrink);
}

bool IsUsableFactor(float f) { return std::isfinite(f) && f > 0; }

}  // namespace

bool AllPointsIn(Room* room, const TVector2& offset, const TMCCountedPtrArray<OutlinePoint>& outline) {
  for (const OutlinePoint* point : outline)
    if (!room->PointIn(point->GetPosition() + offset)) return false;
  return true;
}

void Room::AddObjectReference(RoomSubObject* object) {
  fObjects.AddElem(object);
  ClearFlag(kRoomMeshValidFlag);
}

void Room::RemoveObjectReference(RoomSubObject* object) {
  const int32 index = fObjects.FindElem(object);
  if (index < 0) return;
  fObjects.RemoveElemSwapLast(static_cast<std::size_t>(index));
  ClearFlag(kRoomMeshValidFlag);
}

void Room::OffsetAttachedObjects(const TVector2& offset) {
  for (RoomSubObject* object : fObjects)
    if (object->HasFlag(kSelectedFlag)) object->OffsetPolyline(offset, false);
}

bool Room::OffsetThisObject(RoomSubObject* object, const TVector2& offset) {
  const TMCCountedPtrArray<OutlinePoint>& outline = object->GetOutline();
  const uint32 n = outline.GetElemCount();
  TMCClassArray<TVector2> corrections;
  for (const OutlinePoint* point : outline) {
    const TVector2 moved = point->GetPosition() + offset;
    if (!PointIn(moved)) corrections.AddElem(GetBestPointIn(moved) - moved);
  }
  TVector2 move = offset;
  bool found = corrections.IsEmpty();
  for (uint32 i = 0; i < corrections.GetElemCount() && !found; ++i) {
    if (AllPointsIn(this, offset + corrections[i], outline)) {
      move = offset + corrections[i];
      found = true;
    }
  }
  if (!found) {
    TVector2 m = offset + corrections[0] * kOvershoot;
    for (int32 attempt = 0; attempt < kMoveAttempts && !found; ++attempt) {
      if (AllPointsIn(this, m, outline)) {
        move = m;
        found = true;
        break;
      }
      for (uint32 k = 0; k < n; ++k) {
        const TVector2 moved = outline[(static_cast<uint32>(attempt) + k) % n]->GetPosition() + m;
        if (!PointIn(moved)) m += (GetBestPointIn(moved) - moved) * kOvershoot;
      }
    }
  }
  if (!found || !std::isfinite(move.x) || !std::isfinite(move.y)) return false;

  TMCClassArray<TVector2> saved;
  object->GetPositions(saved);
  object->OffsetPolyline(move, false);
  if (!PushOffOthers(object)) {
    object->RestorePositions(saved);
    return false;
  }
  return true;
}

bool Room::IsClearOfOthers(RoomSubObject* object) {
  // Taken off one neighbour, the object may have been put onto an earlier one.
  for (RoomSubObject* other : fObjects) {
    TVector2 contact;
    if (other != object && object->Collide(other, contact) != kNoCollision) return false;
  }
  return true;
}

bool Room::PushOffOthers(RoomSubObject* object) {
  for (RoomSubObject* other : fObjects) {
    if (other == object) continue;
    TVector2 contact;
    ECollision collision = object->Collide(other, contact);
    for (int32 step = 0; collision != kNoCollision && step < kCollisionSteps; ++step) {
      object->OffsetPolyline(PushVector(object, other, collision, contact), false);
      collision = object->Collide(other, contact);
    }
    if (collision != kNoCollision) return false;
  }
  return IsClearOfOthers(object);
}

bool Room::ScaleThisObject(RoomSubObject* object, const TVector2& factors) {
  const TVector2 c = object->GetCenter2D();
  TVector2 f = factors;
  for (const OutlinePoint* point : object->GetOutline()) {
    const TVector2 p = point->GetPosition();
    const TVector2 q(c.x + (p.x - c.x) * f.x, c.y + (p.y - c.y) * f.y);
    if (PointIn(q)) continue;
    const TVector2 b = GetBestPointIn(q);
    // A point on the centre's line across an axis says nothing about the factor there.
    if (p.x != c.x) f.x = (b.x - c.x) / (p.x - c.x);
    if (p.y != c.y) f.y = (b.y - c.y) / (p.y - c.y);
  }
  // A centre outside the room gives factors that turn the outline over: no scale fits.
  if (!IsUsableFactor(f.x) || !IsUsableFactor(f.y)) return false;

  TMCClassArray<TVector2> saved;
  object->GetPositions(saved);
  object->ScalePolyline(f, false);
  if (!ShrinkOffOthers(object)) {
    object->RestorePositions(saved);
    return false;
  }
  return true;
}

bool Room::ShrinkOffOthers(RoomSubObject* object) {
  for (RoomSubObject* other : fObjects) {
    if (other == object) continue;
    TVector2 contact;
    ECollision collision = object->Collide(other, contact);
    for (int32 step = 0; collision != kNoCollision && step < kCollisionSteps; ++step) {
      const TVector2 shrink = ShrinkFactors(object, other, collision, contact);
      if (!IsUsableFactor(shrink.x) || !IsUsableFactor(shrink.y)) break;
      object->ScalePolyline(shrink, false);
      collision = object->Collide(other, contact);
    }
    if (collision != kNoCollision) return false;
  }
  return IsClearOfOthers(object);
}
