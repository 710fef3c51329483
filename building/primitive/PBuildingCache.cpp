/*
 * Serves one building's meshes and labels from stored copies, asking the building again only where
 * a validity flag is clear. ValidateCache has to run before the overlays are filled: it empties
 * them without touching their flags, so in the opposite order a fresh overlay would be lost while
 * still counting as valid. Requests for a facet mesh make that call themselves. The append helpers
 * join object overlays to level overlays and renumber their indices.
 */
#include "building/primitive/PBuildingCache.h"

namespace {

void EmptySegments(TSegmentMesh& mesh) {
  mesh.fVertices.SetElemCount(0);
  mesh.fColors.SetElemCount(0);
  mesh.fSegments.SetElemCount(0);
}

void EmptyPoints(TPointMesh& mesh) {
  mesh.fVertices.SetElemCount(0);
  mesh.fColors.SetElemCount(0);
  mesh.fIndices.SetElemCount(0);
}

template <class T>
void AppendAll(TMCArray<T>& to, const TMCArray<T>& from) {
  to.Reserve(to.GetElemCount() + from.GetElemCount());
  for (const T& value : from) to.AddElem(value);
}

// Brings the host values up to `count` entries, new ones taking the first entry.
void FillPointValues(TMCArray<uint32>& values, uint32 count) {
  // With `count` 3, the values {5} become {5, 5, 5}; an empty list gets kLevelPointValue three
  // times, and a longer list stays as it is.
  const uint32 fill = values.IsEmpty() ? kLevelPointValue : values[0];
  while (values.GetElemCount() < count) values.AddElem(fill);
}

}  // namespace

BuildingCache::~BuildingCache() {
  fDimensions.ArrayFree();
  fPlanSegments.Clear();
  f3DSegments.Clear();
  fPlanPoints.Clear();
  f3DPoints.Clear();
  for (TMCCountedPtr<FacetMesh>& mesh : fMeshes) mesh = nullptr;
  fBuilding = nullptr;
}

void BuildingCache::SetPrimitive(BuildingPrim* building) {
  if (building != fBuilding.get()) {
    fCacheValid = 0;
    f2DValid = 0;
    f3DValid = 0;
    for (uint8& valid : fColorsValid) valid = 0;
  }
  fBuilding = building;
}

void BuildingCache::ClearCacheData() {
  for (TMCCountedPtr<FacetMesh>& mesh : fMeshes) mesh = nullptr;
  fBox.fMin = TVector3(1, 1, 1);
  fBox.fMax = TVector3(-1, -1, -1);
  EmptySegments(fPlanSegments);
  EmptySegments(f3DSegments);
  EmptyPoints(fPlanPoints);
  EmptyPoints(f3DPoints);
}

void BuildingCache::ValidateCache() {
  if (fCacheValid) return;
  ClearCacheData();
  fCacheValid = 1;
}

// The selector is not remembered: while the flag is set, a call for another level returns at once
// with the old overlay, so the owner must clear the flag first.
void BuildingCache::Validate2DData(int32 selector) {
  if (f2DValid) return;
  if (fBuilding) {
    TSegmentMesh objectSegments;
    TPointMesh objectPoints;
    fBuilding->GetOther2DMeshes(fBox, fPlanSegments, fPlanPoints, objectSegments, objectPoints, selector);
    AddSegmentMesh(fPlanSegments, objectSegments);
    AddPointMesh(fPlanPoints, objectPoints);
    fBuilding->GetQuotation(fDimensions, selector, fLengthUnit);
  }
  f2DValid = 1;
}

void BuildingCache::Validate3DData(int32 selector) {
  if (f3DValid) return;
  if (fBuilding) fBuilding->GetOther3DMeshes(fBox, f3DSegments, f3DPoints, selector);
  f3DValid = 1;
}

void BuildingCache::InvalidateColors(uint8 activeLevel) {
  fColorsValid[SlotOf(activeLevel, false)] = 0;
  fColorsValid[SlotOf(activeLevel, true)] = 0;
}

BuildingCache::ESlot BuildingCache::SlotOf(uint8 activeLevel, bool flat) {
  if (flat) return activeLevel ? kFlatActiveLevel : kFlatAllLevels;
  // Within this class kAllLevels is slot 3 and hides the level selector of the same name, which is
  // -1.
  return activeLevel ? kActiveLevel : kAllLevels;
}

FacetMesh* BuildingCache::GetFacetMesh(uint8 activeLevel, int32) {
  return GetSlotMesh(SlotOf(activeLevel, false), activeLevel ? kMeshActiveLevelOnly : 0);
}

FacetMesh* BuildingCache::GetFlatFacetMesh(uint8 activeLevel, int32) {
  return GetSlotMesh(SlotOf(activeLevel, true),
                     activeLevel ? kMeshActiveLevelOnly | kMeshFlatShading : kMeshFlatShading);
}

// A missing mesh is built; a stale one is repainted, or rebuilt when the repaint reports a
// mismatch. Without a building neither happens and the answer is null.
FacetMesh* BuildingCache::GetSlotMesh(ESlot slot, int32 flags) {
  ValidateCache();
  TMCCountedPtr<FacetMesh>& mesh = fMeshes[slot];
  if (!mesh && fBuilding) {
    fBuilding->GetFacetMesh(0, &mesh, flags);
  } else if (!fColorsValid[slot] && fBuilding && !fBuilding->UpdateFacetMeshColors(mesh, flags)) {
    // The mesh no longer matches the building's elements: a new one has the right
    // colours and the right triangles.
    fBuilding->GetFacetMesh(0, &mesh, flags);
  }
  fColorsValid[slot] = 1;
  return mesh;
}

void AddSegmentMesh(TSegmentMesh& to, TSegmentMesh& from) {
  // Taken before the append: with 10 vertices already in `to`, segment (0, 1) of `from` becomes
  // (10, 11).
  const uint32 shift = to.fVertices.GetElemCount();
  AppendAll(to.fVertices, from.fVertices);
  AppendAll(to.fVertexValues, from.fVertexValues);
  AppendAll(to.fColors, from.fColors);
  for (TIndex2& segment : from.fSegments) {
    segment.a += shift;
    segment.b += shift;
  }
  AppendAll(to.fSegments, from.fSegments);
}

void AddPointMesh(TPointMesh& to, TPointMesh& from) {
  const uint32 positions = to.fVertices.GetElemCount();
  // Shifting by indices rather than positions relies on `to` holding one index for each position.
  const uint32 shift = to.fIndices.GetElemCount();
  AppendAll(to.fVertices, from.fVertices);
  AppendAll(to.fColors, from.fColors);
  for (uint32& index : from.fIndices) index += shift;
  AppendAll(to.fIndices, from.fIndices);
  if (to.fPointValues.IsEmpty() && from.fPointValues.IsEmpty()) return;
  // Padding both sides first keeps values and positions aligned: 3 positions without values,
  // joined by 2 with {7}, give 33554431 three times, then 7, 7.
  FillPointValues(to.fPointValues, positions);
  FillPointValues(from.fPointValues, from.fVertices.GetElemCount());
  AppendAll(to.fPointValues, from.fPointValues);
}
