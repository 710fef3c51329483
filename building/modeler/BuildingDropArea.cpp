#include "building/modeler/BuildingDropArea.h"

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/DraggableTools.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MMouseDown.h"
#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "host/sdk/HostServices.h"

namespace {

// The tool id a candidate carries: its data of flavour 0 read into an int32, 0 when it
// writes nothing.
int32 ReadDroppedTool(IMFDropCandidate* candidate, uint32 dragDropType) {
  int32 tool = 0;
  if (candidate) candidate->GetData(0, dragDropType, &tool);
  return tool;
}

}  // namespace

BuildingDropArea* BuildingDropArea::FromUnknown(IMCUnknown* unknown) {
  return static_cast<BuildingDropArea*>(static_cast<TBasicUnknown*>(unknown));
}

void* BuildingDropArea::GetInterface(const MCGUID& riid) {
  if (riid == CLSID_BuildingDropArea) return static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(this));
  return TBasicDropArea::GetInterface(riid);
}

void BuildingDropArea::SetTarget(BuildingModeler* modeler, BuildingPanePart* pane) {
  fModeler = modeler;
  fPane = pane;
}

int32 BuildingDropArea::ReceiveDrop(IMFDropCandidate* candidate, uint32&, uint32 dragDropType, const TMCPoint& point) {
  try {
    const int32 tool = ReadDroppedTool(candidate, dragDropType);
    // Another tool, or none, must not become current: the person would be left with a
    // tool they never chose.
    if (!IsDraggableTool(tool) || !fModeler || !fPane) return 0;
    if (gMenuUtilities) gMenuUtilities->SetCurrentTool(tool, 1);
    if (IsDraggableLevelTool(tool)) return MouseDown::InsertLevelTool(fModeler, point, fPane, tool);
    return MouseDown::InsertObjectTool(fModeler, point, fPane, tool);
  } catch (...) {
    HandleCurrentException("BuildingDropArea::ReceiveDrop");
  }
  return 0;
}
