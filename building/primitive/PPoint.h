#pragma once
// A point of a level's plan where walls end. It keeps its walls in counter-clockwise
// order, computes the corners where neighbouring wall faces meet (the walls' mitred
// ends) and, where three or more walls meet, the column that fills the gap between
// their ends.

#include "building/elements/PGeometry.h"
#include "building/primitive/PCommonPoint.h"
#include "host/FacetMesh.h"

class Level;
class Wall;

// Flag bits of plan points besides the common ones.
inline constexpr uint32 kWallsOrderedFlag = 0x10000;
// Helper point of the wall being drawn: coincidence searches skip it.
inline constexpr uint32 kDrawHelperFlag = 0x20000;
// Merged into another point, waiting to be deleted.
inline constexpr uint32 kMergedFlag = 0x40000;
inline constexpr uint32 kColumnValidFlag = 0x80000;
// The modeler's snapped mark.
inline constexpr uint32 kPointSnappedFlag = 0x10;
// Never stored: the modeler's marks and what is rebuilt after reading.
inline constexpr uint32 kPointTransientFlags =
    kTransientFlags | kPointSnappedFlag | kWallsOrderedFlag | kDrawHelperFlag | kMergedFlag | kColumnValidFlag;

class VPoint : public CommonPoint {
 public:
  // Releases what `*out` held; the new point joins `level`'s plan (and `wall`'s end
  // when a wall is given). Throws 0x80010002 when it cannot be made.
  static void CreatePoint(VPoint** out, BuildingPrimData* data, Level* level, const TVector2& position, Wall* wall);
  // Deletes the point's walls and takes the point out of its plan.
  void DeletePoint();
  // Drops the counted links to the walls and the level, as the plan's teardown does for
  // every element.
  void ReleaseLinks();
  // A point at the same place on `level`, with no wall.
  void Clone(VPoint** out, Level* level);

  // A wall starts or ends here from now on.
  void AddWallReference(Wall* wall);
  void RemoveWallReference(Wall* wall);

  Level* GetLevel() const { return fLevel; }
  void SetLevel(Level* level) { fLevel = level; }
  int32 GetWriteIndex() const { return fWriteIndex; }
  void SetWriteIndex(int32 index) { fWriteIndex = index; }
  // Where the plan last filed the point in its list; the plan checks it before use.
  uint32 GetPlanSlot() const { return fPlanSlot; }
  void SetPlanSlot(uint32 slot) { fPlanSlot = slot; }

  TVector3 Get3DPos() const;
  int32 GetLevelIndex() const;

  uint32 GetWallCount() const { return fWalls.GetElemCount(); }
  // The walls as they are kept, perhaps not yet ordered: for a walk that reads them
  // ahead of asking for one.
  const TMCCountedPtrArray<Wall>& GetUnorderedWalls() const { return fWalls; }
  // The walls in counter-clockwise order.
  Wall* GetWallAt(uint32 index);
  void OrderWalls();
  // The wall joining this point and `other`, or null.
  Wall* GetWall(VPoint* other);
  // -1 when `wall` does not end here.
  int32 GetWallIndex(Wall* wall);
  // The next wall counter-clockwise from `wall`, and the previous one.
  Wall* GetLeftWall(Wall* wall);
  Wall* GetRightWall(Wall* wall);

  // The corners on the left and right face of `wall` here; false, corner untouched,
  // when the wall does not end here.
  bool GetLeftPos(TVector2& corner, Wall* wall);
  bool GetRightPos(TVector2& corner, Wall* wall);
  // Where `a`'s left face meets `b`'s right face.
  void GetIntersection(TVector2& corner, Wall* a, Wall* b);

  void GetSurroundingPoints(TMCClassArray<TVector2>& positions) override;
  void GetSurroundingPoints(TMCCountedPtrArray<CommonPoint>& points) override;

  // Merges a coinciding point into this one or splits the wall this point lies on;
  // answers 1 when it did either.
  uint8 CheckConsistency(uint8 deleteMerged);
  void Merge(VPoint* other, uint8 deleteMerged);

  // With `moved` the walls are sorted again at the next query.
  void InvalidateTessellation(uint8 moved) override;
  void ValidateTessellation();
  // Cuts the column under the level's roofs, raised first to the highest roof top when
  // the point stands under a roof and one of its walls rises into the roofs.
  void CutGeometry(const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax);
  // The column; false, `out` untouched, when the point has none.
  bool GetPointFacetMesh(FacetMesh** out, uint32 lod, int32 flags);
  const TMCClassArray<Vertex>& GetColumnVertices() const { return fColumnVertices; }
  const TMCClassArray<Triangle>& GetColumnTriangles() const { return fColumnTriangles; }

  void SetSelection(uint8 select) override;
  void SetExtendedSelection();
  void DeselectIfPossible();
  bool SetMarquee(const TMCArray<Plane>& planes, int32 mode);
  void InvertSelection();
  void HidePoint();
  void SetWallFlag(uint32 mask);
  void ClearWallFlag(uint32 mask);

 private:
  // The level's mesh follows every change but the column's rebuild and the wall sort.
  void FlagsChanged(uint32 before) override;
  VPoint(BuildingPrimData* data, Level* level, const TVector2& position);

  // The wall's direction leaving this point and its half thickness.
  void GetWallFrame(Wall* wall, TVector2& direction, float& half) const;
  void BuildColumn(float bottom, float top, const TMCClassArray<TVector2>& corners);
  void BuildPolygon(const TVector3& normal, float z, const TMCClassArray<TVector2>& corners);
  void SortWallsIfNeeded();

  TMCCountedPtrArray<Wall> fWalls;
  TMCCountedPtr<Level> fLevel;
  int32 fWriteIndex = 0;
  uint32 fPlanSlot = 0;
  TMCClassArray<Triangle> fColumnTriangles;
  TMCClassArray<Vertex> fColumnVertices;
  int32 fColumnDomain = 1;
};
