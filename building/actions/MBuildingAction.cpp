/*
 * Carries out the shared last part of every edit: telling the modeler, the building's status and
 * the host, then redrawing. A subclass changes the building first and then calls the base method,
 * whose Undo and Redo send the same notification as Do. For drag tools, Track wraps each phase,
 * and two flags remember whether an update bracket and helper marks are open, so that CloseFrame
 * can undo exactly those after an exception.
 */
#include "building/actions/MBuildingAction.h"

#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/I3DShPrimitive.h"

namespace {

constexpr int32 kActionNameList = 157;

TMCCountedPtr<BuildingPrim> BuildingOf(BuildingModeler* modeler) {
  TMCCountedPtr<BuildingPrim> building;
  if (modeler) modeler->GetBuildingPrimitive(&building);
  return building;
}

}  // namespace

// The status is marked stale before the host is told, so code that asks for it during
// PrimitiveChanged does not find the old summary still marked valid. A null building skips just
// that step.
void NotifyModelerChange(BuildingModeler* modeler, BuildingPrim* building, uint8 notify, uint8 invalidateStatus) {
  if (!modeler) return;
  modeler->ClearCacheFlags(false);
  modeler->PostToSelectionChannel(0);
  if (invalidateStatus && building) building->GetData().fStatusValid = 0;
  if (notify && modeler->GetHostPrimitive()) modeler->GetHostPrimitive()->PrimitiveChanged();
}

// ---- ModelerAction ----

ModelerAction::ModelerAction(BuildingModeler* modeler) : fModeler(modeler), fBuilding(BuildingOf(modeler)) {}

ModelerAction::~ModelerAction() = default;

MCResult ModelerAction::Do() {
  try {
    if (!CanUndo()) return MC_S_OK;
    NotifyModelerChange(fModeler, fBuilding, fNotify, fInvalidateStatus);
    if (fModeler && fModeler->HasWindow() && fModeler->IsRoomActive()) fModeler->ImmediateUpdate(fNotify, 1);
  } catch (...) {
    // The exception ends here and the method still answers MC_S_OK, so the result does not tell a
    // caller that the notification failed.
    HandleCurrentException("ModelerAction::Do");
  }
  return MC_S_OK;
}

MCResult ModelerAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  // The qualified call is essential: a plain Do() would dispatch to the subclass and perform the
  // edit again right after it was undone.
  ModelerAction::Do();
  return MC_S_OK;
}

MCResult ModelerAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  ModelerAction::Do();
  return MC_S_OK;
}

MCResult ModelerAction::NameFromList(TMCString& name, int32 index) {
  const ResourceContext context;
  context.LoadString(name, kActionNameList, index);
  return MC_S_OK;
}

// ---- ModelerMouseAction ----

ModelerMouseAction::ModelerMouseAction(BuildingModeler* modeler, BuildingPanePart* pane)
    : fModeler(modeler), fBuilding(BuildingOf(modeler)), fPane(pane) {}

ModelerMouseAction::~ModelerMouseAction() = default;

MCResult ModelerMouseAction::Do() {
  try {
    if (!CanUndo()) return MC_S_OK;
    NotifyModelerChange(fModeler, fBuilding, fNotify, fInvalidateStatus);
    if (fModeler) fModeler->ImmediateUpdate(fNotify, 1);
  } catch (...) {
    CloseFrame();
    HandleCurrentException("ModelerMouseAction::Do");
  }
  return MC_S_OK;
}

MCResult ModelerMouseAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  ModelerMouseAction::Do();
  return MC_S_OK;
}

MCResult ModelerMouseAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  ModelerMouseAction::Do();
  return MC_S_OK;
}

// Subclasses put their work in TrackPhase, since this method is final. The catch closes the frame
// before it logs, so a drag that fails midway leaves no bracket waiting for a release.
MCResult ModelerMouseAction::Track(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous,
                                   TMCPoint& current, uint8 moved, IShMouseAction** next) {
  try {
    return TrackPhase(context, phase, first, previous, current, moved, next);
  } catch (...) {
    CloseFrame();
    HandleCurrentException(TrackContext());
    return MC_E_FAIL;
  }
}

MCResult ModelerMouseAction::TrackPhase(IMCGraphicContext*, int16, TMCPoint&, TMCPoint&, TMCPoint&, uint8,
                                        IShMouseAction**) {
  return MC_S_OK;
}

void ModelerMouseAction::BeginUpdate() {
  if (!fModeler) return;
  fModeler->BeginImmediateUpdate();
  // Set after the call, so a bracket that failed to open is not closed later by EndUpdate.
  fUpdateOpen = true;
}

// Leaves the status and the host primitive alone; during a drag only the panes and the selection
// channel follow, and the rest waits for Do.
void ModelerMouseAction::PostDragUpdate() {
  if (!fModeler) return;
  fModeler->ClearCacheFlags(false);
  fModeler->PostToSelectionChannel(0);
  fModeler->PostImmediateUpdate(1, 1);
}

void ModelerMouseAction::EndUpdate() {
  if (!fUpdateOpen) return;
  // Cleared before the call: if EndImmediateUpdate throws, CloseFrame calls EndUpdate again and
  // must not end the same bracket twice.
  fUpdateOpen = false;
  if (fModeler) fModeler->EndImmediateUpdate();
}

void ModelerMouseAction::MarkSelectionHelper() {
  if (!fBuilding) return;
  fBuilding->SetSelectionHelper(1, kAllLevels);
  fHelperMarked = true;
}

void ModelerMouseAction::ClearSelectionHelper() {
  if (!fHelperMarked) return;
  // Cleared first for the same reason as the bracket flag, which also makes a second call do
  // nothing.
  fHelperMarked = false;
  if (fBuilding) fBuilding->SetSelectionHelper(0, kAllLevels);
}

void ModelerMouseAction::CloseFrame() {
  // Each step on its own: a second failure must not keep the other from running.
  try {
    ClearSelectionHelper();
  } catch (...) {
    HandleCurrentException("ModelerMouseAction::CloseFrame");
  }
  try {
    EndUpdate();
  } catch (...) {
    HandleCurrentException("ModelerMouseAction::CloseFrame");
  }
}
