#include "building/actions/ScaleHolePointMouseAction.h"

#include "building/actions/DragTransforms.h"
#include "building/elements/PSubObject.h"
#include "building/primitive/POutlinePoint.h"

ScaleHolePointMouseAction::ScaleHolePointMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                     const Picking& picking)
    : HolePointMouseAction(modeler, pane, picking, 4) {}

void ScaleHolePointMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                       const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new ScaleHolePointMouseAction(modeler, pane, picking);
}

void ScaleHolePointMouseAction::PrepareMove(OutlinePoint* point, SubObject* object) {
  fCentre = object->GetSelectionBox().GetCenter();
  fReference = ClampScaleReference(fCentre - point->GetPosition());
}

void ScaleHolePointMouseAction::TrackMove(const TVector3& drag, uint8, uint8 freeMove, uint8) {
  const TVector2 v = fCentre - fFrame.Coordinates(drag);
  TVector2 factors(v.x / fReference.x, v.y / fReference.y);
  CheckScaleValue(factors, v, freeMove);
  fBuilding->ScaleObj(factors, kAllLevels);
}
