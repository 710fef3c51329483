#include "building/modeler/SnapPointPos.h"

#include <cmath>

#include "building/elements/PWall.h"
#include "building/modeler/PointSnapping.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPickedType.h"
#include "building/primitive/PPoint.h"
#include "host/Intersection3D.h"

namespace {

// The object kind that asks GetSnappedPosOnWall for no kind's height.
const EObjectType kNoObjectKind = static_cast<EObjectType>(static_cast<int32>(0xEEEEEEEE));

// A picked edge reports itself as a wall; the plain edge code is accepted as well.
constexpr int32 kPickedWallEdge = 8;

struct Placement {
  BuildingPrim* fBuilding;
  VPoint* fHelper;
  VPoint* fToMove;  // the helper while it follows the mouse, else null
  int32 fLevel;
  // The far ends of the helper's walls and their thicknesses: a chain end on one of them
  // would fold the new wall back onto the old.
  TMCArray<TVector2> fEnds;
  TMCArray<float> fRadii;
  TMCArray<Wall*> fEndWalls;

  // The point to move takes `position`, or a new point is made there.
  VPoint* MoveOrMake(const TVector2& position) const {
    if (fToMove) {
      fToMove->SetPosition(position);
      return fToMove;
    }
    return fBuilding->MakePoint(position, fLevel);
  }

  VPoint* OnPlane(const MouseRay& ray) const {
    TVector3 hit;
    if (!ray.fValid ||
        !IntersectLinePlane2(ray.fOrigin, ray.fDirection, TVector3(0, 0, 1),
                             TVector3(0, 0, fBuilding->GetAltitude(fLevel)), hit))
      return fToMove;
    return MoveOrMake(TVector2(hit.x, hit.y));
  }

  VPoint* OnPoint(CommonBase* element) const {
    VPoint* picked = dynamic_cast<VPoint*>(element);
    if (!picked) return nullptr;
    VPoint* result = nullptr;
    if (fToMove) {
      fToMove->SetPosition(picked->GetPosition());
      result = fToMove;
    } else if (!fHelper || fHelper->GetWallCount() > 0) {
      result = picked;
    } else {
      result = fBuilding->MakePoint(picked->GetPosition(), fLevel);
    }
    if (result) result->SetFlag(kPointSnappedFlag);
    return result;
  }

  // The wall end `end` when `hit` lies within the snap distance of it: the result (or null
  // when it would fold the chain) goes to `result` and the answer is true.
  bool OnWallEnd(VPoint* end, const TVector2& hit, float d, VPoint*& result) const {
    if (!end || !((hit - end->GetPosition()).GetLength() < d)) return false;
    if (!PosIsValid(end->GetPosition(), fEnds, fRadii)) {
      result = fToMove;
      return true;
    }
    if (fToMove) {
      fToMove->SetPosition(end->GetPosition());
      result = fToMove;
    } else {
      result = end;
    }
    return true;
  }

  // The position on the wall's line that lines up with one of the far ends, else the
  // nearest twelfth of the wall.
  TVector2 AlongWall(Wall* wall, const TVector3& hit3, float d) const {
    const TVector2 hit(hit3.x, hit3.y);
    const TVector2 a = wall->GetStartPoint()->GetPosition();
    TVector2 u = wall->GetEndPoint()->GetPosition() - a;
    if (u.Normalize()) {
      for (uint32 i = 0; i < fEnds.GetElemCount(); ++i) {
        const TVector2& e = fEnds[i];
        const TVector2 foot = a + u * DotProduct(e - a, u);
        bool found = true;
        TVector2 position = foot;
        if ((foot - hit).GetLength() < d) {
          position = foot;
        } else if (std::fabs(e.x - hit.x) < d && std::fabs(u.x) >= kRealEpsilon) {
          position = a + u * ((e.x - a.x) / u.x);
        } else if (std::fabs(e.y - hit.y) < d && std::fabs(u.y) >= kRealEpsilon) {
          position = a + u * ((e.y - a.y) / u.y);
        } else {
          found = false;
        }
        if (found) {
          fEndWalls[i]->SetFlag(kWallSnappedFlag);
          return position;
        }
      }
    }
    const TVector3 snapped = wall->GetSnappedPosOnWall(hit3, kNoObjectKind);
    return TVector2(snapped.x, snapped.y);
  }

  // Whether the helper lies on the wall's axis, so that splitting the wall there keeps the
  // wall straight where it was.
  static bool LiesOnAxis(Wall* wall, const TVector2& p) {
    const TVector2 a = wall->GetStartPoint()->GetPosition();
    TVector2 u = wall->GetEndPoint()->GetPosition() - a;
    if (!u.Normalize()) return false;
    return std::fabs(CrossProduct(u, p - a)) <= kRealEpsilon;
  }

  VPoint* OnWall(Wall* wall, const PickedUnderMouse& picked, const MouseRay& ray, float d, uint8& snapped) const {
    snapped = 1;
    if (fToMove) fToMove->SetFlag(kPointSnappedFlag);
    if (!wall->HasTwoEnds()) return OnPlane(ray);
    const TVector2 hit(picked.fPosition.x, picked.fPosition.y);
    VPoint* result = nullptr;
    if (OnWallEnd(wall->GetStartPoint(), hit, d, result) || OnWallEnd(wall->GetEndPoint(), hit, d, result))
      return result;
    if (!PosIsValid(hit, fEnds, fRadii)) return OnPlane(ray);
    const TVector2 position = AlongWall(wall, picked.fPosition, d);
    if (fToMove) {
      fToMove->SetPosition(position);
      return fToMove;
    }
    if (fHelper) {
      if (!LiesOnAxis(wall, fHelper->GetPosition())) fHelper->SetPosition(position);
      wall->Split(fHelper);
      return fBuilding->MakePoint(position, fLevel);
    }
    return wall->Split(position);
  }
};

}  // namespace

VPoint* SnapPointPos(BuildingPrim* building, const PickedUnderMouse& picked, const MouseRay& ray, VPoint* helper,
                     int32 level, uint8 newPoint, uint8& snapped) {
  building->ClearPointFlag(kPointSnappedFlag, level);
  building->ClearWallFlag(kWallSnappedFlag, level);
  Placement placement{building, helper, helper && !newPoint ? helper : nullptr, level, {}, {}, {}};
  snapped = 0;
  if (helper) {
    const float defaultThickness = building->GetData().fDefaultWallThickness;
    for (uint32 i = 0; i < helper->GetWallCount(); ++i) {
      Wall* wall = helper->GetWallAt(i);
      VPoint* other = wall->GetOtherPoint(helper);
      if (!other) continue;
      placement.fEnds.AddElem(other->GetPosition());
      placement.fRadii.AddElem(wall->GetThickness() == -1.0f ? defaultThickness : wall->GetThickness());
      placement.fEndWalls.AddElem(wall);
    }
  }
  const float d = building->GetData().fSnapDistance;
  switch (picked.fType) {
    case kPickedPlanPoint:
      if (!picked.fElement) return nullptr;
      snapped = 1;
      return placement.OnPoint(picked.fElement);
    case kPickedWall:
    case kPickedWallEdge:
      if (Wall* wall = dynamic_cast<Wall*>(picked.fElement)) return placement.OnWall(wall, picked, ray, d, snapped);
      return placement.OnPlane(ray);
    default:
      return placement.OnPlane(ray);
  }
}
