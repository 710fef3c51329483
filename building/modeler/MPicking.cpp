/*
 * Finds the building element under a pane point. The pane supplies a ray through the point, two
 * pixel boxes around it become bounding planes, and the building searches along that ray. Picking
 * wraps the search and keeps its type, element and position together.
 */
#include "building/modeler/MPicking.h"

#include "building/elements/PGeometry.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/FatRay.h"
#include "host/interfaces/I3DEditorHostPanePart.h"

int32 PickAtPanePoint(BuildingPrim* building, I3DEditorHostPanePart* pane, const TMCPoint& point, int32 filter,
                      int32 level, bool plan, TMCCountedPtr<CommonBase>& element, TVector3& position) {
  if (!building || !pane) return kPickedNothing;
  FatRay ray;
  if (pane->GetPickRay(point, ray.fOrigin, ray.fDirection) != MC_S_OK) return kPickedNothing;
  const auto box = [&](int32 half, TMCArray<Plane>& planes) {
    MakeRayPlanes(planes, pane, TMCPoint{point.x - half, point.y - half}, TMCPoint{point.x + half, point.y + half},
                  ray.fOrigin, ray.fDirection);
  };
  // For a point at (100, 50) the outer box runs from (96, 46) to (104, 54) and the inner one from
  // (98, 48) to (102, 52).
  box(kPickingOuterHalf, ray.fOuterPlanes);
  box(kPickingInnerHalf, ray.fInnerPlanes);
  return building->Pick(&element, filter, ray, position, level, plan ? 1 : 0);
}

Picking::Picking(BuildingModeler* modeler, BuildingPanePart* pane, const TMCPoint& point, int32 filter) {
  if (!modeler || !pane) return;
  // The counted reference holds the building for the duration of the pick.
  TMCCountedPtr<BuildingPrim> building;
  modeler->GetBuildingPrimitive(&building);
  fType = PickAtPanePoint(building, pane->Get3DEditorHostPanePart(), point, filter, pane->GetInLevel(),
                          pane->UsePlanMesh(), fElement, fPosition);
}

Picking::Picking(int32 type, CommonBase* element, const TVector3& position)
    : fType(type), fElement(element), fPosition(position) {}

Picking::Picking(const Picking& other) : fType(other.fType), fElement(other.fElement) {
  // With nothing picked the copy keeps a default position.
  if (fType != kPickedNothing) fPosition = other.fPosition;
}
