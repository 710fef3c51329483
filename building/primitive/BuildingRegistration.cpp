// The building plug-in's side of the plug-in protocol: its hooks and its factory.

#include "building/modeler/AssembleRoomPart.h"
#include "building/modeler/BuildingDropArea.h"
#include "building/modeler/BuildingDropCandidate.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/ResourceContext.h"
#include "host/sdk/HostServices.h"
#include "host/sdk/PluginHooks.h"

void Extension3DInit(IMCUnknown*) {}

void Extension3DCleanup() {}

TBasicUnknown* MakeCOMObject(const MCGUID& classId) {
  if (gIsRenderingNode) {
    // A render-only process renders scenes but cannot run the building's modeler, so no
    // component of this plug-in is made there.
    const ResourceContext context;
    TMCString255 message;
    context.LoadString(message, 159, 6);
    if (gPartUtilities) gPartUtilities->ShowMessage(message);
    return nullptr;
  }
  if (classId == CLSID_BuildingPrim || classId == CLSID_HousePrim) return new BuildingPrim();
  if (classId == CLSID_BuildingModeler) return new BuildingModeler();
  if (classId == CLSID_BuildingPanePart) return new BuildingPanePart();
  if (classId == CLSID_BuildingDropArea) return new BuildingDropArea();
  if (classId == CLSID_BuildingDropCandidate) return new BuildingDropCandidate();
  if (classId == CLSID_AssembleRoomPart) return new AssembleRoomPart();
  return nullptr;
}
