// The pane side of dragging a tool from the toolbar: the drop area under the mouse.

#include "building/modeler/BuildingDropArea.h"
#include "building/modeler/DraggableTools.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/IShDragAndDropUtilities.h"
#include "host/sdk/HostServices.h"

MCResult BuildingPanePart::GetDropArea(const TMCPoint& point, IMFDropCandidate*, uint32, IMFDropArea** out) {
  if (!out) return MC_E_INVALIDARG;
  try {
    // Clearing the slot before anything can throw means a failed call leaves the caller with null
    // and not with an earlier area.
    FillCountedSlot<IMFDropArea>(reinterpret_cast<void**>(out), nullptr);
    TMCCountedPtr<IMFDropArea> area;
    if (!gDragAndDropUtilities || gDragAndDropUtilities->MakeDropArea(&area, kDropAreaKind, fHostPart) != MC_S_OK)
      MC_THROW(MC_E_CANNOTCREATE);
    TMCCountedPtr<IMCUnknown> own;
    // The new area is asked for by class id, which yields the plug-in's own drop object, so that
    // SetTarget can give it the modeler and this pane.
    if (!area || area->QueryInterface(CLSID_BuildingDropArea, own.AsSlot()) != MC_S_OK || !own)
      MC_THROW(MC_E_CANNOTCREATE);
    BuildingDropArea::FromUnknown(own)->SetTarget(fModeler, this);
    // The area goes out only once its target is set.
    FillCountedSlot(reinterpret_cast<void**>(out), area.get());
    UpdateCursor(point);
    return MC_S_OK;
  } catch (...) {
    return HandleCurrentExceptionAsError("BuildingPanePart::GetDropArea");
  }
}
