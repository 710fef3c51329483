#pragma once
// What the modeling room draws of one building, kept between redraws: four facet meshes
// (the active level or all levels, smooth or flat), the plan and 3D overlays, the
// building's box and the dimension labels. The owner clears the validity flags when the
// building or its selection changes; the cache rebuilds only what is then asked for, and
// after a change of the selection alone repaints a facet mesh instead of rebuilding it.

#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PDimension.h"
#include "host/FacetMesh.h"
#include "host/TBBox.h"
#include "host/TMCCountedPtr.h"

class BuildingCache {
 public:
  BuildingCache() = default;
  BuildingCache(const BuildingCache&) = delete;
  BuildingCache& operator=(const BuildingCache&) = delete;
  virtual ~BuildingCache();

  // Another building clears every flag; the same one keeps them.
  void SetPrimitive(BuildingPrim* building);
  // Drops the facet meshes and empties the overlay meshes and the box; no flag changes.
  void ClearCacheData();
  // The first request after the cache was invalidated empties it.
  void ValidateCache();
  // Fills the plan overlay (objects after the level lines and points) and the labels of
  // the selected levels, once per invalidation.
  void Validate2DData(int32 selector);
  void Validate3DData(int32 selector);
  // The requested mesh, built once and repainted when its colours are stale; null without
  // a building. The cache keeps its reference; the int is not used.
  FacetMesh* GetFacetMesh(uint8 activeLevel, int32 unused);
  FacetMesh* GetFlatFacetMesh(uint8 activeLevel, int32 unused);

  // ---- what the owner clears when something changed ----
  void InvalidateCache() { fCacheValid = 0; }
  void Invalidate2DData() { f2DValid = 0; }
  void Invalidate3DData() { f3DValid = 0; }
  // The colours of both meshes (smooth and flat) of one level choice.
  void InvalidateColors(uint8 activeLevel);

  // Written by the owner from the host's preferences.
  void SetPreferences(uint32 preferences) { fPreferences = preferences; }
  void SetLengthUnit(int32 units) { fLengthUnit = units; }
  uint32 GetPreferences() const { return fPreferences; }
  int32 GetLengthUnit() const { return fLengthUnit; }

  BuildingPrim* GetPrimitive() const { return fBuilding; }
  bool IsCacheValid() const { return fCacheValid != 0; }
  bool Is2DDataValid() const { return f2DValid != 0; }
  bool Is3DDataValid() const { return f3DValid != 0; }
  bool AreColorsValid(uint8 activeLevel, bool flat) const { return fColorsValid[SlotOf(activeLevel, flat)] != 0; }
  const TSegmentMesh& GetPlanSegments() const { return fPlanSegments; }
  const TPointMesh& GetPlanPoints() const { return fPlanPoints; }
  const TSegmentMesh& Get3DSegments() const { return f3DSegments; }
  const TPointMesh& Get3DPoints() const { return f3DPoints; }
  const TBBox3D& GetBox() const { return fBox; }
  const Quotation& GetDimensions() const { return fDimensions; }
  // The overlays as the host's renderable interface hands them out (the host only reads).
  TSegmentMesh& GetPlanSegments() { return fPlanSegments; }
  TPointMesh& GetPlanPoints() { return fPlanPoints; }
  TSegmentMesh& Get3DSegments() { return f3DSegments; }
  TPointMesh& Get3DPoints() { return f3DPoints; }

 private:
  enum ESlot : int32 {
    kFlatActiveLevel = 0,  // facet-mesh flags 12
    kFlatAllLevels = 1,    // 4
    kActiveLevel = 2,      // 8
    kAllLevels = 3,        // 0
    kSlotCount = 4,
  };
  static ESlot SlotOf(uint8 activeLevel, bool flat);
  FacetMesh* GetSlotMesh(ESlot slot, int32 flags);

  TMCCountedPtr<BuildingPrim> fBuilding;
  uint8 fCacheValid = 0;
  uint8 f2DValid = 0;
  uint8 f3DValid = 0;
  // One flag a mesh: a shared flag would leave the other mesh of a level choice with the
  // colours of an older selection once the first had been repainted.
  uint8 fColorsValid[kSlotCount] = {};
  uint32 fPreferences = 0;
  int32 fLengthUnit = 0;
  TMCCountedPtr<FacetMesh> fMeshes[kSlotCount];
  TSegmentMesh fPlanSegments;
  TSegmentMesh f3DSegments;
  TPointMesh fPlanPoints;
  TPointMesh f3DPoints;
  TBBox3D fBox;
  Quotation fDimensions;
};

// Appends `from` to `to`: its vertices, per-vertex values and colours, and its segments
// shifted by the vertex count `to` had (shifted in `from` itself too).
void AddSegmentMesh(TSegmentMesh& to, TSegmentMesh& from);
// Appends `from` to `to`: positions, colours, indices shifted by the index count of `to`
// (in `from` too), and the host values, each mesh's missing entries first taking its first
// entry, or 33554431 when it has none.
void AddPointMesh(TPointMesh& to, TPointMesh& from);

// The host value of a level point that has none of its own, and of an object point.
inline constexpr uint32 kLevelPointValue = 33554431;   // 0x1FFFFFF
inline constexpr uint32 kObjectPointValue = 15728622;  // 0xEFFFEE
