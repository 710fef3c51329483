/*
 * Rebuilds the level outline from nothing on each call, as four corners and four coloured sides.
 * The rectangle comes from the building's box, or from a fixed square when there is nothing to
 * measure.
 */
#include "building/modeler/MLevelGrid.h"

#include "building/primitive/PBuildingPrim.h"

namespace {

// A building whose levels hold no point and no roof has nothing to frame; its box is a
// stand-in, not its extent.
bool HasElements(BuildingPrim& building) {
  // The search ends at the first level that holds a point or a roof.
  for (uint32 i = 0; i < building.GetLevelCount(); ++i) {
    Plan& plan = building.GetLevel(i)->GetPlan();
    if (plan.GetPoints().GetElemCount() > 0 || plan.GetRoofs().GetElemCount() > 0) return true;
  }
  return false;
}

}  // namespace

void FillLevelGridMesh(TSegmentMesh& mesh, BuildingPrim* building, float height, const TMCColorRGBA8& color) {
  mesh.fVertices.SetElemCount(0);
  mesh.fColors.SetElemCount(0);
  mesh.fSegments.SetElemCount(0);
  TBBox3D box;
  if (building && HasElements(*building)) building->GetBoundingBox(box);
  // This covers a missing building, one without elements and one whose own box is empty. The
  // square then runs from -5 to 5 on both axes.
  if (box.IsEmpty()) {
    box.fMin = TVector3(-kEmptyLevelGridHalf, -kEmptyLevelGridHalf, 0);
    box.fMax = TVector3(kEmptyLevelGridHalf, kEmptyLevelGridHalf, 0);
  }
  mesh.fVertices.AddElem(TVector3(box.fMin.x, box.fMin.y, height));
  mesh.fVertices.AddElem(TVector3(box.fMax.x, box.fMin.y, height));
  mesh.fVertices.AddElem(TVector3(box.fMax.x, box.fMax.y, height));
  mesh.fVertices.AddElem(TVector3(box.fMin.x, box.fMax.y, height));
  for (uint32 i = 0; i < 4; ++i) {
    // The corners were added in order around the box, so each side joins neighbours; for i = 3 the
    // remainder gives 0 and the last side closes the outline.
    mesh.fSegments.AddElem(TIndex2{i, (i + 1) % 4});
    mesh.fColors.AddElem(color);
  }
}
