#pragma once
// The building side of the move tool's drag: what it records at the press, how each
// mouse move puts the selection back at its start and moves it from there by the snapped
// delta, what the release clears, and the swap of undo and redo. The tool adds the pane's
// pick ray and the modeler's updates.
//
// Besides the selection's positions, the drag records the unselected room objects: a
// move carries those whose centre its rooms leave into the room that now holds them, and
// each step, undo and redo must give them back to the room the record names.

#include "building/actions/ObjectPosRecorder.h"
#include "building/actions/PositionRecorder.h"
#include "building/modeler/Line2D.h"
#include "host/TMCArray.h"
#include "host/TMCCountedPtr.h"
#include "host/TVector.h"

class BuildingPrim;
class CommonBase;
class CommonPoint;

class SelectionDrag {
 public:
  // Records the start state, finds the anchor of a press on `element` (picked as
  // `pickedType`) at `press`, marks the selection as being dragged and prepares the
  // anchor's snapping lines; the drag plane suits a pane of `cameraType`.
  void Press(BuildingPrim* building, int32 pickedType, CommonBase* element, const TVector3& press, int32 cameraType);
  // One mouse move along the pick ray (origin, direction): false, with the building as
  // the previous move left it, when the ray runs parallel to the drag plane.
  bool MoveAlong(BuildingPrim* building, const TVector3& origin, const TVector3& direction, uint8 freeMove,
                 uint8 directionSnap);
  // One mouse move by the raw plan delta from the press point.
  void MoveBy(BuildingPrim* building, const TVector2& delta, uint8 freeMove, uint8 directionSnap);
  // Clears the drag's marks: the selection's dragged marks, the anchor's walls' mark
  // (their order made valid first) and the snapped marks.
  void Release(BuildingPrim* building);
  // Undo and redo.
  void Swap(BuildingPrim* building);

  CommonPoint* GetAnchor() const { return fAnchor.get(); }
  const TVector3& GetPlaneNormal() const { return fPlaneNormal; }
  const TVector3& GetPressPoint() const { return fPress; }
  const PositionRecorder& GetPositions() const { return fPositions; }
  const ObjectPosRecorder& GetCarriedObjects() const { return fCarried; }

 private:
  PositionRecorder fPositions;
  ObjectPosRecorder fCarried{1};
  uint8 fReleaseCleanup = 0;
  TVector3 fPlaneNormal{0, 0, 1};
  TVector3 fPress;
  TMCCountedPtr<CommonPoint> fAnchor;
  // The anchor may be a roof or outline point, whose flag word the plan's clearing of the
  // snap marks does not reach: it gets back the bit it had at the press.
  bool fAnchorHadSnapMark = false;
  TMCClassArray<Line2D> fLines;
};
