/*
 * Walks from a host primitive to its extension and on to the building, stopping at the first
 * failed or empty answer. The primitive itself is not checked and must not be null.
 */
#include "building/modeler/FindBuilding.h"

#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/I3DShExternalPrimitive.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/InterfaceIds.h"

BuildingPrim* FindBuilding(I3DShPrimitive* primitive) {
  TMCCountedPtr<I3DShExternalPrimitive> external;
  if (primitive->QueryInterface(IID_I3DShExternalPrimitive, external.AsSlot()) != MC_S_OK || !external) return nullptr;
  TMCCountedPtr<IMCUnknown> extension;
  if (external->GetExtension(&extension) != MC_S_OK || !extension) return nullptr;
  TMCCountedPtr<IMCUnknown> building;
  if (extension->QueryInterface(CLSID_BuildingPrim, building.AsSlot()) != MC_S_OK || !building) return nullptr;
  // The counted pointers drop their references on return, so they do not keep the returned
  // building alive.
  return BuildingPrim::FromUnknown(building);
}
