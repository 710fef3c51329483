#pragma once
// The centres or outlines of the selected inserted objects with the wall or room that
// carries each, kept by the object tools for their undo and to start each drag step from
// the recorded state. Undo and redo are the same swap.
//
// What is recorded: on the visible levels, the objects of the visible walls, then of the
// visible rooms, each one that is selected, or that has its outline edited (hidden) with
// some outline point selected. An object recorded for its points always keeps its whole
// outline; the others keep their centre (mode 1) or outline (mode 0).
//
// Each record holds its object, so reset and swap put back exactly the objects recorded,
// onto the walls or rooms named by the record's indices, however the drag re-homed them.
// A swap after the building was read anew (a whole-building undo or redo of another
// command) finds each object by the place it was last known to live at.

#include "building/actions/ObjectPos.h"
#include "host/TMCArray.h"

class BuildingPrim;

class ObjectPosRecorder {
 public:
  explicit ObjectPosRecorder(uint8 mode) : fMode(mode) {}

  // Appends the records of the selection.
  void SavePosition(BuildingPrim* building);
  // Appends a centre record for every unselected room object of the visible levels: those
  // a move of the selection can carry into another room (BuildingPrim::CheckExtendedSelection).
  void SaveUnselectedRoomObjects(BuildingPrim* building);
  // Puts every recorded object back as recorded, keeping the records.
  void ResetPosition(BuildingPrim* building);
  // Exchanges the records with the objects' live places.
  void SwapPosition(BuildingPrim* building);
  // Notes where each recorded object lives now: called once the change is complete.
  void NotePlaces(BuildingPrim* building);

  uint8 GetMode() const { return fMode; }
  bool IsEmpty() const { return fWalls.IsEmpty() && fRooms.IsEmpty(); }
  const TMCClassArray<WallObjPos>& GetWallRecords() const { return fWalls; }
  const TMCClassArray<RoomObjPos>& GetRoomRecords() const { return fRooms; }

 private:
  uint8 fMode;
  TMCClassArray<WallObjPos> fWalls;
  TMCClassArray<RoomObjPos> fRooms;
};
