/*
 * Keeps a plan point together with the walls that meet there, and builds the column that fills
 * their junction. Walls are put in counter-clockwise order on demand: adding, removing or moving
 * clears kWallsOrderedFlag, and the neighbour and corner lookups sort first. Those corners, one
 * per wall, outline the column, which ValidateTessellation rebuilds only while kColumnValidFlag is
 * clear and GetPointFacetMesh copies out. The editing methods merge, split or delete and pass the
 * work on to walls, rooms, level and plan. The selection methods carry a change of the point over
 * to its walls, rooms and level.
 */
#include "building/primitive/PPoint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "building/elements/PCircleArc.h"
#include "building/elements/PLevel.h"
#include "building/elements/PFacetColor.h"
#include "building/elements/PMeshCleanup.h"
#include "building/elements/PPlan.h"
#include "building/elements/PRoofCutter.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/ResourceContext.h"

namespace {

constexpr int32 kPointNameList = 147;
constexpr int32 kPointNameIndex = 12;

// Calls `apply` with each room on either side of each wall; a room beside several walls
// comes once per wall side.
template <class Apply>
void ForEachRoomBeside(const TMCCountedPtrArray<Wall>& walls, Apply apply) {
  for (Wall* wall : walls)
    for (int32 side = 0; side < 2; ++side)
      if (Room* room = wall->GetRoom(side)) apply(room);
}

// Counter-clockwise angle from `d` to `e` in degrees, in [0, 360).
float CounterClockwiseAngle(const TVector2& d, const TVector2& e) {
  float angle = std::atan2(CrossProduct(d, e), DotProduct(d, e)) * 57.29578f;
  // atan2 gives -180 to 180; a quarter turn clockwise, -90, becomes 270.
  if (angle < 0) angle += 360;
  return angle;
}

}  // namespace

VPoint::VPoint(BuildingPrimData* data, Level* level, const TVector2& position)
    : CommonPoint(position, data), fLevel(level) {}

// The new point's reference lies in `*out`; `point` only borrows it. A given wall is listed at the
// point but not told about it, and without data the point gets no name here.
void VPoint::CreatePoint(VPoint** out, BuildingPrimData* data, Level* level, const TVector2& position, Wall* wall) {
  TMCCountedCreateHelper<VPoint> helper(out);
  helper = new VPoint(data, level, position);
  VPoint* point = *out;
  if (wall) point->fWalls.AddElem(wall);
  if (level) level->GetPlan().AddPoint(point);
  if (data) {
    ResourceContext context;
    TMCString255 text;
    context.LoadString(text, kPointNameList, kPointNameIndex);
    point->SetNameObject(data->GetNames().GetOrAdd(text));
  }
}

void VPoint::DeletePoint() {
  TMCCountedPtr<VPoint> keep(this);
  // Runs backwards and checks the index again, because deleting a wall may take more than one
  // entry off the list. `wall` holds the wall until its deletion is done.
  for (int32 i = static_cast<int32>(fWalls.GetElemCount()) - 1; i >= 0; --i) {
    if (i >= static_cast<int32>(fWalls.GetElemCount())) continue;
    TMCCountedPtr<Wall> wall(fWalls[i]);
    wall->DeleteWall();
  }
  TMCCountedPtr<Level> level = fLevel;
  fLevel = nullptr;
  if (level) level->GetPlan().RemovePointReference(this);
}

void VPoint::ReleaseLinks() {
  fWalls.ArrayFree();
  fLevel = nullptr;
}

void VPoint::Clone(VPoint** out, Level* level) {
  CreatePoint(out, level ? level->GetData() : GetData(), level, GetPosition(), nullptr);
  (*out)->SetFlags(GetFlags() & ~(kExtendedSelectionFlag | kWallsOrderedFlag | kDrawHelperFlag));
  (*out)->SetNameObject(GetNameObject());
}

void VPoint::AddWallReference(Wall* wall) {
  fWalls.AddElem(wall);
  // A new wall may belong anywhere in the turn, so the old order no longer holds, and the meshes
  // around the point are marked stale.
  ClearFlag(kWallsOrderedFlag);
  InvalidateTessellation(false);
}

void VPoint::RemoveWallReference(Wall* wall) {
  // Removing the wall can release it, and with it perhaps the last reference to this point.
  TMCCountedPtr<VPoint> keep(this);
  for (int32 i = static_cast<int32>(fWalls.GetElemCount()) - 1; i >= 0; --i) {
    if (fWalls[i] == wall) {
      fWalls.RemoveElem(i);
      ClearFlag(kWallsOrderedFlag);
    } else {
      fWalls[i]->ClearFlag(kWallMeshValidFlag);
    }
  }
}

TVector3 VPoint::Get3DPos() const {
  return {GetPosition().x, GetPosition().y, fLevel ? fLevel->GetElevation() : 0.0f};
}

int32 VPoint::GetLevelIndex() const { return fLevel ? fLevel->GetIndex() : 0; }

void VPoint::SortWallsIfNeeded() {
  if (!HasFlag(kWallsOrderedFlag)) OrderWalls();
}

Wall* VPoint::GetWallAt(uint32 index) {
  SortWallsIfNeeded();
  return index < fWalls.GetElemCount() ? fWalls[index] : nullptr;
}

// Starts from the first wall and repeatedly fetches the remaining wall at the smallest
// counter-clockwise angle. Walls at 0, 200 and 90 degrees: from 0 the angles are 200 and 90, so
// the third swaps into second place and the order becomes 0, 90, 200.
void VPoint::OrderWalls() {
  if (HasFlag(kWallsOrderedFlag)) return;
  SetFlag(kWallsOrderedFlag);
  const int32 n = static_cast<int32>(fWalls.GetElemCount());
  if (n < 3) return;
  const TVector2 p = GetPosition();
  // The walls' directions are worked out once and move with their walls, for as many
  // walls as a junction usually has.
  constexpr int32 kKept = 16;
  TVector2 kept[kKept];
  const bool keep = n <= kKept;
  auto direction = [&](int32 k) { return UnitOrZero(fWalls[k]->GetOtherPoint(this)->GetPosition() - p); };
  for (int32 k = 0; keep && k < n; ++k) kept[k] = direction(k);
  for (int32 i = 0; i < n - 1; ++i) {
    const TVector2 d = keep ? kept[i] : direction(i);
    float best = 360;
    int32 next = -1;
    for (int32 j = i + 1; j < n; ++j) {
      const float angle = CounterClockwiseAngle(d, keep ? kept[j] : direction(j));
      if (angle < best) {
        best = angle;
        next = j;
      }
    }
    if (next < 0) continue;
    fWalls.SwapElems(static_cast<std::size_t>(next), static_cast<std::size_t>(i + 1));
    if (keep) std::swap(kept[next], kept[i + 1]);
  }
}

Wall* VPoint::GetWall(VPoint* other) {
  SortWallsIfNeeded();
  for (Wall* wall : fWalls)
    if (wall->GetOtherPoint(this) == other) return wall;
  return nullptr;
}

int32 VPoint::GetWallIndex(Wall* wall) {
  SortWallsIfNeeded();
  return fWalls.FindElem(wall);
}

// The next wall counter-clockwise, wrapping round: of 3 walls, index 2 leads to (2 + 1) % 3 = 0. A
// lone wall is its own neighbour.
Wall* VPoint::GetLeftWall(Wall* wall) {
  const int32 index = GetWallIndex(wall);
  if (index < 0) return nullptr;
  const int32 n = static_cast<int32>(fWalls.GetElemCount());
  return fWalls[(index + 1) % n];
}

Wall* VPoint::GetRightWall(Wall* wall) {
  const int32 index = GetWallIndex(wall);
  if (index < 0) return nullptr;
  const int32 n = static_cast<int32>(fWalls.GetElemCount());
  return fWalls[(index + n - 1) % n];
}

void VPoint::GetWallFrame(Wall* wall, TVector2& direction, float& half) const {
  direction = wall->GetCurvedDirection(this);
  half = wall->GetEffectiveThickness() / 2;
}

// The corner on the wall's left, looking away from the point, where its left face meets the right
// face of the next wall. A lone wall ends square: direction (1, 0) and half 0.1 move the corner by
// (0, 0.1).
bool VPoint::GetLeftPos(TVector2& corner, Wall* wall) {
  if (GetWallIndex(wall) < 0) return false;
  if (fWalls.GetElemCount() == 1) {
    TVector2 d;
    float h = 0;
    GetWallFrame(wall, d, h);
    corner = GetPosition() + TVector2(-d.y, d.x) * h;
    return true;
  }
  GetIntersection(corner, wall, GetLeftWall(wall));
  return true;
}

bool VPoint::GetRightPos(TVector2& corner, Wall* wall) {
  if (GetWallIndex(wall) < 0) return false;
  if (fWalls.GetElemCount() == 1) {
    // The chord, not the curved direction: only joined ends shape a wall's faces, so a
    // lone end's right corner is a plain offset from the chord.
    const TVector2 u = UnitOrZero(wall->GetOtherPoint(this)->GetPosition() - GetPosition());
    corner = GetPosition() + TVector2(u.y, -u.x) * (wall->GetEffectiveThickness() / 2);
    return true;
  }
  // The right neighbour goes first, so this is the same corner that GetLeftPos finds for that
  // neighbour, and the two walls join without a gap.
  GetIntersection(corner, GetRightWall(wall), wall);
  return true;
}

// Meets the left face of `a` with the right face of `b`, each face a line offset from the point by
// half a thickness. Example at the origin: `a` along (1, 0) with ha 0.1 and `b` along (0, 1) with
// hb 0.2 give det 0.02 and the corner (0.2, 0.1).
void VPoint::GetIntersection(TVector2& corner, Wall* a, Wall* b) {
  const TVector2 p = GetPosition();
  TVector2 da;
  TVector2 db;
  float ha = 0;
  float hb = 0;
  GetWallFrame(a, da, ha);
  GetWallFrame(b, db, hb);
  // Parallel faces have no single crossing, so the corner is the plain offset of `a`; the same
  // covers a wall met with itself.
  if (a == b || std::fabs(da.x * db.y - da.y * db.x) < kRealEpsilon) {
    corner = p + TVector2(-da.y, da.x) * ha;
    return;
  }
  const TVector2 ua = TVector2(-da.y, da.x) * ha;
  const TVector2 ub = TVector2(db.y, -db.x) * hb;
  const TVector2 pa = p + ua;
  const TVector2 pb = p + ub;
  const float det = ua.y * ub.x - ua.x * ub.y;
  // The directions are not parallel here, so det vanishes when a wall has no thickness. The corner
  // then comes from the wall that has some, or is the point itself.
  if (det == 0) {
    if (ua.GetLength() > kRealEpsilon)
      corner = pa;
    else if (ub.GetLength() > kRealEpsilon)
      corner = pb;
    else
      corner = p;
    return;
  }
  const float adot = DotProduct(pa, ua);
  const float bdot = DotProduct(pb, ub);
  corner.x = (ua.y * bdot - ub.y * adot) / det;
  corner.y = (adot * ub.x - bdot * ua.x) / det;
}

void VPoint::GetSurroundingPoints(TMCClassArray<TVector2>& positions) {
  for (Wall* wall : fWalls)
    if (!wall->HasFlag(kHiddenFlag)) positions.AddElem(wall->GetOtherPoint(this)->GetPosition());
}

void VPoint::GetSurroundingPoints(TMCCountedPtrArray<CommonPoint>& points) {
  for (Wall* wall : fWalls) {
    VPoint* other = wall->GetOtherPoint(this);
    if (!wall->HasFlag(kHiddenFlag) && !other->HasFlag(kSelectedFlag)) points.AddElem(other);
  }
}

// A point at the same place takes precedence over a wall. At most one join is made per call, and 1
// tells that one was made.
uint8 VPoint::CheckConsistency(uint8 deleteMerged) {
  if (!fLevel) return 0;
  Plan& plan = fLevel->GetPlan();
  if (VPoint* other = plan.PointOnPoint(this)) {
    Merge(other, deleteMerged);
    return 1;
  }
  if (Wall* wall = plan.PosOnWall(GetPosition())) {
    TMCCountedPtr<VPoint> keep(this);
    wall->Split(this);
    return 1;
  }
  return 0;
}

void VPoint::Merge(VPoint* other, uint8 deleteMerged) {
  TMCCountedPtr<VPoint> keep(other);
  if (other->fWalls.GetElemCount() > 0) {
    for (VPoint* point : {other, this}) {
      for (Wall* wall : point->fWalls) {
        if (wall->GetRoom(0) == wall->GetRoom(1)) continue;
        if (wall->GetRoom(0)) wall->SetFlag(kWallLeftSideMarkFlag);
        if (wall->GetRoom(1)) wall->SetFlag(kWallRightSideMarkFlag);
      }
    }
    // A wall between the two points would shrink to nothing, so it is unlinked from its rooms and
    // deleted before the others move.
    if (Wall* joining = GetWall(other)) {
      TMCCountedPtr<Wall> wall(joining);
      for (int32 side = 0; side < 2; ++side)
        if (Room* room = wall->GetRoom(side)) room->ReplacePointReferences(other, nullptr);
      wall->SetRoom(0, nullptr);
      wall->SetRoom(1, nullptr);
      wall->DeleteWall();
    }
    // Every move takes one wall off `other`; the bound only guards against a wall that
    // refuses to move.
    for (uint32 guard = other->fWalls.GetElemCount(); other->fWalls.GetElemCount() > 0 && guard > 0; --guard) {
      TMCCountedPtr<Wall> wall(other->fWalls[0]);
      wall->ReplacePointReference(other, this);
    }
    ClearFlag(kWallsOrderedFlag);
  }
  if (deleteMerged)
    other->DeletePoint();
  else
    other->SetFlag(kMergedFlag);
}

void VPoint::FlagsChanged(uint32 before) {
  if (NoteMeshChange(before, kColumnValidFlag | kWallsOrderedFlag) && fLevel) fLevel->NoteMeshChange(*this);
}

void VPoint::InvalidateTessellation(uint8 moved) {
  ClearFlag(kColumnValidFlag);
  for (Wall* wall : fWalls) {
    wall->InvalidateTessellation(false);
    for (int32 side = 0; side < 2; ++side)
      if (Room* room = wall->GetRoom(side)) room->InvalidateTessellation(false);
    VPoint* other = wall->GetOtherPoint(this);
    if (!other || other == this) continue;
    other->SortWallsIfNeeded();
    // The walls at the far point change at that point only, where this wall's column is
    // cleared above; the columns at their own far ends keep their shape.
    for (Wall* far : other->fWalls) far->InvalidateOwnTessellation();
  }
  if (moved) ClearFlag(kWallsOrderedFlag);
}

// Fewer than three walls get no column: the arrays stay empty and the flag is set all the same, so
// the point is not worked out again at each call.
void VPoint::ValidateTessellation() {
  if (HasFlag(kColumnValidFlag)) return;
  fColumnTriangles.ArrayFree();
  fColumnVertices.ArrayFree();
  fColumnDomain = 1;
  if (fWalls.GetElemCount() >= 3) {
    // Sorting now keeps GetLeftPos from reordering fWalls while the loop below runs over it, and
    // gives the corners in counter-clockwise order.
    OrderWalls();
    // The column rises as high as the highest wall it joins, merlons included, and gets
    // sides wherever a wall end stays lower: a lower wall, the notches of a crenellated
    // one, a face that ends under a ceiling on one side only (beside a terrace).
    float top = fWalls[0]->GetWallTotalHeight();
    float lowest = top;
    TMCClassArray<TVector2> corners;
    for (Wall* wall : fWalls) {
      top = std::max(top, wall->GetWallTotalHeight());
      lowest = std::min({lowest, wall->GetWallHeight(), wall->GetLeftHeight(), wall->GetRightHeight()});
      TVector2 corner;
      GetLeftPos(corner, wall);
      corners.AddElem(corner);
    }
    const float z0 = fLevel ? fLevel->GetElevation() : 0.0f;
    const float z1 = z0 + top;
    // With heights 2.5, 2.5 and 3, top is 3 and lowest 2.5, so sides are built; at equal heights
    // the two caps are enough.
    if (lowest < top) BuildColumn(z0, z1, corners);
    BuildPolygon(TVector3(0, 0, 1), z1, corners);
    BuildPolygon(TVector3(0, 0, -1), z0, corners);
    if (fLevel) fLevel->GetPlan().CutPointWithRoofs(this);
    RemoveDegenerateTriangles(fColumnTriangles, fColumnVertices, nullptr);
  }
  SetFlag(kColumnValidFlag);
}

void VPoint::CutGeometry(const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax) {
  bool raises = false;
  for (Wall* wall : fWalls) raises = raises || wall->HasFlag(kWallExtraHeightFlag);
  const float elevation = fLevel ? fLevel->GetElevation() : 0.0f;
  if (raises && PosUnderGeom(TVector3(GetPosition().x, GetPosition().y, elevation), roofTriangles)) {
    // As its walls do: the top goes up to the highest roof top, the cut brings it down.
    float top = -1e30f;
    for (const Vertex& v : fColumnVertices) top = std::max(top, v.fPosition.z);
    const float length = GetData() ? GetData()->GetUVLength() : kDefaultUVLength;
    for (Vertex& v : fColumnVertices) {
      if (!(v.fPosition.z >= top)) continue;
      // The texture follows the lift: from 3 up to 5 with a UV length of 2 adds (5 - 3) / 2 = 1.
      v.fUV.y += (zMax - v.fPosition.z) / length;
      v.fPosition.z = zMax;
    }
  }
  CutMeshUnderRoofs(fColumnTriangles, fColumnVertices, nullptr, 0, roofTriangles, zMin, zMax);
}

// Fans the cap around a hub vertex at the point, index c, with the corners after it. For three
// corners and c = 0 an upward cap is (0, 1, 2), (0, 2, 3) and the closing (0, 3, 1).
void VPoint::BuildPolygon(const TVector3& normal, float z, const TMCClassArray<TVector2>& corners) {
  const float uv = GetData() ? GetData()->GetUVLength() : kDefaultUVLength;
  const int32 n = static_cast<int32>(corners.GetElemCount());
  const int32 c = static_cast<int32>(fColumnVertices.GetElemCount());
  const TVector2 p = GetPosition();
  fColumnVertices.AddElem(Vertex(TVector3(p.x, p.y, z), normal, p / uv));
  for (const TVector2& corner : corners)
    fColumnVertices.AddElem(Vertex(TVector3(corner.x, corner.y, z), normal, corner / uv));
  // The corners run counter-clockwise seen from above: a cap facing down is fanned the
  // other way round so that its winding agrees with its normal.
  const bool up = normal.z >= 0;
  for (int32 i = 0; i < n - 1; ++i)
    fColumnTriangles.AddElem(up ? Triangle(c, c + i + 1, c + i + 2) : Triangle(c, c + i + 2, c + i + 1));
  fColumnTriangles.AddElem(up ? Triangle(c, c + n, c + 1) : Triangle(c, c + 1, c + n));
}

// Each pair of neighbouring corners, the last with the first, gets its own four vertices, because
// the sides have different normals and cannot share them. The texture's u runs from -length / uv
// at `a` to 0 at `b`.
void VPoint::BuildColumn(float bottom, float top, const TMCClassArray<TVector2>& corners) {
  const float uv = GetData() ? GetData()->GetUVLength() : kDefaultUVLength;
  const uint32 n = corners.GetElemCount();
  for (uint32 i = 0; i < n; ++i) {
    const TVector2 a = corners[i];
    const TVector2 b = corners[(i + 1) % n];
    const float length = (b - a).GetLength();
    const TVector2 e = UnitOrZero(b - a);
    const TVector3 normal(e.y, -e.x, 0);
    const int32 first = static_cast<int32>(fColumnVertices.GetElemCount());
    fColumnVertices.AddElem(Vertex(TVector3(a.x, a.y, bottom), normal, TVector2(-length / uv, bottom / uv)));
    fColumnVertices.AddElem(Vertex(TVector3(a.x, a.y, top), normal, TVector2(-length / uv, top / uv)));
    fColumnVertices.AddElem(Vertex(TVector3(b.x, b.y, bottom), normal, TVector2(0, bottom / uv)));
    fColumnVertices.AddElem(Vertex(TVector3(b.x, b.y, top), normal, TVector2(0, top / uv)));
    // Wound so that each side faces outwards, along its normal.
    fColumnTriangles.AddElem(Triangle(first, first + 2, first + 1));
    fColumnTriangles.AddElem(Triangle(first + 3, first + 1, first + 2));
  }
}

// Answers false, with `*out` untouched, when there is no column. The old mesh in `*out` is
// released only after the new one is complete.
bool VPoint::GetPointFacetMesh(FacetMesh** out, uint32, int32 flags) {
  ValidateTessellation();
  if (fColumnVertices.IsEmpty() || fColumnTriangles.IsEmpty()) return false;
  TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
  for (const Vertex& v : fColumnVertices) {
    mesh->fVertices.AddElem(v.fPosition);
    mesh->fUV.AddElem(v.fUV);
    mesh->fNormals.AddElem(v.fNormal);
  }
  for (const Triangle& t : fColumnTriangles) {
    mesh->fFacets.AddElem({static_cast<uint32>(t.a), static_cast<uint32>(t.b), static_cast<uint32>(t.c)});
    mesh->fDomains.AddElem(static_cast<uint32>(fColumnDomain));
  }
  if (!(flags & kMeshForRendering) && GetData()) {
    const EDisplayColor which = FacetColor(kPointFacets, GetFlags(), flags);
    AddFacetColors(*mesh, GetData()->fColors[which], fColumnTriangles, fColumnTriangles.GetElemCount(),
                   fColumnVertices, flags & kMeshFlatShading);
  }
  if (*out) (*out)->Release();
  *out = mesh.Detach();
  return true;
}

void VPoint::SetSelection(uint8 select) {
  if (HasFlag(kSelectedFlag) == (select != 0)) return;
  if (select) {
    SetFlag(kSelectedFlag);
    // A wall is selected here once both its ends are. The point's own flag is set first so that
    // the rooms and the level, asked next, see it.
    for (Wall* wall : fWalls)
      if (wall->GetOtherPoint(this)->HasFlag(kSelectedFlag)) wall->SetFlag(kSelectedFlag);
    ForEachRoomBeside(fWalls, [](Room* room) { room->SelectIfPossible(); });
    if (fLevel) fLevel->SelectIfPossible();
  } else {
    ClearFlag(kSelectedFlag);
    if (fLevel) fLevel->ClearFlag(kSelectedFlag);
    for (Wall* wall : fWalls) wall->ClearFlag(kSelectedFlag);
    ForEachRoomBeside(fWalls, [](Room* room) { room->ClearFlag(kSelectedFlag); });
  }
  if (GetData()) GetData()->fStatusValid = 0;
}

// Marks reach two walls out from a selected point: its own walls and those at unselected far ends.
// An unselected point clears a wall's mark only where neither end is selected, and a room's only
// when no point of its path is.
void VPoint::SetExtendedSelection() {
  if (HasFlag(kSelectedFlag)) {
    for (Wall* wall : fWalls) {
      wall->SetFlag(kWallExtendedByPointFlag);
      VPoint* other = wall->GetOtherPoint(this);
      if (other->HasFlag(kSelectedFlag)) continue;
      for (Wall* far : other->fWalls) far->SetFlag(kWallExtendedByPointFlag);
    }
    ForEachRoomBeside(fWalls, [](Room* room) { room->SetFlag(kRoomExtendedMarkFlag); });
  } else {
    for (Wall* wall : fWalls)
      if (!wall->GetOtherPoint(this)->HasFlag(kSelectedFlag)) wall->ClearFlag(kWallExtendedByPointFlag);
    ForEachRoomBeside(fWalls, [](Room* room) {
      for (VPoint* point : room->GetPath())
        if (point->HasFlag(kSelectedFlag)) return;
      room->ClearFlag(kRoomExtendedMarkFlag);
    });
  }
}

// A point stays selected as long as a wall or room beside it is.
void VPoint::DeselectIfPossible() {
  if (!HasFlag(kSelectedFlag)) return;
  for (Wall* wall : fWalls)
    if (wall->HasFlag(kSelectedFlag)) return;
  bool roomSelected = false;
  ForEachRoomBeside(fWalls, [&roomSelected](Room* room) { roomSelected |= room->HasFlag(kSelectedFlag); });
  if (!roomSelected) SetSelection(false);
}

bool VPoint::SetMarquee(const TMCArray<Plane>& planes, int32) {
  if (HasFlag(kHiddenFlag)) return false;
  const TVector3 p = Get3DPos();
  bool inside = true;
  for (const Plane& plane : planes) {
    const double side = (static_cast<double>(p.x) - plane.fPoint.x) * plane.fNormal.x +
                        (static_cast<double>(p.y) - plane.fPoint.y) * plane.fNormal.y +
                        (static_cast<double>(p.z) - plane.fPoint.z) * plane.fNormal.z;
    if (side < 0) {
      inside = false;
      break;
    }
  }
  if (inside) {
    SetSelection(true);
    return true;
  }
  // Outside the marquee the state saved in kSavedSelectionFlag returns, so a marquee that shrinks
  // gives up what it had caught.
  auto restore = [](CommonBase* element) {
    if (element->HasFlag(kSavedSelectionFlag))
      element->SetFlag(kSelectedFlag);
    else
      element->ClearFlag(kSelectedFlag);
  };
  restore(this);
  for (Wall* wall : fWalls) restore(wall);
  ForEachRoomBeside(fWalls, [](Room* room) { room->RestoreIfPossible(); });
  return true;
}

// Reads the saved flags, not the current ones: a wall is reached from both its ends, and flipping
// it twice would undo the change.
void VPoint::InvertSelection() {
  if (HasFlag(kHiddenFlag)) return;
  bool allWallsWereSelected = true;
  const bool wasSelected = HasFlag(kSavedSelectionFlag);
  for (Wall* wall : fWalls) {
    if (wall->HasFlag(kSavedSelectionFlag)) {
      wall->ClearFlag(kSelectedFlag);
    } else {
      allWallsWereSelected = false;
      wall->SetFlag(kSelectedFlag);
    }
  }
  ForEachRoomBeside(fWalls, [wasSelected](Room* room) {
    const bool roomWasSelected = room->HasFlag(kSavedSelectionFlag);
    if (!wasSelected && !roomWasSelected)
      room->SelectIfPossible();
    else if (wasSelected && roomWasSelected)
      room->ClearFlag(kSelectedFlag);
  });
  // A point selected before is left as it is if one of its walls was not, since that wall is now
  // selected and needs its end. With one of two walls saved as selected, the point therefore keeps
  // its flag.
  if (!HasFlag(kSavedSelectionFlag))
    SetFlag(kSelectedFlag);
  else if (allWallsWereSelected)
    ClearFlag(kSelectedFlag);
}

// The point is hidden only once all its walls and the rooms beside them are; with no walls it is
// hidden at once. Hiding also ends its selection.
void VPoint::HidePoint() {
  for (Wall* wall : fWalls)
    if (!wall->HasFlag(kHiddenFlag)) return;
  bool roomShown = false;
  ForEachRoomBeside(fWalls, [&roomShown](Room* room) { roomShown |= !room->HasFlag(kHiddenFlag); });
  if (roomShown) return;
  SetFlag(kHiddenFlag);
  ClearFlag(kSelectedFlag);
}

void VPoint::SetWallFlag(uint32 mask) {
  for (Wall* wall : fWalls) wall->SetFlag(mask);
}

void VPoint::ClearWallFlag(uint32 mask) {
  for (Wall* wall : fWalls) wall->ClearFlag(mask);
}
