// What a building pane answers about its view: camera, level, picking filter, the
// selection's place, the zoom onto it and the scene the pane shows.

#include "building/primitive/PPoint.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/I3DShInstance.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/I3DShScene.h"
#include "host/interfaces/I3DShShader.h"
#include "host/interfaces/I3DShUtilities.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

// The returned pointer holds its own reference, and is null without a modeler or a building, so
// callers test it.
TMCCountedPtr<BuildingPrim> BuildingOf(BuildingModeler* modeler) {
  TMCCountedPtr<BuildingPrim> building;
  if (modeler) modeler->GetBuildingPrimitive(&building);
  return building;
}

// The box of the selection; without a building it is the origin.
TBBox3D SelectionBox(BuildingModeler* modeler) {
  TBBox3D box;
  box.fMin = box.fMax = TVector3(0, 0, 0);
  if (TMCCountedPtr<BuildingPrim> building = BuildingOf(modeler)) building->GetBoundingBox(box, 0, 1);
  return box;
}

}  // namespace

int32 BuildingPanePart::GetCameraType() { return fHostPane ? fHostPane->GetCameraType() : kCameraPerspective; }

// Only the top and bottom cameras use the plan form. Without a host pane the answer is false, in
// line with the perspective camera that GetCameraType then reports.
bool BuildingPanePart::UsePlanMesh() {
  if (!fHostPane) return false;
  const int32 camera = fHostPane->GetCameraType();
  return camera == kCameraTop || camera == kCameraBottom;
}

int32 BuildingPanePart::GetInLevel() {
  TMCCountedPtr<BuildingPrim> building = BuildingOf(fModeler);
  if (!building) return kAllLevels;
  // The order sets the priority. A plan view works on the active level even when all levels are
  // shown; in other views a point helper's level comes before the show-all setting.
  if (UsePlanMesh()) return building->GetActiveLevel();
  // fModeler needs no null test here, because a building can only have been found through it.
  if (VPoint* helper = fModeler->GetPointHelper()) return helper->GetLevelIndex();
  return building->GetShowAllLevels() ? kAllLevels : building->GetActiveLevel();
}

int32 BuildingPanePart::GetPickingFilter() {
  int32 filter = UsePlanMesh() ? kPlanPickingFilter : k3DPickingFilter;
  if (!fHostPane) return filter;
  TMCCountedPtr<I3DShDisplayObject> display;
  fHostPane->GetDisplayObject(&display);
  // Display modes below the first facet mode take away the filter bits outside
  // kNoFacetPickingMask. With no host pane or no display object, the filter chosen by the camera
  // stays whole.
  if (display && display->GetDisplayMode() < kFirstFacetDisplayMode) filter &= kNoFacetPickingMask;
  return filter;
}

MCResult BuildingPanePart::GetCameraToolsStatus(TCameraToolsStatus& status, uint8& flag) {
  // Every camera type other than perspective counts as orthographic here. A pane without a host
  // reports perspective and so gets status 1 and flag 1.
  const bool orthographic = GetCameraType() != kCameraPerspective;
  status = orthographic ? 3 : 1;
  flag = orthographic ? 0 : 1;
  return flag;
}

MCResult BuildingPanePart::GetLocationOfSelectionInGlobal(TVector3& location) {
  location = SelectionBox(fModeler).GetCenter();
  return MC_S_OK;
}

void BuildingPanePart::ZoomToSelection() {
  if (!fHostPane) return;
  const TBBox3D box = SelectionBox(fModeler);
  // The host pane projects scene positions, so the corners go to the screen directly.
  TMCRect rect{1, 1, 0, 0};
  // Each bit of the counter picks the minimum or maximum of one axis. Corner 5 is binary 101, so
  // it takes the maximum x, the minimum y and the maximum z.
  for (int corner = 0; corner < 8; ++corner) {
    const TVector3 p((corner & 1) ? box.fMax.x : box.fMin.x, (corner & 2) ? box.fMax.y : box.fMin.y,
                     (corner & 4) ? box.fMax.z : box.fMin.z);
    TMCPoint screen;
    float depth = 0;
    // A corner that cannot be projected is left out, and the rectangle is built from the others.
    if (fHostPane->Project(p, screen, depth) != MC_S_OK) continue;
    // The rectangle starts with left 1 and right 0, which marks it as unset. The first projected
    // corner replaces it whole, so the starting numbers never mix into the result; after that left
    // is at most right and later corners only widen it.
    if (rect.left > rect.right) {
      rect = {screen.x, screen.y, screen.x, screen.y};
      continue;
    }
    rect.left = std::min(rect.left, screen.x);
    rect.top = std::min(rect.top, screen.y);
    rect.right = std::max(rect.right, screen.x);
    rect.bottom = std::max(rect.bottom, screen.y);
  }
  fHostPane->ZoomToRect(rect);
}

MCResult BuildingPanePart::GetCurrentScene(I3DShScene** scene, uint8 wanted) {
  // When no scene is wanted this is a success, and the caller's slot is not touched.
  if (!wanted) return MC_S_OK;
  try {
    IMCUnknown* primitive = fModeler ? fModeler->GetHostPrimitive() : nullptr;
    TMCCountedPtr<I3DShObject> object;
    if (!primitive || primitive->QueryInterface(IID_I3DShObject, object.AsSlot()) != MC_S_OK || !object)
      throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
    TMCCountedPtrArray<I3DShShader> shaders;
    TMCCountedPtr<I3DShInstance> first;
    // The shaders come from the first instance alone. An object without instances still gets a
    // scene, built with an empty shader list.
    if (object->GetInstanceCount() > 0) object->GetInstance(0, &first);
    if (first) {
      const uint32 count = first->GetMasterShaderCount();
      for (uint32 i = 0; i < count; ++i) {
        TMCCountedPtr<I3DShShader> shader;
        // A shader that cannot be fetched is skipped and not stored as null, so the list may be
        // shorter than count.
        if (first->GetMasterShader(i, &shader) == MC_S_OK && shader) shaders.AddElem(shader);
      }
    }
    if (!gShell3DUtilities) throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
    return gShell3DUtilities->BuildPaneScene(scene, object, shaders);
  } catch (...) {
    // The codes thrown above do not reach the caller: each exception ends here and becomes
    // MC_E_FAIL.
    HandleCurrentException("BuildingPanePart::GetCurrentScene");
    return MC_E_FAIL;
  }
}
