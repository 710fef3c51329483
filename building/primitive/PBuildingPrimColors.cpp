// The repaint of the modeler's meshes by selection state.

#include "building/elements/PFacetColor.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

// One element's share of a mesh: its leading `count` triangles over its vertices.
struct FacetRun {
  EFacetOwner fOwner;
  uint32 fFlags;
  const TMCClassArray<Triangle>* fTriangles;
  const TMCClassArray<Vertex>* fVertices;
  uint32 fCount;
};

// Visits the runs of the chosen levels in the order the mesh assembly appends them.
template <class Visit>
void WalkFacetRuns(BuildingPrim& building, int32 selector, bool singleLevel, int32 flags, Visit&& visit) {
  int32 first = 0;
  int32 end = 0;
  if (!building.GetLevelRange(selector, first, end)) return;
  for (int32 i = first; i < end; ++i) {
    Level* level = building.GetLevel(static_cast<uint32>(i));
    if (level->HasFlag(kHiddenFlag)) continue;
    Plan& plan = level->GetPlan();
    for (VPoint* point : plan.GetPoints()) {
      if (point->HasFlag(kHiddenFlag)) continue;
      point->ValidateTessellation();
      // The assembly leaves out a point without a whole column.
      const bool column = !point->GetColumnVertices().IsEmpty() && !point->GetColumnTriangles().IsEmpty();
      visit(FacetRun{kPointFacets, point->GetFlags(), &point->GetColumnTriangles(), &point->GetColumnVertices(),
                     column ? point->GetColumnTriangles().GetElemCount() : 0});
    }
    if (!(flags & kMeshActiveLevelOnly)) {
      for (Wall* wall : plan.GetWalls()) {
        if (wall->HasFlag(kHiddenFlag)) continue;
        wall->ValidateTessellation();
        visit(FacetRun{kWallFacets, wall->GetFlags(), &wall->GetTriangles(), &wall->GetVertices(),
                       wall->GetTriangles().GetElemCount()});
      }
    }
    for (Room* room : plan.GetRooms()) {
      if (room->HasFlag(kHiddenFlag)) continue;
      room->ValidateTessellation();
      const uint32 count = singleLevel ? room->GetFloorTriangleCount() : room->GetTriangles().GetElemCount();
      visit(FacetRun{kRoomFacets, room->GetFlags(), &room->GetTriangles(), &room->GetVertices(), count});
    }
    if (singleLevel) continue;
    for (Roof* roof : plan.GetRoofs()) {
      if (roof->HasFlag(kHiddenFlag)) continue;
      roof->ValidateTessellation();
      visit(FacetRun{kRoofFacets, roof->GetFlags(), &roof->GetTriangles(), &roof->GetVertices(),
                     roof->GetTriangles().GetElemCount()});
    }
  }
}

}  // namespace

bool BuildingPrim::UpdateFacetMeshColors(FacetMesh* mesh, int32 flags) {
  if (!mesh) return false;
  // The same choice of levels as GetFacetMesh makes for a modeler mesh.
  const bool singleLevel = (flags & kMeshActiveLevelOnly) || !fShowAllLevels;
  const int32 selector = singleLevel ? fActiveLevel : kAllLevels;
  const bool activeOnly = selector != kAllLevels || (flags & kMeshActiveLevelOnly);

  uint32 walked = 0;
  WalkFacetRuns(*this, selector, activeOnly, flags, [&](const FacetRun& run) { walked += run.fCount; });
  // A mesh that no longer matches its elements is rebuilt by its owner, never painted
  // past its end.
  if (walked != mesh->fColors.GetElemCount() || walked != mesh->GetFacetCount()) return false;

  const bool flat = (flags & kMeshFlatShading) != 0;
  uint32 counter = 0;
  WalkFacetRuns(*this, selector, activeOnly, flags, [&](const FacetRun& run) {
    const TMCColorRGBA8& color = fData.fColors[FacetColor(run.fOwner, run.fFlags, flags)];
    const TMCColorRGBA plain = ToMeshColor(color);
    for (uint32 i = 0; i < run.fCount; ++i) {
      const Triangle& triangle = (*run.fTriangles)[i];
      mesh->fColors[counter++] = flat ? ToMeshColor(ShadeFacetColor(color, (*run.fVertices)[triangle.a].fNormal)) : plain;
    }
  });
  return true;
}
