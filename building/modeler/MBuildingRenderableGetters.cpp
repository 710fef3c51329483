// The modeler's side of pane drawing: its eight mesh renderables and the level grid, and
// the overlay meshes they hand out from the display cache.

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingRenderable.h"
#include "building/modeler/MLevelGrid.h"
#include "building/modeler/MPaneDrawPrefs.h"

namespace {

// The renderables in the order the modeler keeps them.
enum ERenderableSlot : int32 {
  // The slots alternate between 2D and 3D. CreateRenderables relies on this order for both the
  // type table and the even-slot test, so a new slot must keep all three in step.
  k2DFlatFacets = 0,
  k3DFlatFacets,
  k2DFacets,
  k3DFacets,
  k2DSegments,
  k3DSegments,
  k2DPoints,
  k3DPoints,
};

}  // namespace

// Each renderable takes a counted reference to this modeler while the modeler holds the
// renderable, so the two keep each other alive until ReleaseRenderables breaks the cycle.
void BuildingModeler::CreateRenderables() {
  static const I3DShRenderable::EType kTypes[kModelerRenderableCount] = {
      I3DShRenderable::kFacets,   I3DShRenderable::kFacets,   I3DShRenderable::kFacets, I3DShRenderable::kFacets,
      I3DShRenderable::kSegments, I3DShRenderable::kSegments, I3DShRenderable::kPoints, I3DShRenderable::kPoints};
  for (int32 i = 0; i < kModelerRenderableCount; ++i) {
    // The slot number chooses both type and form: slot 5, k3DSegments, gets kSegments, and as 5 %
    // 2 is 1 it shows all levels in 3D.
    BuildingMeshRenderable::Create(&fRenderables[i], this, kTypes[i]);
    // The even slots show the active level in plan form.
    fRenderables[i]->SetPlan(i % 2 == 0);
  }
  for (const int32 flat : {k2DFlatFacets, k3DFlatFacets}) {
    // Flatness is set twice: SetFlat changes which facet mesh is requested from the modeler, while
    // the flag is kept in the renderable's base class.
    fRenderables[flat]->SetFlat(true);
    fRenderables[flat]->SetRenderableFlags(kFlatRenderableFlag);
  }
  // The height of 0 is only a start value; MakeGridLevelRenderable sets the real one before
  // handing the grid out.
  LevelGridRenderable::Create(&fLevelGrid, this, 0);
}

void BuildingModeler::ReleaseRenderables() {
  // The host's display objects may still hold them; detached, they keep the modeler no
  // longer alive through the panes that hold them.
  for (TMCCountedPtr<BuildingMeshRenderable>& renderable : fRenderables) {
    // Detaching comes first, since the renderable can no longer be reached from here once the slot
    // is cleared. Each Detach gives up a reference to this modeler, so the caller must hold one of
    // its own during the call.
    if (renderable) renderable->Detach();
    renderable = nullptr;
  }
  if (fLevelGrid) fLevelGrid->Detach();
  fLevelGrid = nullptr;
}

// The result is true even for a null renderable, as after ReleaseRenderables, and the entry then
// carries null.
bool BuildingModeler::HandOut(I3DShRenderable* renderable, TRenderableAndTfm& entry) {
  entry.fRenderable = renderable;
  entry.fHasTransform = 0;
  return true;
}

bool BuildingModeler::Get2DFlatFacetRenderable(TRenderableAndTfm& entry) { return HandOut(fRenderables[k2DFlatFacets], entry); }
bool BuildingModeler::Get3DFlatFacetRenderable(TRenderableAndTfm& entry) { return HandOut(fRenderables[k3DFlatFacets], entry); }
bool BuildingModeler::Get2DFacetRenderable(TRenderableAndTfm& entry) { return HandOut(fRenderables[k2DFacets], entry); }
bool BuildingModeler::Get3DFacetRenderable(TRenderableAndTfm& entry) { return HandOut(fRenderables[k3DFacets], entry); }
bool BuildingModeler::Get2DSegmentRenderable(TRenderableAndTfm& entry) { return HandOut(fRenderables[k2DSegments], entry); }
bool BuildingModeler::Get3DSegmentRenderable(TRenderableAndTfm& entry) { return HandOut(fRenderables[k3DSegments], entry); }
bool BuildingModeler::Get2DPointRenderable(TRenderableAndTfm& entry) { return HandOut(fRenderables[k2DPoints], entry); }
bool BuildingModeler::Get3DPointRenderable(TRenderableAndTfm& entry) { return HandOut(fRenderables[k3DPoints], entry); }

bool BuildingModeler::MakeGridLevelRenderable(TRenderableAndTfm& entry, float height) {
  // One grid serves all requests. If it is handed out at height 0 and then at 3, the first entry
  // draws at 3 as well.
  if (fLevelGrid) fLevelGrid->SetHeight(height);
  return HandOut(fLevelGrid, entry);
}

// The pointer leads into the modeler's own cache, so the caller must not free it. Only the form
// asked for is validated: the active level for a plan, all levels for 3D.
TSegmentMesh* BuildingModeler::GetCurrentSegmentMesh(uint8 plan) {
  fCache.ValidateCache();
  if (plan) {
    fCache.Validate2DData(GetActiveLevel());
    return const_cast<TSegmentMesh*>(&fCache.GetPlanSegments());
  }
  fCache.Validate3DData(kAllLevels);
  return const_cast<TSegmentMesh*>(&fCache.Get3DSegments());
}

TPointMesh* BuildingModeler::GetCurrentPointMesh(uint8 plan) {
  fCache.ValidateCache();
  // Points follow the same path as segments: the plan data must be validated for the active level
  // before its points are taken.
  if (plan) {
    fCache.Validate2DData(GetActiveLevel());
    return const_cast<TPointMesh*>(&fCache.GetPlanPoints());
  }
  fCache.Validate3DData(kAllLevels);
  return const_cast<TPointMesh*>(&fCache.Get3DPoints());
}

TSegmentMesh* BuildingModeler::GetLevelGridSegmentMesh(float height) {
  // The one member mesh is refilled on each call, so a pointer returned earlier shows the new
  // outline too. The colour is read again each time.
  FillLevelGridMesh(fLevelGridMesh, fBuilding, height, ReadPaneDrawPrefs(this).fLevelGridColor);
  return &fLevelGridMesh;
}
