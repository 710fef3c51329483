#pragma once
// The arcs of the selected walls, kept by the tool that bends walls for its undo; undo
// and redo are the same swap of the record with the walls' live arcs.

#include "building/actions/WallCurve.h"
#include "host/TMCArray.h"

class BuildingPrim;

class WallCurveRecorder {
 public:
  // Appends a record for every selected wall, hidden walls and levels left out.
  void SaveWallCurve(BuildingPrim* building);
  // Exchanges each record with the arc of the wall it names; a record that names no
  // wall any more is left as it is.
  void SwapWallCurve(BuildingPrim* building);

  const TMCClassArray<WallCurve>& GetCurves() const { return fCurves; }

 private:
  TMCClassArray<WallCurve> fCurves;
};
