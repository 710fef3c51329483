#pragma once
// The positions of the selected points and the centres of the selected room objects, which
// a command or drag tool that only moves things keeps for its undo instead of a snapshot
// of the building. Undo and redo are the same swap of the record with the live values.
//
// The record matches the elements by the walk of BuildingPrim::SetSelectionPos and
// SetSelectionObjPos: the levels in order, hidden ones left out; on each, the selected
// plan points, then each roof's selected zone points (eave before spine, section by
// section) and its selected profile points list by list, and, for the centres, each
// room's selected objects. A swap is meaningful only while the building has the elements
// and the selection it had when the record was made. Besides its centre each room object
// keeps its outline, which the swap puts back exactly: a rotation turns the outline, and a
// centre put back moves its points by a rounded offset.

#include "host/TMCArray.h"
#include "host/TVector.h"

class BuildingPrim;

class PositionRecorder {
 public:
  // Replaces the record by the building's current positions and centres.
  void SavePosition(BuildingPrim* building);
  // Exchanges the record with the live positions and centres; entries past the end of
  // either list leave their elements alone.
  void SwapPosition(BuildingPrim* building);

  const TMCClassArray<TVector2>& GetPositions() const { return fPositions; }
  const TMCClassArray<TVector2>& GetCentres() const { return fCentres; }

 private:
  TMCClassArray<TVector2> fPositions;
  TMCClassArray<TVector2> fCentres;
  TMCClassArray<TMCClassArray<TVector2>> fOutlines;
};
