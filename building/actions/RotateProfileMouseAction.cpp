#include "building/actions/RotateProfileMouseAction.h"

#include "building/actions/DragPlane.h"
#include "building/actions/DragTransforms.h"
#include "building/actions/TransformDragSteps.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/primitive/ResourceContext.h"

RotateProfileMouseAction::RotateProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                   const Picking& picking)
    : ModelerMouseAction(modeler, pane), fPicking(picking) {
  fNotify = 1;
}

void RotateProfileMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                      const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new RotateProfileMouseAction(modeler, pane, picking);
}

MCResult RotateProfileMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, 5);
  return MC_S_OK;
}

MCResult RotateProfileMouseAction::TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first,
                                              TMCPoint& previous, TMCPoint& current, uint8 moved,
                                              IShMouseAction** next) {
  if (phase == kTrackPress)
    PressPhase();
  else if (phase == kTrackMove && moved)
    MovePhase(current);
  else if (phase == kTrackRelease) {
    fRecorder.NotePlaces(fBuilding.get());
    EndUpdate();
  }
  return ModelerMouseAction::TrackPhase(context, phase, first, previous, current, moved, next);
}

void RotateProfileMouseAction::PressPhase() {
  fRecorder.Save(fBuilding.get());
  fPress = fPicking.GetPosition();
  GetOIJ(dynamic_cast<ProfilePoint*>(fPicking.GetElement()), fPress, fO, fI, fJ);
  fReference = ProfileVectorToOrigin(fO, fJ, fPress);
  BeginUpdate();
}

void RotateProfileMouseAction::MovePhase(const TMCPoint& current) {
  fMoved = 1;
  TVector3 at;
  if (!PaneDragPoint(fPane.get(), current, fI, fPress, at)) return;
  TVector2 rotation;
  const bool turns = RotationBetween(fReference, ProfileVectorToOrigin(fO, fJ, at), rotation);
  RotateDragStep(fBuilding.get(), fRecorder, turns ? &rotation : nullptr, TVector2(0, 0));
  PostDragUpdate();
}

MCResult RotateProfileMouseAction::Undo() {
  if (CanUndo()) {
    fRecorder.Swap(fBuilding.get());
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Undo();
}

MCResult RotateProfileMouseAction::Redo() {
  if (CanUndo()) {
    fRecorder.Swap(fBuilding.get());
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Redo();
}
