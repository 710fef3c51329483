/*
 * Carries the common course of an object drag, leaving the single step to the derived Move. The
 * press saves the positions and opens the update bracket, moves and the release count only while
 * it is open, and the release closes it. Undo and redo swap the saved positions with the present
 * ones. The derived Move must set fMoved, since nothing here does and undo depends on it.
 */
#include "building/actions/ObjectMouseAction.h"

#include "building/elements/PSubObject.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/I3DEditorHostPanePart.h"

ObjectFrame FrameOf(SubObject* object) {
  ObjectFrame frame;
  object->GetBase(frame.fOrigin, frame.fU, frame.fV, frame.fN);
  return frame;
}

ObjectMouseAction::ObjectMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                                     uint8 recorderMode, int16 nameIndex)
    : ModelerMouseAction(modeler, pane), fRecorder(recorderMode), fPicking(picking), fNameIndex(nameIndex) {
  fNotify = 1;
}

MCResult ObjectMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, fNameIndex);
  return MC_S_OK;
}

MCResult ObjectMouseAction::TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first,
                                       TMCPoint& previous, TMCPoint& current, uint8 moved, IShMouseAction** next) {
  if (phase == kTrackPress)
    Press();
  else if (phase == kTrackMove && moved && IsUpdateOpen())
    Move(first, current);
  else if (phase == kTrackRelease && IsUpdateOpen()) {
    // Steps may have carried objects to other walls or rooms, so their places are noted again for
    // a later swap; the recorded start positions stay untouched.
    fRecorder.NotePlaces(fBuilding);
    EndUpdate();
  }
  return ModelerMouseAction::TrackPhase(context, phase, first, previous, current, moved, next);
}

void ObjectMouseAction::Press() {
  // Must come before any step, because every reset and the first undo go back to this record.
  fRecorder.SavePosition(fBuilding);
  fPress = fPicking.GetPosition();
  BeginUpdate();
}

bool ObjectMouseAction::PickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) const {
  I3DEditorHostPanePart* hostPane = fPane ? fPane->Get3DEditorHostPanePart() : nullptr;
  return hostPane && hostPane->GetPickRay(point, origin, direction) == MC_S_OK;
}

void ObjectMouseAction::FinishStep() {
  fBuilding->InvalidateExtendedSelection(kAllLevels);
  PostDragUpdate();
}

MCResult ObjectMouseAction::Undo() {
  // Without a move the swap is skipped, but the base class still gets its call.
  if (CanUndo()) {
    fRecorder.SwapPosition(fBuilding);
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Undo();
}

MCResult ObjectMouseAction::Redo() {
  if (CanUndo()) {
    fRecorder.SwapPosition(fBuilding);
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Redo();
}
