#pragma once
// What cut, copy, paste, duplicate and cut-and-paste carry: copies of the selected elements.
// The copies belong to no building (neither its record nor its scene), so they stay
// usable after their source building has gone; a paste copies them again for the building
// it goes into. Copying the payload shares the copies.

#include "building/elements/PLevel.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "host/MCTypes.h"
#include "host/TMCArray.h"

class BuildingPrim;
class Roof;

struct ClipboardData {
  ClipboardData() = default;
  // `levelOffset`: a pasted level goes into the level that many above its own index.
  explicit ClipboardData(int32 levelOffset) : fLevelOffset(levelOffset) {}

  bool IsEmpty() const;
  bool HasObjects() const { return !fWallObjects.IsEmpty() || !fRoomObjects.IsEmpty(); }

  // One copy per level of the source (in level order), holding its selected elements, or
  // none.
  TMCCountedPtrArray<Level> fLevels;
  TMCCountedPtrArray<WallSubObject> fWallObjects;
  TMCCountedPtrArray<RoomSubObject> fRoomObjects;
  // The selected profile points of one roof, by list (outside eave, outside ridge,
  // inside eave, inside ridge).
  TMCCountedPtrArray<ProfilePoint> fProfilePoints[4];
  int32 fLevelOffset = 0;
};

// Fills `data` from the building's selection: the selected plan elements and roofs of
// every level, else the selected inserted objects, else the selected profile points of
// the roof of the first one. Whether anything was copied.
bool Copy(ClipboardData& data, BuildingPrim* building);
// Inserts copies of `data`: levels merged into the levels `fLevelOffset` above their own,
// else objects into the first selected wall and room, else profile points into the first
// selected roof or beside the first selected profile point. What arrives is selected.
// Answers 1.
int32 Paste(const ClipboardData& data, BuildingPrim* building);
// The roof of the first selected profile point, levels from the top down, each roof's
// lists in order; `index` is the point's place in its list, `inside` 1 for the inside
// lists, `ridge` 1 for the ridge lists. Null when no profile point is selected.
Roof* GetFirstSelectedRoofPoint(BuildingPrim* building, int32& index, uint8& inside, uint8& ridge);
