#pragma once
// What a building pane hands the host to draw: the modeler's mesh renderables, which
// take their meshes from the display cache (facets, overlay segments or overlay points,
// of the active level in plan form or of all levels in 3D form), and the level grid
// shown while a level tool hovers a level.

#include "host/TMCCountedPtr.h"
#include "host/sdk/TCountedRenderable.h"

class BuildingModeler;
class BuildingPrim;

// Set on the flat facet renderables and the level grid.
inline constexpr TRenderableFlags kFlatRenderableFlag = 0x40000000;

class BuildingMeshRenderable final : public TCountedRenderable {
 public:
  // A new renderable of `type` into `out` (what it held released).
  static void Create(BuildingMeshRenderable** out, BuildingModeler* modeler, EType type);
  ~BuildingMeshRenderable() override;

  MCResult GetFMesh(float lod, FacetMesh** mesh) override;
  TSegmentMesh* GetSegmentMesh() override;
  TPointMesh* GetPointMesh() override;
  MCResult GetBoundingBox(TBBox3D& box) override;
  uint32 GetUVSpaceCount() override;

  // Facets without shading.
  void SetFlat(bool flat) { fFlat = flat ? 1 : 0; }
  // The active level in plan form, else all levels in 3D form.
  void SetPlan(bool plan) { fPlan = plan ? 1 : 0; }
  bool IsFlat() const { return fFlat != 0; }
  bool IsPlan() const { return fPlan != 0; }
  // Lets go of the modeler and the building: the host may keep the renderable after the
  // modeler is gone, and then it hands out nothing.
  void Detach();

 private:
  BuildingMeshRenderable(BuildingModeler* modeler, EType type);

  TMCCountedPtr<BuildingModeler> fModeler;
  TMCCountedPtr<BuildingPrim> fBuilding;
  uint8 fFlat = 0;
  uint8 fPlan = 0;
};

class LevelGridRenderable final : public TCountedRenderable {
 public:
  static void Create(LevelGridRenderable** out, BuildingModeler* modeler, float height);
  ~LevelGridRenderable() override;

  TSegmentMesh* GetSegmentMesh() override;
  MCResult GetBoundingBox(TBBox3D& box) override;

  void SetHeight(float height) { fHeight = height; }
  float GetHeight() const { return fHeight; }
  void Detach() { fModeler = nullptr; }

 private:
  LevelGridRenderable(BuildingModeler* modeler, float height);

  TMCCountedPtr<BuildingModeler> fModeler;
  float fHeight = 0;
};

// The box of the display cache's 3D overlay of all levels, validated first.
void GetCachedBoundingBox(BuildingModeler* modeler, TBBox3D& box);
