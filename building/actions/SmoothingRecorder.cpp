/*
 * Copies the smoothing bit of each outline point into one byte list per level, and exchanges such
 * lists with the live bits. Points are matched purely by their position in the walk, so saving and
 * swapping share one traversal. The lists fit only a building whose objects and outlines are in
 * the same order as at the save.
 */
#include "building/actions/SmoothingRecorder.h"

#include <algorithm>
#include <utility>

#include "building/actions/MSelectionTraversal.h"
#include "building/primitive/PBuildingPrim.h"

namespace {

// Calls `f` with every inserted object of the level, in the selection recorder's order.
template <typename F>
void ForEachObject(Level* level, F&& f) {
  // Wall objects come first, then room objects; changing this order would move saved bits to other
  // points.
  Plan& plan = level->GetPlan();
  for (Wall* wall : plan.GetWalls())
    for (WallSubObject* object : wall->GetObjects()) f(object);
  for (Room* room : plan.GetRooms())
    for (RoomSubObject* object : room->GetObjects()) f(object);
}

}  // namespace

void SmoothingRecorder::Save(BuildingPrim* building, TMCClassArray<TMCArray<uint8>>& records) {
  const uint32 levels = building->GetLevelCount();
  records.SetElemCount(levels);
  for (uint32 i = 0; i < levels; ++i) {
    TMCArray<uint8>& bits = records[i];
    bits.SetElemCount(0);
    ForEachObject(building->GetLevel(i), [&bits](SubObject* object) {
      for (OutlinePoint* point : object->GetOutline()) bits.AddElem(point->HasFlag(kOutlineSmoothFlag) ? 1 : 0);
    });
  }
}

void SmoothingRecorder::SaveSmoothing(BuildingPrim* building) { Save(building, fLevels); }

void SmoothingRecorder::SwapSmoothing(BuildingPrim* building) {
  TMCClassArray<TMCArray<uint8>> live;
  // The live bits must be copied before the loop below overwrites them.
  Save(building, live);
  const uint32 levels = std::min(fLevels.GetElemCount(), building->GetLevelCount());
  for (uint32 i = 0; i < levels; ++i) {
    const uint8* bit = fLevels[i].begin();
    const uint8* end = fLevels[i].end();
    ForEachObject(building->GetLevel(i), [&bit, end](SubObject* object) {
      bool changed = false;
      for (OutlinePoint* point : object->GetOutline()) {
        // When the record runs out, the remaining points keep their live bits.
        if (bit == end) break;
        const bool smooth = *bit++ != 0;
        // The byte has already been taken here, so skipping an unchanged point does not shift the
        // later ones.
        if (smooth == point->HasFlag(kOutlineSmoothFlag)) continue;
        if (smooth)
          point->SetFlag(kOutlineSmoothFlag);
        else
          point->ClearFlag(kOutlineSmoothFlag);
        changed = true;
      }
      // Objects without a changed bit keep their caches. Recorded 1, 0 against live 0, 0 sets the
      // first point and invalidates the object once.
      if (!changed) return;
      object->Invalidate();
      object->InvalidateTessellation();
    });
  }
  fLevels = std::move(live);
}
