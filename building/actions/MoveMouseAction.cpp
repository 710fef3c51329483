/*
 * Runs a mouse drag of the selection as one undoable action. TrackPhase sends press, move and
 * release to their own handlers and then passes the same call on to the base class. The press
 * hands the picked element to fDrag and opens the update bracket, moves feed fDrag a pick ray, and
 * the release ends the drag and closes the bracket. Undo and redo work through the same fDrag.
 */
#include "building/actions/MoveMouseAction.h"

#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

MoveMouseAction::MoveMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking)
    : ModelerMouseAction(modeler, pane), fPicking(picking) {
  fNotify = 1;
}

void MoveMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                             const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new MoveMouseAction(modeler, pane, picking);
}

MCResult MoveMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, 3);
  return MC_S_OK;
}

MCResult MoveMouseAction::TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous,
                                     TMCPoint& current, uint8 moved, IShMouseAction** next) {
  if (phase == kTrackPress)
    PressPhase();
  else if (phase == kTrackMove && moved)
    MovePhase(current);
  else if (phase == kTrackRelease)
    ReleasePhase();
  return ModelerMouseAction::TrackPhase(context, phase, first, previous, current, moved, next);
}

void MoveMouseAction::PressPhase() {
  // The modeler's own lines belong to a wall chain, which a move does not continue.
  fModeler->GetSnappingLines().ArrayFree();
  // Without a pane that has a 3D editor host, the camera type falls back to 0 and the press still
  // goes through.
  const int32 camera = fPane && fPane->Get3DEditorHostPanePart() ? fPane->GetCameraType() : 0;
  fDrag.Press(fBuilding.get(), fPicking.GetType(), fPicking.GetElement(), fPicking.GetPosition(), camera);
  MarkSelectionHelper();
  BeginUpdate();
}

void MoveMouseAction::MovePhase(const TMCPoint& current) {
  // Set ahead of the exits below, so even a move that finds no pick ray makes the action undoable.
  fMoved = 1;
  I3DEditorHostPanePart* hostPane = fPane ? fPane->Get3DEditorHostPanePart() : nullptr;
  if (!hostPane) return;
  TVector3 origin;
  TVector3 direction;
  if (hostPane->GetPickRay(current, origin, direction) != MC_S_OK) return;
  const uint8 freeMove = gActionManager ? gActionManager->FreeMoveModifier() : 0;
  const uint8 directionSnap = gActionManager ? gActionManager->DirectionSnapModifier() : 0;
  if (!fDrag.MoveAlong(fBuilding.get(), origin, direction, freeMove, directionSnap)) return;
  PostDragUpdate();
}

void MoveMouseAction::ReleasePhase() {
  fDrag.Release(fBuilding.get());
  ClearSelectionHelper();
  fModeler->ClearCacheFlags(false);
  fModeler->PostToSelectionChannel(0);
  // The bracket opened in PressPhase closes last, after the drag has ended and the selection
  // channel has been told.
  EndUpdate();
}

MCResult MoveMouseAction::Undo() {
  // Undo and Redo make the same call, so both rest on Swap exchanging the two states.
  if (CanUndo()) fDrag.Swap(fBuilding.get());
  return ModelerMouseAction::Undo();
}

MCResult MoveMouseAction::Redo() {
  if (CanUndo()) fDrag.Swap(fBuilding.get());
  return ModelerMouseAction::Redo();
}
