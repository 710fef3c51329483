#include "building/actions/ScaleProfileMouseAction.h"

#include "building/actions/DragPlane.h"
#include "building/actions/DragTransforms.h"
#include "building/actions/TransformDragSteps.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

ScaleProfileMouseAction::ScaleProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                 const Picking& picking)
    : ModelerMouseAction(modeler, pane), fPicking(picking) {
  fNotify = 1;
}

void ScaleProfileMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                     const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new ScaleProfileMouseAction(modeler, pane, picking);
}

MCResult ScaleProfileMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, 4);
  return MC_S_OK;
}

MCResult ScaleProfileMouseAction::TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first,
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

void ScaleProfileMouseAction::PressPhase() {
  fRecorder.Save(fBuilding.get());
  fPress = fPicking.GetPosition();
  GetOIJ(dynamic_cast<ProfilePoint*>(fPicking.GetElement()), fPress, fO, fI, fJ);
  fReference = ClampScaleReference(ProfileVectorToOrigin(fO, fJ, fPress));
  fCentre = TVector2(0, 0);
  BeginUpdate();
}

void ScaleProfileMouseAction::MovePhase(const TMCPoint& current) {
  fMoved = 1;
  const uint8 free = gActionManager ? gActionManager->FreeMoveModifier() : 0;
  const uint8 direction = gActionManager ? gActionManager->DirectionSnapModifier() : 0;
  TVector3 at;
  if (!PaneDragPoint(fPane.get(), current, fI, fPress, at)) return;
  const TVector2 v = ProfileVectorToOrigin(fO, fJ, at);
  TVector2 factors(v.x / fReference.x, v.y / fReference.y);
  CheckScaleValue(factors, v, free);
  ScaleDragStep(fBuilding.get(), fRecorder, factors, fCentre, direction ? kScaleAboutSpinePoints : kScaleAboutCentre);
  PostDragUpdate();
}

MCResult ScaleProfileMouseAction::Undo() {
  if (CanUndo()) {
    fRecorder.Swap(fBuilding.get());
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Undo();
}

MCResult ScaleProfileMouseAction::Redo() {
  if (CanUndo()) {
    fRecorder.Swap(fBuilding.get());
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Redo();
}
