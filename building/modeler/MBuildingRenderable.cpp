/*
 * Answers the host's requests for geometry by passing them on to the modeler, so no mesh is stored
 * here. A mesh renderable adds its flat and plan settings to the request, and the level grid adds
 * its height. Both take their bounding box from the display cache through one shared function.
 * Detach cuts the link to the modeler, after which mesh requests yield null.
 */
#include "building/modeler/MBuildingRenderable.h"

#include "building/modeler/BuildingModeler.h"
#include "building/primitive/PBuildingCache.h"
#include "building/primitive/PBuildingPrim.h"

void GetCachedBoundingBox(BuildingModeler* modeler, TBBox3D& box) {
  if (!modeler) return;
  BuildingCache& cache = modeler->GetDisplayCache();
  // The cache is validated as a whole, then its 3D data, and only then is the box read; read
  // earlier, it could be out of date. Without a modeler the caller's box keeps its value.
  cache.ValidateCache();
  cache.Validate3DData(kAllLevels);
  box = cache.GetBox();
}

BuildingMeshRenderable::BuildingMeshRenderable(BuildingModeler* modeler, EType type)
    : TCountedRenderable(type), fModeler(modeler) {
  // The building is fetched once and held with its own reference, which is why Detach has to drop
  // it as well as the modeler.
  if (modeler) modeler->GetBuildingPrimitive(&fBuilding);
}

BuildingMeshRenderable::~BuildingMeshRenderable() = default;

void BuildingMeshRenderable::Detach() {
  fModeler = nullptr;
  fBuilding = nullptr;
}

void BuildingMeshRenderable::Create(BuildingMeshRenderable** out, BuildingModeler* modeler, EType type) {
  TMCCountedCreateHelper<BuildingMeshRenderable> helper(out);
  helper = new BuildingMeshRenderable(modeler, type);
}

MCResult BuildingMeshRenderable::GetFMesh(float, FacetMesh** mesh) {
  if (!mesh) return MC_E_INVALIDARG;
  if (!fModeler) {
    // The slot may come in holding a mesh, whose reference is released before the slot is cleared.
    // A detached renderable reports success with no mesh.
    if (*mesh) (*mesh)->Release();
    *mesh = nullptr;
    return MC_S_OK;
  }
  fModeler->GetCurrentFacetMesh(mesh, fFlat ? 0 : 1, fPlan);
  return MC_S_OK;
}

TSegmentMesh* BuildingMeshRenderable::GetSegmentMesh() {
  return fModeler ? fModeler->GetCurrentSegmentMesh(fPlan) : nullptr;
}

TPointMesh* BuildingMeshRenderable::GetPointMesh() { return fModeler ? fModeler->GetCurrentPointMesh(fPlan) : nullptr; }

MCResult BuildingMeshRenderable::GetBoundingBox(TBBox3D& box) {
  GetCachedBoundingBox(fModeler, box);
  return MC_S_OK;
}

uint32 BuildingMeshRenderable::GetUVSpaceCount() { return fBuilding ? fBuilding->GetUVSpaceCount() : 0; }

LevelGridRenderable::LevelGridRenderable(BuildingModeler* modeler, float height)
    : TCountedRenderable(kSegments), fModeler(modeler), fHeight(height) {
  SetRenderableFlags(kFlatRenderableFlag);
}

LevelGridRenderable::~LevelGridRenderable() = default;

void LevelGridRenderable::Create(LevelGridRenderable** out, BuildingModeler* modeler, float height) {
  TMCCountedCreateHelper<LevelGridRenderable> helper(out);
  helper = new LevelGridRenderable(modeler, height);
}

TSegmentMesh* LevelGridRenderable::GetSegmentMesh() {
  // The outline is requested anew with the current fHeight each time, so a SetHeight call shows at
  // the next request.
  return fModeler ? fModeler->GetLevelGridSegmentMesh(fHeight) : nullptr;
}

MCResult LevelGridRenderable::GetBoundingBox(TBBox3D& box) {
  GetCachedBoundingBox(fModeler, box);
  return MC_S_OK;
}
