/*
 * Turns one click into a change of the wall chain. SnapPointPos first gives a point p, and the
 * chain's stored point h and drawn wall then decide the case: store a start, make a first wall, go
 * on from a new corner, or end. Ends on existing geometry go through CloseWall, which finishes the
 * chain before it looks for rooms. WallChain carries the state from one click to the next, so a
 * click is only meaningful with the chain that the previous one left.
 */
#include "building/actions/MBuildWallClick.h"

#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/modeler/PointSnapping.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

// Answers null for a level outside 0 to count - 1, so a caller given -1 skips its room work
// instead of indexing with it.
Level* ChainLevel(BuildingPrim* building, int32 level) {
  if (level < 0 || level >= static_cast<int32>(building->GetLevelCount())) return nullptr;
  return building->GetLevel(level);
}

void RebuildInvalidRooms(BuildingPrim* building, int32 level) {
  if (Level* l = ChainLevel(building, level)) l->GetPlan().RebuildInvalidRooms();
}

// A new wall's rooms are rebuilt on both sides.
constexpr uint32 kRebuildBothSides = kWallLeftSideMarkFlag | kWallRightSideMarkFlag;

}  // namespace

void CloseWall(BuildingPrim* building, WallChain& chain, Wall* wall, int32 level, EWallType type) {
  // Holds a reference across chain.End(), so the wall can still be questioned below even if the
  // chain lets go of it.
  const TMCCountedPtr<Wall> keep(wall);
  // Both ends are read before the chain ends, because ending it can change them. A null wall gives
  // false here, which also guards the wall-> calls in the test below.
  const bool hadStart = wall && wall->GetStartPoint();
  const bool hadEnd = wall && wall->GetEndPoint();
  chain.End();
  // The check of the chain's end may have folded the wall into another one.
  if (!hadStart || !hadEnd || !wall->GetLevel() || !wall->HasTwoEnds()) return;
  Level* l = ChainLevel(building, level);
  if (!l) return;
  l->GetPlan().RebuildInvalidRooms();
  l->BuildPossibleRooms(wall, 1, 1);
  if (type == kPlainWall) return;
  for (int32 side = 0; side < 2; ++side)
    if (Room* room = wall->GetRoom(side)) room->SetFlag(kRoomNoCeilingFlag);
}

bool BuildWallClick(BuildingPrim* building, WallChain& chain, const WallClick& click) {
  TMCCountedPtr<VPoint> h = chain.fPointHelper;
  uint8 landed = 0;
  TMCCountedPtr<VPoint> p(SnapPointPos(building, click.fPicked, click.fRay, h, click.fLevel, 1, landed));
  if (!p) return false;
  building->SetSelection(0);
  p->SetSelection(1);

  if (!h) {
    if (p->GetWallCount() == 0) {
      chain.SetPointHelper(p, true);
      chain.SetDrawnWall(nullptr, false);
      p = nullptr;
    } else {
      // A first click on existing walls starts at once with a short rubber wall.
      const TVector2 at = p->GetPosition();
      h = p;
      // With the picked point at x = 100 and a thickness of 20, the second end lies at x = 120
      // with the same y, so the first wall has a length from the start.
      p = building->MakePoint(TVector2(at.x + building->GetData().fDefaultWallThickness, at.y), click.fLevel);
    }
  }
  if (h && p) {
    // Copied before the chain is changed: SetDrawnWall below replaces the chain's own pointer,
    // while CloseWall still needs the earlier wall.
    const TMCCountedPtr<Wall> drawn = chain.fDrawnWall;
    if (!drawn) {
      Wall* made = building->MakeWall(h, p, click.fWallType, click.fLevel);
      if (made) made->SetFlag(kRebuildBothSides);
      h->SetSelection(0);
      chain.SetPointHelper(p, false);
      chain.SetDrawnWall(made, false);
      RebuildInvalidRooms(building, click.fLevel);
    } else {
      drawn->SetFlag(kRebuildBothSides);
      if (!landed) {
        Wall* made = building->MakeWall(h, p, click.fWallType, click.fLevel);
        SnapCommonPoint(p, chain.fSnappingLines, click.fDirectionSnap, click.fFreeMove,
                        SnapSettings(building->GetData()));
        h->SetSelection(0);
        // An answer of 0 lets the chain go on from p with the new wall as its rubber wall. Any
        // other answer ends it, and the wall handed to CloseWall is then the previous rubber wall,
        // not the one just made.
        if (chain.SetPointHelper(p, true) == 0) {
          chain.SetDrawnWall(made, true);
          RebuildInvalidRooms(building, click.fLevel);
        } else {
          CloseWall(building, chain, drawn, click.fLevel, click.fWallType);
        }
      } else if (drawn->GetOtherPoint(h) == p.get()) {
        // Back on the rubber wall's own start: the rubber wall goes and the chain ends.
        h->DeletePoint();
        chain.Drop();
        RebuildInvalidRooms(building, click.fLevel);
      } else {
        CloseWall(building, chain, drawn, click.fLevel, click.fWallType);
      }
    }
  }
  building->BuildExtendedSelection();
  building->ClearPointFlag(kPointSnappedFlag, click.fLevel);
  building->ClearWallFlag(kWallSnappedFlag, click.fLevel);
  return true;
}
