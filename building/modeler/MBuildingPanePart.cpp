/*
 * Connects a host 3D pane to the modeler: the host sets the pane, then input events and redraw
 * requests pass through here. Presses go to the host part first and then to the modeler, while
 * moves and keys go straight to the modeler. The host pane, host part and modeler may each be
 * null, and the handlers then skip the work that needs them. Presses, menu commands and the end of
 * a hover catch exceptions and log them, so that these do not reach the host.
 */
#include "building/modeler/MBuildingPanePart.h"

#include "building/modeler/BuildingModeler.h"
#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

BuildingPanePart::BuildingPanePart() = default;

BuildingPanePart::~BuildingPanePart() = default;

BuildingPanePart* BuildingPanePart::FromUnknown(IMCUnknown* unknown) {
  // Reverses the cast in GetInterface step by step, so it is valid only for an unknown obtained by
  // querying for CLSID_BuildingPanePart.
  return static_cast<BuildingPanePart*>(static_cast<TBasicUnknown*>(unknown));
}

void* BuildingPanePart::GetInterface(const MCGUID& riid) {
  // The pane itself, as the unknown that FromUnknown turns back into it.
  if (riid == CLSID_BuildingPanePart) return static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(this));
  if (riid == IID_IEx3DEditorHostPanePart) return static_cast<IEx3DEditorHostPanePart*>(this);
  return TBasicPart::GetInterface(riid);
}

void BuildingPanePart::SetModeler(BuildingModeler* modeler) { fModeler = modeler; }

MCResult BuildingPanePart::Set3DEditorHostPanePart(I3DEditorHostPanePart* pane) {
  fHostPane = pane;
  // The host part is another interface of the same pane, so both are replaced or cleared together.
  if (pane)
    pane->QueryInterface(IID_IMFPart, fHostPart.AsSlot());
  else
    fHostPart = nullptr;
  return MC_S_OK;
}

MCResult BuildingPanePart::InvalidateRender(uint8 all, uint8 second) {
  if (fHostPane) fHostPane->InvalidateRender(all, second);
  // Only a full invalidation also redraws the host part.
  if (all && fHostPart) fHostPart->Redraw();
  return MC_S_OK;
}

MCResult BuildingPanePart::SetShown(uint8 shown) {
  if (!fHostPane) return MC_S_OK;
  TMCCountedPtr<I3DShDisplayObject> display;
  fHostPane->GetDisplayObject(&display);
  if (!display) return MC_S_OK;
  display->ShowDisplay(shown ? 1 : 0);
  // A pane being hidden needs no new rendering.
  if (shown) fHostPane->InvalidateRender(1, 0);
  return MC_S_OK;
}

MCResult BuildingPanePart::BaseWindowBecameVisible(uint8 shown) { return SetShown(shown); }

uint32 BuildingPanePart::SelfMouseDown(const TMCPoint& point, const TMCPlatformEvent& event) {
  try {
    const uint32 host = fHostPart ? fHostPart->HostMouseDown(point, event) : 0;
    // A press the host consumed never reaches the modeler; otherwise the host's answer stands
    // unless the modeler takes the press.
    if (host & kMouseDownConsumed) return host;
    if (fModeler && fModeler->MouseDownFromPane(this, point, event)) return kMouseDownHandled;
    return host;
  } catch (...) {
    HandleCurrentException("BuildingPanePart::SelfMouseDown");
    // A press that failed midway still counts as handled.
    return kMouseDownHandled;
  }
}

MCResult BuildingPanePart::SelfMouseMoved(const TMCPoint& point, const TMCModifiers& modifiers) {
  if (fModeler) fModeler->MouseMovedFromPane(this, point, modifiers);
  return 1;
}

MCResult BuildingPanePart::SelfMouseEntering(const TMCPoint& point) {
  UpdateCursor(point);
  return MC_S_OK;
}

MCResult BuildingPanePart::SelfMouseStillInside(const TMCPoint& point) {
  UpdateCursor(point);
  return MC_S_OK;
}

MCResult BuildingPanePart::SelfMouseLeaving() {
  // Forgetting the cursor makes the next UpdateCursor see a change and set it again when the mouse
  // returns.
  fCursorId = kNoCursor;
  try {
    EndHover();
  } catch (...) {
    HandleCurrentException("BuildingPanePart::SelfMouseLeaving");
  }
  return MC_S_OK;
}

uint8 BuildingPanePart::SelfKeyDown(const TMCPlatformEvent& event) {
  return fModeler && fModeler->KeyDownFromPane(this, event) ? 1 : 0;
}

MCResult BuildingPanePart::SelfPrepareMenus() {
  if (gMenuUtilities) gMenuUtilities->EnableCommand(kZoomToSelectionCommand, 1);
  return MC_S_OK;
}

int32 BuildingPanePart::SelfMenuAction(int32 command) {
  if (command != kZoomToSelectionCommand) return 0;
  try {
    ZoomToSelection();
  } catch (...) {
    HandleCurrentException("BuildingPanePart::SelfMenuAction");
  }
  // The command was ours, so it is answered as done even when the zoom threw.
  return 1;
}

MCResult BuildingPanePart::SelfPrepareToDestroy() {
  fHostPart = nullptr;
  fHostPane = nullptr;
  // The highlight goes with the pane; nothing is redrawn for it any more.
  ReleaseHover();
  // Released after the hover and before the base class's own teardown, which runs last.
  fModeler = nullptr;
  return TBasicPart::SelfPrepareToDestroy();
}

MCResult BuildingPanePart::SelfRenderPickDraw() { return MC_E_NOTIMPL; }

MCResult BuildingPanePart::GetHitLocationInGlobal(const TMCPoint&, TVector3&) { return MC_S_OK; }
