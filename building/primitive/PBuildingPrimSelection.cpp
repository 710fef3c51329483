// The selection half of the building's editing facade: each operation runs one plan
// operation over the levels of a selector and keeps the extended selection, the box and
// the status consistent.

#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

// Deleted points may have extended the selection on neighbouring levels, so the extended selection
// is dropped for the selector and then rebuilt across the building.
void BuildingPrim::DeleteSelection(int32 selector) {
  ForEachLevel(selector, false, [](Level* level) { level->GetPlan().DeleteSelection(); });
  InvalidateExtendedSelection(selector);
  BuildExtendedSelection();
}

// Also drops the bounding box and the status, so a caller that changed a level needs no separate
// calls for these.
void BuildingPrim::InvalidateExtendedSelection(int32 selector) {
  ForEachLevel(selector, true, [](Level* level) { level->GetPlan().InvalidateExtendedSelection(); });
  InvalidateBoundingBox();
  fData.fStatusValid = 0;
}

// Takes no selector, since a selection reaches across levels: selected points extend it to the
// levels one index down and up, selected roof points to their own level. With 4 visible levels and
// points selected only on level 1, levels 0 and 2 get their walls and rooms added, while 1 and 3
// are restored.
void BuildingPrim::BuildExtendedSelection() {
  const int32 count = static_cast<int32>(fLevels.GetElemCount());
  TMCArray<uint8> listed;
  listed.SetElemCount(static_cast<std::size_t>(count));
  for (int32 i = 0; i < count; ++i) listed[i] = 0;
  for (int32 i = 0; i < count; ++i) {
    Level* level = fLevels[i];
    // A hidden level passes nothing on to its neighbours, and the second loop leaves its own
    // extended selection as it is.
    if (level->HasFlag(kHiddenFlag)) continue;
    if (level->GetPlan().HasPointSelection()) {
      if (i > 0) listed[i - 1] = 1;
      if (i + 1 < count) listed[i + 1] = 1;
    }
    if (level->GetPlan().CheckRoofPointSelection()) listed[i] = 1;
  }
  // This needs a pass of its own because level i can still be marked by level i + 1, after its own
  // turn in the first loop.
  for (int32 i = 0; i < count; ++i) {
    Level* level = fLevels[i];
    if (level->HasFlag(kHiddenFlag)) continue;
    if (listed[i])
      level->GetPlan().AddWallsAndRoomsToExtendedSelection();
    else
      level->GetPlan().RestoreWallsAndRoomsExtendedSelection();
  }
}

void BuildingPrim::InvertSelection(int32 selector) {
  ForEachLevel(selector, false, [](Level* level) { level->GetPlan().InvertSelection(); });
  fData.fStatusValid = 0;
}

// The rebuild waits until the visited levels are done, as points selected on one level count for
// its neighbours.
void BuildingPrim::SelectByName(const TMCString& name, uint8 select, int32 selector) {
  ForEachLevel(selector, false, [&](Level* level) { level->GetPlan().SelectByName(name, select); });
  BuildExtendedSelection();
  fData.fStatusValid = 0;
}

void BuildingPrim::SelectByDomain(int32 domain, uint8 select, int32 selector) {
  ForEachLevel(selector, false, [&](Level* level) { level->GetPlan().SelectByDomain(domain, select); });
  BuildExtendedSelection();
  fData.fStatusValid = 0;
}

// With box at 0 the bounding box is left as it is; otherwise this does the same as
// InvalidateExtendedSelection.
void BuildingPrim::InvalidateSelection(uint8 box, int32 selector) {
  ForEachLevel(selector, true, [](Level* level) { level->GetPlan().InvalidateExtendedSelection(); });
  if (box) InvalidateBoundingBox();
  fData.fStatusValid = 0;
}

void BuildingPrim::InvalidateAll(int32 selector) {
  ForEachLevel(selector, true, [](Level* level) { level->GetPlan().InvalidateAll(); });
  InvalidateBoundingBox();
}

void BuildingPrim::CheckExtendedSelection(int32 selector) {
  ForEachLevel(selector, true, [](Level* level) { level->GetPlan().CheckExtendedSelection(); });
}

void BuildingPrim::SetSelectionHelper(uint8 on, int32 selector) {
  ForEachLevel(selector, true, [on](Level* level) { level->GetPlan().SetSelectionHelper(on); });
}

void BuildingPrim::CheckSelectionConsistency(int32 selector) {
  ForEachLevel(selector, true, [](Level* level) { level->GetPlan().CheckSelectionConsistency(); });
}

void BuildingPrim::InitMarqueeSelection(int32 selector) {
  ForEachLevel(selector, true, [](Level* level) { level->GetPlan().InitMarqueeSelection(); });
}

void BuildingPrim::SetMarquee(const TMCArray<Plane>& planes, int32 mode, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) { level->GetPlan().SetMarquee(planes, mode); });
  BuildExtendedSelection();
  fData.fStatusValid = 0;
}

void BuildingPrim::ClearPointFlag(uint32 mask, int32 selector) {
  ForEachLevel(selector, false, [mask](Level* level) { level->GetPlan().ClearPointFlag(mask); });
}

void BuildingPrim::ClearWallFlag(uint32 mask, int32 selector) {
  ForEachLevel(selector, false, [mask](Level* level) { level->GetPlan().ClearWallFlag(mask); });
}

namespace {

// Only the selected flag is tested, so a hidden element can be returned. The pointer is borrowed
// from the list; null means that nothing in it is selected.
template <typename T>
T* FirstSelected(const TMCCountedPtrArray<T>& list) {
  for (T* element : list)
    if (element->HasFlag(kSelectedFlag)) return element;
  return nullptr;
}

}  // namespace

// The callback has no way to stop ForEachLevel, so the test of found keeps a later level from
// replacing the first hit. The visiting order of ForEachLevel decides which wall counts as first.
Wall* BuildingPrim::GetFirstSelectedWall(int32 selector) {
  Wall* found = nullptr;
  ForEachLevel(selector, false, [&found](Level* level) {
    if (!found) found = FirstSelected(level->GetPlan().GetWalls());
  });
  return found;
}

Room* BuildingPrim::GetFirstSelectedRoom(int32 selector) {
  Room* found = nullptr;
  ForEachLevel(selector, false, [&found](Level* level) {
    if (!found) found = FirstSelected(level->GetPlan().GetRooms());
  });
  return found;
}

Roof* BuildingPrim::GetFirstSelectedRoof(int32 selector) {
  Roof* found = nullptr;
  ForEachLevel(selector, false, [&found](Level* level) {
    if (!found) found = FirstSelected(level->GetPlan().GetRoofs());
  });
  return found;
}

void BuildingPrim::SetWallChainEnd(VPoint* point) { fWallChainEnd = point; }

// As with the getters of selected elements, the first visited level that has a helper point wins,
// and null means that none has.
VPoint* BuildingPrim::GetPointHelper(int32 selector) {
  VPoint* found = nullptr;
  ForEachLevel(selector, false, [&found](Level* level) {
    if (!found) found = level->GetPlan().GetPointHelper();
  });
  return found;
}
