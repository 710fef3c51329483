// The level stack of BuildingPrim: insertion, removal, altitudes and the modeler's view.

#include "building/primitive/PBuildingPrim.h"

#include "building/primitive/ExceptionLog.h"

// The range is half open: with three levels the top selector gives 2 to 3. An empty stack fails
// for the named selectors as well, since the top would start at -1 and the bottom would end past
// the count. `first` and `end` are written even on failure, so callers must test the result.
bool BuildingPrim::GetLevelRange(int32 selector, int32& first, int32& end) const {
  const int32 count = static_cast<int32>(fLevels.GetElemCount());
  switch (selector) {
    case kAllLevels:
      first = 0;
      end = count;
      break;
    case kTopLevel:
      first = count - 1;
      end = count;
      break;
    case kBottomLevel:
      first = 0;
      end = 1;
      break;
    default:
      first = selector;
      end = selector + 1;
      break;
  }
  return first >= 0 && first < end && end <= count;
}

// The index is held inside 0 to count, so a position past the top appends. The ground index has to
// be corrected before the altitudes are set, because they are measured from it: inserting at 1
// while the ground is 1 makes the ground 2, still the same level.
void BuildingPrim::AddLevelToArray(Level* level, int32 index) {
  const int32 count = static_cast<int32>(fLevels.GetElemCount());
  if (index == kBottomLevel || (index < 0 && index != kTopLevel)) index = 0;
  if (index == kTopLevel || index > count) index = count;
  // The neighbours are read before the insertion, which shifts the levels from `index` upwards.
  Level* above = index < count ? fLevels[index] : nullptr;
  Level* below = index > 0 ? fLevels[index - 1] : nullptr;
  fLevels.InsertElem(index, level);
  if (below) {
    below->SetAbove(level);
    below->InvalidateTessellation();
  }
  if (above) {
    above->SetBelow(level);
    above->InvalidateTessellation();
  }
  level->SetBelow(below);
  level->SetAbove(above);
  // `count` dates from before the insertion, so it is now the last valid index and the loop
  // includes it.
  for (int32 i = index; i <= count; ++i) fLevels[i]->SetIndex(i);
  if (count == 0)
    fGroundLevel = 0;  // the first level of a stack lies at altitude 0
  else if (index <= fGroundLevel)
    ++fGroundLevel;  // the ground level moves up with its level
  // Every level is restacked from the ground: a level put below others below the ground
  // cannot take its altitude from its own height alone.
  SetAllLevelDistanceToGround();
  BuildExtendedSelection();
  fData.fStatusValid = 0;
  InvalidateBoundingBox();
}

// A count that reaches past the top is cut to the levels that exist. Ground and active level
// follow the same rule: above the removed range they drop by `count`, inside it they pass to the
// level that slides into `first`, or to the one below when the top was removed. Removing levels 1
// and 2 of five turns index 4 into 2 and index 2 into 1.
void BuildingPrim::RemoveLevelFromArray(int32 first, int32 count) {
  const int32 levels = static_cast<int32>(fLevels.GetElemCount());
  if (first < 0 || first >= levels || count <= 0) return;
  if (count > levels - first) count = levels - first;
  // References are released while the array still holds these levels; after RemoveElem the same
  // indices belong to others.
  for (int32 i = first; i < first + count; ++i) fLevels[i]->ReleaseReference();
  fLevels.RemoveElem(first, count);
  const int32 remaining = levels - count;
  if (remaining == 0)
    fGroundLevel = -1;
  else if (fGroundLevel >= first + count)
    fGroundLevel -= count;
  else if (fGroundLevel >= first)
    fGroundLevel = first < remaining ? first : first - 1;
  if (fActiveLevel >= first + count)
    fActiveLevel -= count;
  else if (fActiveLevel >= first)
    fActiveLevel = first < remaining ? first : first - 1;
  // When the last level goes, the active index has just become -1; this brings it back to 0.
  KeepActiveLevelValid();
  for (int32 i = first; i < remaining; ++i) fLevels[i]->SetIndex(i);
  SetAllLevelDistanceToGround();
  BuildExtendedSelection();
  fData.fStatusValid = 0;
  InvalidateBoundingBox();
}

// The upper limit comes first, so an empty stack gives -1 and then 0. Index 0 therefore does not
// prove that a level exists, and readers must still compare it with the count.
void BuildingPrim::KeepActiveLevelValid() {
  const int32 count = static_cast<int32>(fLevels.GetElemCount());
  if (fActiveLevel >= count) fActiveLevel = count - 1;
  if (fActiveLevel < 0) fActiveLevel = 0;
}

// Above the ground, a floor lies at the floor below plus the height of that lower level. Below the
// ground, a level's own height is subtracted from the floor above it. The loops run outward
// because a level's place depends on its neighbour's.
void BuildingPrim::SetAllLevelDistanceToGround() {
  const int32 count = static_cast<int32>(fLevels.GetElemCount());
  if (fGroundLevel < 0 || fGroundLevel >= count) return;
  fLevels[fGroundLevel]->SetDistanceToGround(0);
  // Walking the links stops at the first level that already lies right, which after an
  // insertion or a removal says nothing of the levels beyond it: every level is placed.
  for (int32 i = fGroundLevel + 1; i < count; ++i)
    fLevels[i]->MoveFloorTo(fLevels[i - 1]->GetElevation() + fLevels[i - 1]->GetEffectiveHeight());
  for (int32 i = fGroundLevel - 1; i >= 0; --i)
    fLevels[i]->MoveFloorTo(fLevels[i + 1]->GetElevation() - fLevels[i]->GetEffectiveHeight());
  InvalidateBoundingBox();
}

// The heights are summed afresh instead of reading stored elevations. With heights 90, 100 and 96
// and the ground at index 1, level 2 gives 100 and level 0 gives -90. A range is answered for its
// highest level. An invalid selector gives 0, the same as the ground level.
float BuildingPrim::GetAltitude(int32 selector) const {
  int32 first = 0;
  int32 end = 0;
  const int32 count = static_cast<int32>(fLevels.GetElemCount());
  if (!GetLevelRange(selector, first, end) || fGroundLevel < 0 || fGroundLevel >= count) return 0;
  const int32 target = end - 1;
  float altitude = 0;
  for (int32 i = fGroundLevel; i < target; ++i) altitude += fLevels[i]->GetEffectiveHeight();
  for (int32 i = target; i < fGroundLevel; ++i) altitude -= fLevels[i]->GetEffectiveHeight();
  return altitude;
}

// Mode -3 surrounds the reference level with walls, -2 clones the reference, and other modes leave
// the new level as created. Without a reference, as in an empty stack or for a position past the
// top, both modes do the same as the rest.
bool BuildingPrim::InsertNewLevel(int32 position, uint8 above, int32 mode) {
  TMCCountedPtr<Level> level;
  Level::CreateLevel(&level, this, nullptr, nullptr);
  Level* reference = nullptr;
  if (!fLevels.IsEmpty()) {
    int32 index = position;
    if (position == kAllLevels || position == kTopLevel)
      index = static_cast<int32>(fLevels.GetElemCount()) - 1;
    else if (position == kBottomLevel)
      index = 0;
    if (index < 0) index = 0;
    if (index < static_cast<int32>(fLevels.GetElemCount())) reference = fLevels[index];
  }
  if (mode == -3 && reference && !BuildWallsAround(level, reference)) {
    HandleException(nullptr, TMCString255("BuildingPrim::InsertNewLevel: the walls around the level cannot be made"));
    level->GetPlan().ReleaseLinks();
    return false;
  }
  if (mode == -2 && reference) reference->Clone(&level, this, kCloneNewChildren);
  // Only a real index can be raised by one; the negative selectors go on unchanged for
  // AddLevelToArray to resolve.
  const int32 index = position >= 0 && above ? position + 1 : position;
  try {
    AddLevelToArray(level, index);
    level->SetDefaultName();
  } catch (...) {
    // A level that is half in the stack leaves it again.
    if (fLevels.FindElem(level) >= 0) level->DeleteLevel();
    level->GetPlan().ReleaseLinks();
    throw;
  }
  return true;
}

// Leaving the view of all levels deselects the inactive ones, so later edits do not touch a
// selection on a level that is no longer shown.
void BuildingPrim::ShowAll(uint8 all) {
  if (all == fShowAllLevels) return;
  fShowAllLevels = all;
  if (all) return;
  for (int32 i = 0; i < static_cast<int32>(fLevels.GetElemCount()); ++i)
    if (i != fActiveLevel) fLevels[i]->SetSelection(0);
}

void BuildingPrim::ActiveLevel(int32 index) {
  if (index == fActiveLevel) return;
  if (index == kAllLevels) {
    fShowAllLevels = 1;
    return;
  }
  const int32 count = static_cast<int32>(fLevels.GetElemCount());
  if (index < 0 || index >= count) return;
  // In the single-level view the level being left loses its selection, so this must precede the
  // change of index. With all levels shown, selections are kept across the switch.
  if (!fShowAllLevels && fActiveLevel >= 0 && fActiveLevel < count) fLevels[fActiveLevel]->SetSelection(0);
  fActiveLevel = index;
}

// Unlike ShowAll and ActiveLevel, this sets the view state without touching selections. An active
// index outside the stack leaves the current one in place.
void BuildingPrim::RestoreShownLevels(uint8 all, int32 active) {
  fShowAllLevels = all ? 1 : 0;
  if (active >= 0 && active < static_cast<int32>(fLevels.GetElemCount())) fActiveLevel = active;
}

void BuildingPrim::AssembleRoomShowLevel(int32 index) {
  if (index >= 0 && index < static_cast<int32>(fLevels.GetElemCount())) fData.fRenderedLevel = index;
}

void BuildingPrim::SetSelection(uint8 select) {
  for (Level* level : fLevels)
    if (!level->HasFlag(kHiddenFlag)) level->SetSelection(select);
}

// Hidden levels get the call too, unlike in SetSelection; skipping them would leave their hidden
// state out of reach here.
void BuildingPrim::ShowHide(int32 option) {
  for (Level* level : fLevels) level->ShowHide(option);
}
