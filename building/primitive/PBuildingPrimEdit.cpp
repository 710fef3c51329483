// The construction half of the building's editing facade: splits and merges, rooms and
// roofs from the selection, walls and points, shading domains and merged levels.

#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

void BuildingPrim::Split(int32 selector) {
  ForEachLevel(selector, true, [](Level* level) { level->GetPlan().Split(); });
}

void BuildingPrim::Merge(int32 selector) {
  ForEachLevel(selector, true, [](Level* level) { level->GetPlan().Merge(); });
}

void BuildingPrim::Smooth(uint8 on, int32 selector) {
  ForEachLevel(selector, false, [on](Level* level) { level->GetPlan().Smooth(on); });
}

// The result is true when at least one visited level made a room. The `|=` evaluates the call
// first, so a success on one level does not keep later levels from building theirs.
bool BuildingPrim::BuildRoomFromSelection(int32 selector) {
  bool made = false;
  ForEachLevel(selector, false, [&made](Level* level) { made |= level->GetPlan().BuildRoomFromSelection(); });
  return made;
}

// Levels are searched from the top down for one with a selected room whose selected perimeter has
// at least three points; a level with a smaller perimeter is passed over. When none qualifies, the
// roof is built over the rooms of the top level, selected or not. An empty stack, or a fallback
// outline of fewer than three points, gives null.
Roof* BuildingPrim::BuildRoof(ERoofType type) {
  if (fLevels.IsEmpty()) return nullptr;
  for (uint32 i = fLevels.GetElemCount(); i-- > 0;) {
    Level* level = fLevels[i];
    bool selected = false;
    for (const Room* room : level->GetPlan().GetRooms()) selected |= room->HasFlag(kSelectedFlag);
    if (!selected) continue;
    TMCCountedPtrArray<VPoint> outline;
    level->GetPlan().GetSelectedRoomsPerimeter(outline);
    if (outline.GetElemCount() >= 3) return level->MakeRoof(outline, type);
  }
  Level* top = fLevels[fLevels.GetElemCount() - 1];
  TMCCountedPtrArray<VPoint> outline;
  top->GetPlan().GetRoomsPerimeter(outline);
  return outline.GetElemCount() >= 3 ? top->MakeRoof(outline, type) : nullptr;
}

void BuildingPrim::SetShadingDomain(int32 domain, int32 face) {
  for (Level* level : fLevels)
    if (!level->HasFlag(kHiddenFlag)) level->GetPlan().SetShadingDomain(domain, face);
  InvalidateSelection(0, kAllLevels);
}

// The gap is closed by moving later domains down one place at a time. With four domains whose ids
// equal their places, deleting 1 in favour of 3 calls the plans with (1, 3), (2, 1) and (3, 2), so
// what was handed to 3 ends at 2 with that domain. A replacement that no domain carries as its id
// is passed on as -2.
void BuildingPrim::DelShadingDomain(int32 index, int32 replacement) {
  if (index < 0 || index >= static_cast<int32>(fDomains.GetElemCount())) return;
  for (;;) {
    bool named = false;
    for (const UVSpaceInfo& info : fDomains) named |= replacement >= 0 && info.fId == replacement;
    // Hidden levels are renumbered too: their ids would otherwise name another domain.
    for (Level* level : fLevels) level->GetPlan().DelShadingDomain(index, named ? replacement : -2);
    if (index + 1 >= static_cast<int32>(fDomains.GetElemCount())) {
      fDomains.RemoveElem(static_cast<std::size_t>(index));
      break;
    }
    // The name alone moves down and the entries keep their ids, which is why the entry finally
    // removed is the last one.
    fDomains[index].fName = fDomains[index + 1].fName;
    replacement = index;
    ++index;
  }
  InvalidateBoundingBox();
  fData.fStatusValid = 0;
}

Wall* BuildingPrim::MakeWall(VPoint* start, VPoint* end, EWallType type, int32 level) {
  if (level < 0 || level >= static_cast<int32>(fLevels.GetElemCount())) return nullptr;
  return fLevels[level]->MakeWall(start, end, type, 0);
}

VPoint* BuildingPrim::MakePoint(const TVector2& position, int32 level) {
  if (level < 0 || level >= static_cast<int32>(fLevels.GetElemCount())) return nullptr;
  return fLevels[level]->MakePoint(position);
}

// An offset that leads just past either end of the stack adds a level there first. With three
// levels, level 2 and offset 1 give target 3, so a new top level receives the plan; offset 2 gives
// 4 and changes nothing. `level` itself is not taken out of the stack here.
void BuildingPrim::MergeLevel(Level* level, int32 offset) {
  if (!level) return;
  const int32 count = static_cast<int32>(fLevels.GetElemCount());
  const int32 target = level->GetIndex() + offset;
  if (target >= 0 && target < count) {
    fLevels[target]->GetPlan().MergePlan(&level->GetPlan());
  } else if (target == count) {
    InsertNewLevel(kTopLevel, 0, -1);
    fLevels[count]->GetPlan().MergePlan(&level->GetPlan());
  } else if (target == -1) {
    InsertNewLevel(kBottomLevel, 0, -1);
    fLevels[0]->GetPlan().MergePlan(&level->GetPlan());
  } else {
    return;
  }
  InvalidateBoundingBox();
  fData.fStatusValid = 0;
}

// An empty box counts as success without walls, so InsertNewLevel carries on with an empty level.
bool BuildingPrim::BuildWallsAround(Level* level, Level* reference) {
  TBBox3D box;
  reference->GetBoundingBox(box, 0, 0);
  if (box.IsEmpty()) return true;
  // A box without extent in plan would give walls that join a point to itself.
  if (box.fMax.x - box.fMin.x < kRealEpsilon || box.fMax.y - box.fMin.y < kRealEpsilon) return false;
  Wall* left = level->MakeWall(TVector2(box.fMin.x, box.fMin.y), TVector2(box.fMin.x, box.fMax.y));
  Wall* right = left ? level->MakeWall(TVector2(box.fMax.x, box.fMin.y), TVector2(box.fMax.x, box.fMax.y)) : nullptr;
  // Bottom and top reuse the end points of the left and right walls, so the four walls share their
  // corners. Both sides run from low to high y, which makes their start points the bottom corners.
  // A null from one call skips the later ones.
  Wall* bottom = right ? level->MakeWall(left->GetStartPoint(), right->GetStartPoint(), kPlainWall, 0) : nullptr;
  Wall* top = bottom ? level->MakeWall(left->GetEndPoint(), right->GetEndPoint(), kPlainWall, 1) : nullptr;
  return top != nullptr;
}
