/*
 * Chooses the geometry of a move drag: which point of the picked element snaps, and the normal of
 * the plane the drag runs on. Distances ignore z and stay squared, since only their order matters.
 */
#include "building/actions/MoveAnchor.h"

#include "building/elements/PRoom.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PWall.h"
#include "building/primitive/PPickedType.h"
#include "building/primitive/PPoint.h"

namespace {

constexpr int32 kPickedWallEdge = 8;
constexpr int32 kPickedRoomBelow = 5;

float SquaredPlanDistance(const TVector2& p, const TVector3& press) {
  const float dx = p.x - press.x;
  const float dy = p.y - press.y;
  return dx * dx + dy * dy;
}

}  // namespace

CommonPoint* FindMoveAnchor(int32 pickedType, CommonBase* element, const TVector3& press) {
  if (!element) return nullptr;
  // The casts below are unchecked, so pickedType has to match the element's real class.
  switch (pickedType) {
    case kPickedWall:
    case kPickedWallEdge: {
      Wall* wall = static_cast<Wall*>(element);
      VPoint* start = wall->GetStartPoint();
      VPoint* end = wall->GetEndPoint();
      // With one end missing the other serves; with both missing the answer is null.
      if (!start || !end) return start ? start : end;
      return SquaredPlanDistance(start->GetPosition(), press) < SquaredPlanDistance(end->GetPosition(), press) ? start
                                                                                                              : end;
    }
    case kPickedRoom:
    case kPickedRoomBelow: {
      CommonPoint* nearest = nullptr;
      // Starts above any expected squared distance; an empty path leaves nearest null.
      float best = 1e20f;
      for (VPoint* p : static_cast<Room*>(element)->GetPath()) {
        const float d = SquaredPlanDistance(p->GetPosition(), press);
        if (d < best) {
          best = d;
          nearest = p;
        }
      }
      return nearest;
    }
    case kPickedPlanPoint:
    case kPickedRoofPoint:
      return static_cast<CommonPoint*>(element);
    default:
      return nullptr;
  }
}

// The normal names the axis a drag holds constant: (0, 1, 0) keeps y at its press value, (1, 0, 0)
// keeps x, and the default horizontal plane keeps z.
TVector3 SelectionDragPlaneNormal(int32 cameraType) {
  switch (cameraType) {
    case 5:
    case 6:
      return TVector3(0, 1, 0);
    case 1:
    case 2:
      return TVector3(1, 0, 0);
    default:
      return TVector3(0, 0, 1);
  }
}
