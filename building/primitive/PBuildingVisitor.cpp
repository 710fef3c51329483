/*
 * Applies a visitor's operations to the levels a selector names, level by level, and within each
 * to walls, then rooms, then roofs. Both public walks run through one routine and differ only in
 * the flag test that admits an element. That test is made just before each call, so flags changed
 * by earlier calls count.
 */
#include "building/primitive/PBuildingVisitor.h"

#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"

namespace {

// Each kind's count is taken before its walk: elements added by the visitor are not
// visited, and a replacement put into a visited slot is not visited again.
template <typename T, typename F>
void WalkList(const TMCCountedPtrArray<T>& list, F&& visit) {
  const uint32 count = list.GetElemCount();
  // The list's size is read again at each step, so a visitor that shortens the list does not send
  // the walk past its end.
  for (uint32 i = 0; i < count && i < list.GetElemCount(); ++i) {
    // The counted pointer keeps the element alive through the call even if the visitor takes it
    // out of the list.
    const TMCCountedPtr<T> element(list[i]);
    visit(element.get());
  }
}

}  // namespace

void BuildingVisitor::TraverseSelection(BuildingPrim* building, int32 selector) { Walk(building, selector, true); }

void BuildingVisitor::TraverseVisible(BuildingPrim* building, int32 selector) { Walk(building, selector, false); }

void BuildingVisitor::Walk(BuildingPrim* building, int32 selector, bool selectionOnly) {
  int32 first = 0;
  int32 end = 0;
  if (!building || !building->GetLevelRange(selector, first, end)) return;
  const auto want = [&](const CommonBase* element) {
    // The selection walk looks at the selected bit alone, so a selected element is visited even
    // when hidden.
    const uint32 bits = element->GetFlags() & (kSelectedFlag | kHiddenFlag);
    return selectionOnly ? (bits & kSelectedFlag) != 0 : (bits & kHiddenFlag) == 0;
  };
  for (int32 i = first; i < end && i < static_cast<int32>(building->GetLevelCount()); ++i) {
    const TMCCountedPtr<Level> level(building->GetLevel(static_cast<uint32>(i)));
    if (level->HasFlag(kHiddenFlag)) continue;
    if (!selectionOnly || level->HasFlag(kSelectedFlag)) Traverse(level.get());
    Plan& plan = level->GetPlan();
    const auto visitWalls = [&](Wall* wall) {
      if (want(wall)) Traverse(wall);
    };
    const auto visitRooms = [&](Room* room) {
      if (want(room)) Traverse(room);
    };
    const auto visitRoofs = [&](Roof* roof) {
      if (want(roof)) Traverse(roof);
    };
    WalkList(plan.GetWalls(), visitWalls);
    WalkList(plan.GetRooms(), visitRooms);
    WalkList(plan.GetRoofs(), visitRoofs);
  }
}
