/*
 * Keeps a wall between two plan points: its links to level, rooms and inserted objects, its
 * selection, its size and curve, and the facet mesh made from them. CreateWall enters the wall in
 * its points and plan, and DeleteWall takes it out again. Setters do not rebuild anything; they
 * clear valid flags, and the mesh or the base is recomputed at the next request. Thickness and
 * height hold -1 while the wall follows the default, so readers go through GetEffectiveThickness
 * and GetWallHeight.
 */
#include "building/elements/PWall.h"

#include <algorithm>
#include <cmath>

#include "building/elements/PFacetColor.h"
#include "building/elements/PLevel.h"
#include "building/elements/PPlan.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PPoint.h"
#include "building/primitive/ResourceContext.h"

namespace {

constexpr int32 kWallNameList = 147;
constexpr int32 kWallNameIndex = 8;

// The height to which a face rises: under the ceiling slab of its room when the wall is
// as tall as the room's tallest wall.
float FaceHeight(float height, const Room* room) {
  // The heights are compared exactly, so a wall that differs at all from the room height keeps its
  // full height. A 2.7 wall in a 2.7 room with a 0.3 ceiling gets a 2.4 face.
  if (!room || room->HasFlag(kRoomNoCeilingFlag) || room->GetRoomHeight() != height) return height;
  return height - room->GetEffectiveCeilingThickness();
}

}  // namespace

// Only stores the links; entering the wall in its points and plan is left to CreateWall.
Wall::Wall(BuildingPrimData* data, Level* level, VPoint* start, VPoint* end)
    : fStart(start), fEnd(end), fLevel(level), fData(data) {
  Init();
}

Wall::~Wall() { DeleteConstructionPoints(); }

// Points and level may each be null and are then skipped. The plan comes last, so a failure there
// leaves only the points to undo.
void Wall::CreateWall(Wall** out, BuildingPrimData* data, Level* level, VPoint* start, VPoint* end) {
  TMCCountedCreateHelper<Wall> helper(out);
  helper = new Wall(data, level, start, end);
  Wall* wall = *out;
  try {
    if (start) start->AddWallReference(wall);
    if (end) end->AddWallReference(wall);
    if (level) level->GetPlan().AddWall(wall);
  } catch (...) {
    // A wall the plan does not hold must not stay in its points either.
    if (start) start->RemoveWallReference(wall);
    if (end) end->RemoveWallReference(wall);
    throw;
  }
}

void Wall::Init() {
  // -1 stands for "use the default" in both fields and is tested by exact comparison.
  fThickness = -1;
  fHeight = -1;
  fArc.fPointCount = 2;
  fArc.fOffset = 0;
  fArc.Invalidate();
  SetFlags(0);
  fLeftDomain = 0;
  fRightDomain = 0;
  fBorderDomain = 0;
  if (fData) {
    const ResourceContext context;
    TMCString255 text;
    context.LoadString(text, kWallNameList, kWallNameIndex);
    SetNameObject(fData->GetNames().GetOrAdd(text));
  }
}

void Wall::DeleteWall() {
  // The references dropped below may be the last ones, so the wall holds itself until the method
  // ends.
  const TMCCountedPtr<Wall> keep(this);
  for (int32 side = 0; side < 2; ++side) {
    // A counted copy, because DeleteRoom can empty the slot while the room is still at work.
    const TMCCountedPtr<Room> room = fRooms[side];
    if (room) room->DeleteRoom();
  }
  // DeleteRoom empties only the slots of the walls on the room's path.
  fRooms[0] = nullptr;
  fRooms[1] = nullptr;
  // The objects go with their wall (and each holds the wall, so they must let go).
  fObjects.ArrayFree();
  const TMCCountedPtr<VPoint> start = fStart;
  const TMCCountedPtr<VPoint> end = fEnd;
  if (start) start->RemoveWallReference(this);
  if (end) end->RemoveWallReference(this);
  fStart = nullptr;
  fEnd = nullptr;
  // The level is kept in a local because the plan is still needed after the wall's own link is
  // cleared.
  const TMCCountedPtr<Level> level = fLevel;
  fLevel = nullptr;
  fChain = nullptr;
  if (level) {
    level->GetPlan().ForgetChainsTo(this);
    level->GetPlan().RemoveWallReference(this);
  }
}

// Drops this wall's own references only. Unlike DeleteWall it tells neither rooms, points nor
// plan, so their lists still name the wall.
void Wall::ReleaseLinks() {
  fRooms[0] = nullptr;
  fRooms[1] = nullptr;
  fObjects.ArrayFree();
  fStart = nullptr;
  fEnd = nullptr;
  fLevel = nullptr;
}

// Without a level the copy shares this wall's data but is entered in no plan.
void Wall::Clone(Wall** out, Level* level, VPoint* start, VPoint* end, ECloneChildrenMode mode) {
  CreateWall(out, level ? level->GetData() : fData, level, start, end);
  (*out)->CopyFrom(this, mode);
}

void Wall::CopyFrom(Wall* source, ECloneChildrenMode mode) {
  // Going through the setter turns a thickness equal to this wall's own default into -1, so the
  // copy follows that default even where the source held the number itself.
  SetThickness(source->fThickness);
  SetWallHeight(source->fHeight);
  fArc.fOffset = source->fArc.fOffset;
  fArc.Invalidate();
  fArc.fPointCount = source->fArc.fPointCount;
  fArc.Invalidate();
  SetFlags(source->GetFlags());
  SetNameObject(source->GetNameObject());
  fLeftDomain = source->fLeftDomain;
  fRightDomain = source->fRightDomain;
  fBorderDomain = source->fBorderDomain;
  // Has to follow SetFlags, which brought the source's explicit flag along; the flag is settled
  // anew against the rooms of this wall.
  UpdateExplicitDomains();
  // A copy of the list: cloning into this wall must not see the copies it adds when the
  // source is this wall.
  const TMCCountedPtrArray<WallSubObject> objects = source->fObjects;
  for (WallSubObject* object : objects) {
    TMCCountedPtr<WallSubObject> copy;
    object->Clone(&copy, this, mode);
  }
  // The copied flags would claim a mesh and a base that this wall has not built.
  ClearFlag(uint32{kExtendedSelectionFlag} | kWallMeshValidFlag | kWallBeingDrawnFlag | kWallBaseCachedFlag);
}

void Wall::AddObjectReference(WallSubObject* object) {
  fObjects.AddElem(object);
  ClearFlag(kWallMeshValidFlag);
}

void Wall::RemoveObjectReference(WallSubObject* object) {
  const int32 index = fObjects.FindElem(object);
  if (index < 0) return;
  // The last object takes the freed place, so the order of the list is not kept and indices held
  // across this call go stale.
  fObjects.RemoveElemSwapLast(static_cast<std::size_t>(index));
  ClearFlag(kWallMeshValidFlag);
}

void Wall::ExtraHeight(bool on) {
  if (on)
    SetFlag(kWallExtraHeightFlag);
  else
    ClearFlag(kWallExtraHeightFlag);
}

float Wall::GetWallTotalHeight() const { return GetWallHeight(); }

// Every point other than the start, even one that is not on this wall, is answered with the start.
VPoint* Wall::GetOtherPoint(const VPoint* point) const { return point == fStart ? fEnd : fStart; }

bool Wall::HasTwoEnds() const { return fStart && fEnd && fStart != fEnd; }

void Wall::SetRoom(int32 side, Room* room) {
  // Slot 0 belongs to the left face; any other value of `side` means the right one.
  TMCCountedPtr<Room>& slot = fRooms[side == 0 ? 0 : 1];
  if (slot == room) return;
  slot = room;
  // The face domains follow the rooms, so the mesh that carries them is stale.
  InvalidateTessellation(false);
}

void Wall::RemoveRoomReference(Room* room) {
  // Both slots are looked at, since the same room can lie on both sides of a wall.
  for (TMCCountedPtr<Room>& slot : fRooms)
    if (slot == room) slot = nullptr;
  InvalidateTessellation(false);
}

int32 Wall::GetSelectedRoomCount() const {
  int32 count = 0;
  for (const TMCCountedPtr<Room>& slot : fRooms)
    if (slot && slot->HasFlag(kSelectedFlag)) ++count;
  return count;
}

// Selecting reaches the level and both end points but not the inserted objects; deselecting does
// clear the objects. An end point is asked rather than forced to deselect, as other walls may
// share it.
void Wall::SetSelection(uint8 select) {
  if (HasFlag(kSelectedFlag) == (select != 0)) return;
  if (select) {
    SetFlag(kSelectedFlag);
    if (fLevel) fLevel->SelectIfPossible();
    if (fStart) fStart->SetSelection(true);
    if (fEnd) fEnd->SetSelection(true);
  } else {
    ClearFlag(kSelectedFlag);
    if (fLevel) fLevel->ClearFlag(kSelectedFlag);
    for (WallSubObject* object : fObjects) object->ClearFlag(kSelectedFlag);
    if (fStart) fStart->DeselectIfPossible();
    if (fEnd) fEnd->DeselectIfPossible();
  }
  if (fData) fData->fStatusValid = 0;
}

void Wall::SetCompleteSelection() {
  // A work list instead of recursion: a plan may connect thousands of walls.
  TMCPtrArray<Wall> pending;
  SetFlag(kSelectedFlag);
  pending.AddElem(this);
  while (!pending.IsEmpty()) {
    Wall* wall = pending.LastElem();
    pending.RemoveElem(pending.GetElemCount() - 1);
    for (Room* room : wall->fRooms) {
      if (!room) continue;
      room->SetFlag(kSelectedFlag);
      for (RoomSubObject* object : room->GetObjects()) object->SetFlag(kSelectedFlag);
    }
    for (WallSubObject* object : wall->fObjects) object->SetFlag(kSelectedFlag);
    for (VPoint* point : {wall->fStart.get(), wall->fEnd.get()}) {
      if (!point) continue;
      point->SetFlag(kSelectedFlag);
      for (uint32 i = 0; i < point->GetWallCount(); ++i) {
        Wall* next = point->GetWallAt(i);
        if (next->HasFlag(kSelectedFlag)) continue;
        // The flag doubles as the visited mark. Setting it before the wall is queued keeps a wall
        // reached from both its ends from being queued twice.
        next->SetFlag(kSelectedFlag);
        pending.AddElem(next);
      }
    }
  }
  if (fData) fData->fStatusValid = 0;
}

// The end points stay as they are, since other walls may meet there; ShowWall does bring them
// back, along with the objects.
void Wall::HideWall() {
  if (HasFlag(kHiddenFlag)) return;
  SetFlag(kHiddenFlag);
  ClearFlag(kSelectedFlag);
  for (WallSubObject* object : fObjects) object->ClearFlag(kSelectedFlag);
}

void Wall::ShowWall() {
  if (!HasFlag(kHiddenFlag)) return;
  ClearFlag(kHiddenFlag);
  for (WallSubObject* object : fObjects) object->ClearFlag(kHiddenFlag);
  if (fStart) fStart->ClearFlag(kHiddenFlag);
  if (fEnd) fEnd->ClearFlag(kHiddenFlag);
}

float Wall::GetStraightLength() const {
  if (!fStart || !fEnd) return 0;
  return (fEnd->GetPosition() - fStart->GetPosition()).GetLength();
}

TVector2 Wall::GetMidPos() const {
  if (!fStart || !fEnd) return {};
  return (fStart->GetPosition() + fEnd->GetPosition()) / 2.0f;
}

TVector3 Wall::GetMiddle() const {
  if (!fStart || !fEnd) return {};
  return (fStart->Get3DPos() + fEnd->Get3DPos()) / 2.0f;
}

TVector2 Wall::GetMidPointPos() {
  const TVector2 middle = GetMidPos();
  if (fArc.fPointCount < 3 || !fStart || !fEnd) return middle;
  const TVector2 d = UnitOrZero(fEnd->GetPosition() - fStart->GetPosition());
  // The bulge goes to the right of the direction from start to end: (0,0) to (4,0) with offset 1
  // gives (2,-1).
  return middle + TVector2(d.y, -d.x) * fArc.fOffset;
}

// The unit direction that leads away from `point` into the wall; whatever is not the start is
// treated as the end.
TVector2 Wall::GetStraightDirection(const VPoint* point) const {
  if (!fStart || !fEnd) return {};
  const TVector2 chord = UnitOrZero(fEnd->GetPosition() - fStart->GetPosition());
  return point == fStart ? chord : -chord;
}

TVector2 Wall::GetCurvedDirection(const VPoint* point) {
  if (!fStart || !fEnd) return {};
  // ValidateArc only feeds the arc, so the Validate after it is what computes the points read
  // below.
  ValidateArc();
  fArc.Validate();
  const TMCClassArray<TVector2>& p = fArc.fPoints;
  const uint32 n = p.GetElemCount();
  if (n < 3) return UnitOrZero(GetOtherPoint(point)->GetPosition() - point->GetPosition());
  return point == fStart ? UnitOrZero(p[1] - p[0]) : UnitOrZero(p[n - 2] - p[n - 1]);
}

// Despite its name this leaves the arc invalid: it hands over the current end positions and half
// thicknesses, and the arc recomputes at its next Validate. Call it before reading anything from
// the arc, which does not notice by itself that a point has moved.
void Wall::ValidateArc() {
  if (fStart) fArc.fStart = fStart->GetPosition();
  if (fEnd) fArc.fEnd = fEnd->GetPosition();
  fArc.Invalidate();
  const float half = GetEffectiveThickness() / 2;
  fArc.fLeftHalfThickness = half;
  fArc.fRightHalfThickness = half;
}

// Answers the wall's own axes: `u` along it, `v` up and `n` to its right. A wall from (0,0) to
// (3,4) has u (0.6,0.8,0) and n (0.8,-0.6,0); one without length has zero vectors for both. The
// result is cached, so whatever moves the wall must clear kWallBaseCachedFlag.
void Wall::GetBase(TVector3& origin, TVector3& u, TVector3& v, TVector3& n) {
  if (!HasFlag(kWallBaseCachedFlag)) {
    const float z = fLevel ? fLevel->GetElevation() : 0.0f;
    const TVector2 s = fStart ? fStart->GetPosition() : TVector2();
    const TVector2 e = fEnd ? fEnd->GetPosition() : TVector2();
    fBaseOrigin = TVector3(s.x, s.y, z);
    TVector3d d(static_cast<double>(e.x) - s.x, static_cast<double>(e.y) - s.y, 0);
    const double length = d.GetLength();
    if (length > 0) d /= length;
    fBaseU = TVector3(d);
    fBaseV = TVector3(0, 0, 1);
    fBaseN = TVector3(fBaseU.y, -fBaseU.x, 0);
    SetFlag(kWallBaseCachedFlag);
  }
  origin = fBaseOrigin;
  u = fBaseU;
  v = fBaseV;
  n = fBaseN;
}

// Projects the position on the straight chord and uses that share of its length as the arc
// parameter, also for a curved wall. A positive length proves both points exist; otherwise the
// parameter is 0.
ThickCircleArc::PosAround Wall::GetWallData(const TVector2& position, bool clamp) {
  const float length = GetStraightLength();
  float along = 0;
  if (length > 0) along = DotProduct(position - fStart->GetPosition(), GetStraightDirection(fStart));
  ValidateArc();
  return fArc.GetPosAroundArc(length > 0 ? along / length : 0.0f, -1, clamp);
}

float Wall::GetEffectiveThickness() const {
  if (fThickness != -1.0f || !fData) return fThickness;
  return fData->fDefaultWallThickness;
}

// The wall's own height comes first, then the level's, then the document default; with none of
// them the answer is -1.
float Wall::GetWallHeight() const {
  if (fHeight != -1.0f) return fHeight;
  if (fLevel) return fLevel->GetEffectiveHeight();
  return fData ? fData->fDefaultLevelHeight : fHeight;
}

float Wall::GetLeftHeight() const { return FaceHeight(GetWallTotalHeight(), fRooms[0]); }

float Wall::GetRightHeight() const { return FaceHeight(GetWallTotalHeight(), fRooms[1]); }

void Wall::SetWallHeight(float height) {
  if (height == fHeight) return;
  float byDefault = height;
  if (fLevel)
    byDefault = fLevel->GetEffectiveHeight();
  else if (fData)
    byDefault = fData->fDefaultLevelHeight;
  // A height equal to the default is stored as -1, so the wall follows when the default changes
  // later. With a default of 2.5, setting 2.5 on a wall of 3 stores -1, and setting it again
  // changes nothing and invalidates nothing.
  if (height == byDefault) {
    if (fHeight == -1.0f) return;
    fHeight = -1;
  } else {
    fHeight = height;
  }
  if (fStart) fStart->InvalidateTessellation(false);
  if (fEnd) fEnd->InvalidateTessellation(false);
}

void Wall::SetThickness(float thickness) {
  if (thickness == fThickness) return;
  const float byDefault = fData ? fData->fDefaultWallThickness : thickness;
  // The same rule as in SetWallHeight: the default thickness is stored as -1.
  if (thickness == byDefault) {
    if (fThickness == -1.0f) return;
    fThickness = -1;
  } else {
    fThickness = thickness;
  }
  if (fStart) fStart->InvalidateTessellation(false);
  if (fEnd) fEnd->InvalidateTessellation(false);
}

// The point count is not adapted to the new offset; ComputeArcSegmentCount derives it.
void Wall::SetArcOffset(float offset) {
  fArc.fOffset = offset;
  fArc.Invalidate();
}

void Wall::SetArcPointCount(int32 count) {
  fArc.fPointCount = ClampArcPointCount(count);
  fArc.Invalidate();
}

void Wall::ComputeArcSegmentCount() {
  const float offset = fArc.fOffset;
  const float chord = GetStraightLength();
  int32 count = 2;
  if (offset != 0 && chord > 0) {
    // Compared as a float first: a bulge huge against its chord must not overflow.
    const float wanted = std::trunc(std::fabs(offset) * 20 / chord + 1) + 1;
    count = wanted >= static_cast<float>(kMaxArcPointCount) ? kMaxArcPointCount : static_cast<int32>(wanted);
  }
  SetArcPointCount(count);
}

void Wall::SetDomains(uint32 left, uint32 right, uint32 border) {
  fLeftDomain = left;
  fRightDomain = right;
  fBorderDomain = border;
  ClearFlag(kWallMeshValidFlag);
}

void Wall::SetUnfold(Wall* chain, float unfoldU) {
  // A wall chained to itself counts as unchained, so following the chain cannot circle on one
  // wall.
  fChain = chain == this ? nullptr : chain;
  fUnfoldU = unfoldU;
  ClearFlag(kWallMeshValidFlag);
}

void Wall::ForgetChain(const Wall* wall) {
  if (fChain == wall) fChain = nullptr;
}

// By default a side has domain 1 when it has a room, and the border has 1 only with rooms on both
// sides. Whatever differs marks the domains as explicit, and ResetDefaultDomains then leaves them
// alone.
void Wall::UpdateExplicitDomains() {
  const uint32 left = fRooms[0] ? 1 : 0;
  const uint32 right = fRooms[1] ? 1 : 0;
  const uint32 border = fRooms[0] && fRooms[1] ? 1 : 0;
  if (fLeftDomain != left || fRightDomain != right || fBorderDomain != border)
    SetFlag(kWallExplicitDomainsFlag);
  else
    ClearFlag(kWallExplicitDomainsFlag);
}

void Wall::ResetDefaultDomains() {
  if (HasFlag(kWallExplicitDomainsFlag)) return;
  // Only 0 and 1 are default values, so a domain of 2 or more survives even without the explicit
  // flag.
  if (fLeftDomain < 2) fLeftDomain = fRooms[0] ? 1 : 0;
  if (fRightDomain < 2) fRightDomain = fRooms[1] ? 1 : 0;
  if (fBorderDomain < 2) fBorderDomain = fRooms[0] && fRooms[1] ? 1 : 0;
}

void Wall::FlagsChanged(uint32 before) {
  if (NoteMeshChange(before, kWallMeshValidFlag | kWallBaseCachedFlag) && fLevel) fLevel->NoteMeshChange(*this);
}

void Wall::InvalidateTessellation(bool propagate) {
  // With `propagate` the call goes to the end points alone; the wall's own flags are not touched
  // in this branch.
  if (propagate) {
    if (fStart) fStart->InvalidateTessellation(false);
    if (fEnd) fEnd->InvalidateTessellation(false);
    return;
  }
  if (fStart) fStart->ClearFlag(kColumnValidFlag);
  if (fEnd) fEnd->ClearFlag(kColumnValidFlag);
  InvalidateOwnTessellation();
}

// Leaves the end points alone, unlike InvalidateTessellation, which also marks their columns
// stale.
void Wall::InvalidateOwnTessellation() {
  ClearFlag(kWallMeshValidFlag | kWallBaseCachedFlag);
  for (WallSubObject* object : fObjects) object->Invalidate();
}

// Returns false for a wall without triangles, yet `out` still receives an empty mesh. `*out` must
// come in as null or as a reference the caller owns, because it is released here.
bool Wall::GetWallFacetMesh(FacetMesh** out, uint32, int32 options) {
  // Building a mesh, not laying the wall out, settles the default domains: a wall laid
  // out while its document is read does not know its rooms yet.
  const uint32 left = fLeftDomain, right = fRightDomain, border = fBorderDomain;
  ResetDefaultDomains();
  // The mesh carries the domains, so a changed default has to make it stale before it is
  // validated.
  if (left != fLeftDomain || right != fRightDomain || border != fBorderDomain) ClearFlag(kWallMeshValidFlag);
  ValidateTessellation();
  TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
  const bool filled = !fTriangles.IsEmpty();
  if (filled) {
    const uint32 vertices = fVertices.GetElemCount();
    const uint32 facets = fTriangles.GetElemCount();
    AddMeshVertices(*mesh, fVertices, vertices);
    mesh->fFacets.Reserve(facets);
    mesh->fDomains.Reserve(facets);
    const uint32 domains = fTriangleDomains.GetElemCount();
    for (uint32 i = 0; i < fTriangles.GetElemCount(); ++i) {
      const Triangle& t = fTriangles[i];
      mesh->fFacets.AddElem({static_cast<uint32>(t.a), static_cast<uint32>(t.b), static_cast<uint32>(t.c)});
      // A triangle beyond the end of the domain list gets domain 0, which keeps one domain per
      // facet.
      mesh->fDomains.AddElem(i < domains ? static_cast<uint32>(fTriangleDomains[i]) : 0u);
    }
    if (!(options & kMeshForRendering) && fData) {
      const EDisplayColor which = FacetColor(kWallFacets, GetFlags(), options);
      AddFacetColors(*mesh, fData->fColors[which], fTriangles, facets, fVertices, options & kMeshFlatShading);
    }
  }
  // The old mesh goes only after the new one is complete, so an exception further up leaves the
  // caller's mesh in place.
  if (*out) (*out)->Release();
  *out = mesh.Detach();
  return filled;
}
