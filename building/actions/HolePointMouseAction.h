#pragma once
// The base of the hole-point tools: under hole edition the selected outline points of
// the objects move, scale or turn in the plane of the picked point's object, followed on
// that plane through the press point (facing the viewer when the plane is seen edge-on).
// A point that belongs to no object starts no drag.

#include "building/actions/ObjectMouseAction.h"

class OutlinePoint;

class HolePointMouseAction : public ObjectMouseAction {
 protected:
  HolePointMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking, int16 nameIndex);

  void Press() override;
  void Move(const TMCPoint& first, const TMCPoint& current) override;
  // One step to `drag`, the drag point on the plane; the points are at their start.
  virtual void TrackMove(const TVector3& drag, uint8 alternate, uint8 freeMove, uint8 direction) = 0;
  // What a variant takes from the picked point and its object at the press.
  virtual void PrepareMove(OutlinePoint* point, SubObject* object);

  TVector2 fPressInPlane;
};
