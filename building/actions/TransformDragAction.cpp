/*
 * Routes the phases of a drag to the hooks of its subclass around a recorded start. The start is
 * saved before the press hook runs, and the carried objects' places are noted before the release
 * hook, so each hook finds the record ready. Undo and redo make the same swap, so the two must
 * alternate.
 */
#include "building/actions/TransformDragAction.h"

#include "building/primitive/PBuildingPrim.h"

TransformDragAction::TransformDragAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking)
    : ModelerMouseAction(modeler, pane), fPicking(picking) {
  fNotify = 1;
}

MCResult TransformDragAction::TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first,
                                         TMCPoint& previous, TMCPoint& current, uint8 moved,
                                         IShMouseAction** next) {
  if (phase == kTrackPress) {
    fRecorder.Save(fBuilding.get());
    PressPhase();
  } else if (phase == kTrackMove && moved) {
    // CanUndo answers from this mark; dragging back to the start does not clear it.
    fMoved = 1;
    MovePhase(current);
  } else if (phase == kTrackRelease) {
    fRecorder.NotePlaces(fBuilding.get());
    ReleasePhase();
  }
  return ModelerMouseAction::TrackPhase(context, phase, first, previous, current, moved, next);
}

MCResult TransformDragAction::Undo() {
  if (CanUndo()) {
    fRecorder.Swap(fBuilding.get());
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Undo();
}

MCResult TransformDragAction::Redo() {
  if (CanUndo()) {
    fRecorder.Swap(fBuilding.get());
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Redo();
}
