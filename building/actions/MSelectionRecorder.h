#pragma once
// The undo state of the commands that change only which elements are selected or hidden:
// the selected and hidden bits of every level and of every element inside it, in one
// fixed traversal order per level. Exchanging them with the live bits serves as Undo and
// as Redo alike.
//
// Traversal of a level: its plan points; each wall, directly followed by its objects,
// each object by its hole-outline points; each room likewise; each roof, followed by the
// eave and spine point of every zone section, then the points of its four profile lists.

#include "building/actions/MLevelSelection.h"

class BuildingPrim;

class SelectionRecorder {
 public:
  // One record per level of the building, hidden levels included. Asks the host to
  // prepare its menus again, since their enabling follows the selection.
  static void SaveSelection(BuildingPrim* building, TMCClassArray<LevelSelection>& records);
  // Exchanges the recorded bits with the live ones: the bits are written as they were
  // recorded (an element's own selection rules are not run, so nothing spreads to its
  // neighbours), then the extended selection and the summary are rebuilt. A record that
  // no longer matches its level's elements is applied as far as both go.
  void SwapSelection(BuildingPrim* building);

  void SaveSelection(BuildingPrim* building) { SaveSelection(building, fRecords); }
  const TMCClassArray<LevelSelection>& GetRecords() const { return fRecords; }

 private:
  TMCClassArray<LevelSelection> fRecords;
};
