/*
 * Builds, edits and takes apart a room on a closed ring of plan points, and answers questions
 * about its walls, slabs and outline. CreateRoom files the new room in the plan and enters it into
 * its walls; DeleteRoom undoes both, and also serves as the rollback when creation fails. The path
 * is the shared state: walls are not stored but looked up from neighbouring points through
 * GetPathWall, so wall work has to happen while the path is still filled. Edits clear the
 * mesh-valid flag or invalidate through the points, and the geometric queries call
 * ValidateTessellation before they read the flat mesh.
 */
#include "building/elements/PRoom.h"

#include <cmath>

#include "building/elements/PLevel.h"
#include "building/elements/PPlan.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PPoint.h"
#include "building/primitive/ResourceContext.h"

namespace {

constexpr int32 kRoomNameList = 147;
constexpr int32 kRoomNameIndex = 9;

}  // namespace

Room::Room(BuildingPrimData* data, Level* level, const TMCCountedPtrArray<VPoint>& path, bool side)
    : fLevel(level), fData(data), fPath(path) {
  SetFlags(side ? kRoomLeftSideFlag : 0);
  if (fData) {
    const ResourceContext context;
    TMCString255 text;
    context.LoadString(text, kRoomNameList, kRoomNameIndex);
    SetNameObject(fData->GetNames().GetOrAdd(text));
  }
}

Room::~Room() = default;

// `*out` must be null or hold a counted room on entry. It is released and replaced after
// everything has succeeded, so a throw leaves the caller's old room in place.
void Room::CreateRoom(Room** out, BuildingPrimData* data, Level* level, const TMCCountedPtrArray<VPoint>& path,
                      bool side) {
  TMCCountedPtr<Room> room;
  {
    TMCCountedCreateHelper<Room> made(&room);
    made = new Room(data, level, path, side);
  }
  // The room is already in the plan when its walls are entered, so the catch block can use
  // DeleteRoom to take it out of both.
  if (level) level->GetPlan().AddRoom(room);
  try {
    if (!room->RegisterInWalls())
      throw TMCException(MC_E_FAIL, __FILE__, __LINE__, "a wall of the room's path could not be made");
    for (VPoint* point : room->fPath) point->InvalidateTessellation(false);
  } catch (...) {
    room->DeleteRoom();
    throw;
  }
  if (*out) (*out)->Release();
  *out = room.Detach();
}

// Both passes run backwards, so a removal does not shift entries still to be visited. For A, A, B,
// C, A the last A goes because it meets the first across the closing edge, then the first A goes
// as a repeat of the second, which leaves A, B, C and returns true.
bool Room::CleanPath(TMCCountedPtrArray<VPoint>& path) {
  for (uint32 i = path.GetElemCount(); i-- > 0;)
    if (!path[i]) path.RemoveElem(i);
  for (uint32 i = path.GetElemCount(); i-- > 0 && path.GetElemCount() > 1;) {
    const uint32 next = (i + 1) % path.GetElemCount();
    if (path[i] == path[next]) path.RemoveElem(i);
  }
  // Points are counted by identity, since a path may pass one twice: A, B, A, B has four entries
  // and no repeats in a row, but two distinct points, so it is refused.
  uint32 distinct = 0;
  for (uint32 i = 0; i < path.GetElemCount() && distinct < 3; ++i) {
    bool seen = false;
    for (uint32 j = 0; j < i && !seen; ++j) seen = path[j] == path[i];
    if (!seen) ++distinct;
  }
  return distinct >= 3;
}

void Room::DeleteRoom() {
  // The calls below can drop the last counted reference to this room; this one keeps it alive
  // until the function ends.
  const TMCCountedPtr<Room> keep(this);
  // This must come before the path is freed, because the walls are found through the path points.
  UnregisterInWalls();
  fPath.ArrayFree();
  // The objects go with their room (and each holds the room, so they must let go).
  fObjects.ArrayFree();
  // The level is held locally because the member is cleared before the plan is told, and the plan
  // belongs to the level.
  const TMCCountedPtr<Level> level = fLevel;
  fLevel = nullptr;
  fChain = nullptr;
  if (level) {
    level->GetPlan().ForgetChainsTo(this);
    level->GetPlan().RemoveRoomReference(this);
  }
}

// Unlike DeleteRoom, this does not visit the walls or the plan: their references to the room stay
// as they are.
void Room::ReleaseLinks() {
  fPath.ArrayFree();
  fObjects.ArrayFree();
  fLevel = nullptr;
  fChain = nullptr;
}

// An empty path succeeds without doing anything. Without a level no wall can be made, so the call
// then succeeds only if the whole path is already walled.
bool Room::RegisterInWalls() {
  const uint32 n = fPath.GetElemCount();
  if (n == 0) return true;
  // The walls made here go again when a later one cannot be made: a failed room leaves
  // the plan as it found it.
  TMCPtrArray<Wall> made;
  made.Reserve(n);
  for (uint32 i = 0; i < n; ++i) {
    VPoint* from = fPath[i];
    VPoint* to = fPath[(i + 1) % n];
    Wall* wall = from->GetWall(to);
    if (!wall && fLevel) {
      wall = fLevel->MakeWall(from, to, kPlainWall, 0);
      if (wall) made.AddElem(wall);
    }
    if (!wall) {
      // The room leaves the walls first, while those made here can still be found between their
      // points; then the made walls are deleted. Walls that existed before the call stay.
      UnregisterInWalls();
      for (Wall* madeWall : made) madeWall->DeleteWall();
      return false;
    }
    // The slot depends on the room's side and on the direction in which the path walks the wall. A
    // left-side room takes slot 0 of a wall that starts at `from` and slot 1 of one walked
    // backwards; for a right-side room it is the reverse.
    const bool along = wall->GetStartPoint() == from;
    wall->SetRoom(IsOnLeftSide() != along ? 1 : 0, this);
  }
  return true;
}

void Room::UnregisterInWalls() {
  for (uint32 i = 0; i < fPath.GetElemCount(); ++i)
    if (Wall* wall = GetPathWall(i)) wall->RemoveRoomReference(this);
}

// The last index wraps to the first point, which closes the ring. Null is a normal answer, also
// for an index past the end or two equal neighbours, so callers test the result.
Wall* Room::GetPathWall(uint32 i) const {
  const uint32 n = fPath.GetElemCount();
  if (i >= n) return nullptr;
  VPoint* from = fPath[i];
  VPoint* to = fPath[(i + 1) % n];
  return from && to && from != to ? from->GetWall(to) : nullptr;
}

// Edits the path and drops the mesh, but does not touch the room slots of the walls on either side
// of the point.
void Room::ReplacePointReferences(VPoint* oldPoint, VPoint* newPoint) {
  const int32 index = fPath.FindElem(oldPoint);
  if (index < 0) return;
  if (newPoint)
    fPath.SetElem(static_cast<std::size_t>(index), newPoint);
  else
    fPath.RemoveElem(static_cast<std::size_t>(index));
  ClearFlag(kRoomMeshValidFlag);
}

void Room::InsertPointBetween(VPoint* point, VPoint* a, VPoint* b) {
  // A path may pass a point more than once, and cross the same pair of points more than
  // once: every crossing of the pair takes the point.
  bool inserted = false;
  for (uint32 i = 0; i < fPath.GetElemCount(); ++i) {
    const uint32 next = (i + 1) % fPath.GetElemCount();
    if ((fPath[i] == a && fPath[next] == b) || (fPath[i] == b && fPath[next] == a)) {
      // For path A, B, C and the pair A, B the insert at 1 gives A, P, B, C. For the closing pair
      // C, A it goes in at 0 and gives P, A, B, C, which is the same ring with a new start.
      fPath.InsertElem(next, point);
      inserted = true;
      // Steps over the entry the insert has shifted in, so the same crossing is not examined
      // again.
      ++i;
    }
  }
  if (inserted) ClearFlag(kRoomMeshValidFlag);
}

void Room::SetSelection(uint8 select) {
  if (HasFlag(kSelectedFlag) == (select != 0)) return;
  if (select) {
    SetFlag(kSelectedFlag);
    for (VPoint* point : fPath) point->SetFlag(kSelectedFlag);
    if (fLevel) fLevel->SelectIfPossible();
  } else {
    ClearFlag(kSelectedFlag);
    if (fLevel) fLevel->ClearFlag(kSelectedFlag);
    for (VPoint* point : fPath) point->DeselectIfPossible();
  }
  if (fData) fData->fStatusValid = 0;
}

// There is no early return for a room already selected, because its walls, points or objects may
// not be.
void Room::SetCompleteSelection() {
  SetFlag(kSelectedFlag);
  for (RoomSubObject* object : fObjects) object->SetFlag(kSelectedFlag);
  for (VPoint* point : fPath) point->SetFlag(kSelectedFlag);
  for (uint32 i = 0; i < fPath.GetElemCount(); ++i) {
    Wall* wall = GetPathWall(i);
    if (!wall) continue;
    wall->SetFlag(kSelectedFlag);
    for (WallSubObject* object : wall->GetObjects()) object->SetFlag(kSelectedFlag);
  }
  if (fLevel) fLevel->SelectIfPossible();
  if (fData) fData->fStatusValid = 0;
}

// Sets the flag directly, so neither the level's selection nor the building's status is updated
// here. An empty path counts as fully selected.
void Room::SelectIfPossible() {
  for (VPoint* point : fPath)
    if (!point->HasFlag(kSelectedFlag)) return;
  SetFlag(kSelectedFlag);
}

// A room without the saved bit is deselected. With the saved bit but an unselected path point, the
// selected flag keeps its current value.
void Room::RestoreIfPossible() {
  if (HasFlag(kSavedSelectionFlag)) {
    for (VPoint* point : fPath)
      if (!point->HasFlag(kSelectedFlag)) return;
    SetFlag(kSelectedFlag);
  } else {
    ClearFlag(kSelectedFlag);
  }
}

void Room::HideRoom() {
  if (HasFlag(kHiddenFlag)) return;
  SetFlag(kHiddenFlag);
  ClearFlag(kSelectedFlag);
  for (RoomSubObject* object : fObjects) object->ClearFlag(kSelectedFlag);
}

// Also clears the hidden flag of the objects and path points, whatever set it; HideRoom itself
// marks just the room.
void Room::ShowRoom() {
  if (!HasFlag(kHiddenFlag)) return;
  ClearFlag(kHiddenFlag);
  for (RoomSubObject* object : fObjects) object->ClearFlag(kHiddenFlag);
  for (VPoint* point : fPath) point->ClearFlag(kHiddenFlag);
}

void Room::ClearPointFlag(uint32 bits) {
  for (VPoint* point : fPath) point->ClearFlag(bits);
}

void Room::SetWallFlag(uint32 bits) {
  for (uint32 i = 0; i < fPath.GetElemCount(); ++i)
    if (Wall* wall = GetPathWall(i)) wall->SetFlag(bits);
}

void Room::SetWallsShadingDomain(int32 domain) {
  for (uint32 i = 0; i < fPath.GetElemCount(); ++i) {
    Wall* wall = GetPathWall(i);
    if (!wall) continue;
    const uint32 value = static_cast<uint32>(domain);
    // Slot 0 goes with the left domain and slot 1 with the right, matching RegisterInWalls. The
    // other side's domain and the border domain are passed back unchanged.
    if (wall->GetRoom(0) == this)
      wall->SetDomains(value, wall->GetRightDomain(), wall->GetBorderDomain());
    else
      wall->SetDomains(wall->GetLeftDomain(), value, wall->GetBorderDomain());
    wall->UpdateExplicitDomains();
  }
}

int32 Room::GetWallsDomain() const {
  // -2 doubles as the mark for "no wall seen yet". Walls with domains 4, 4 give 4; 4, 4, 7 give
  // -1.
  int32 common = -2;
  for (uint32 i = 0; i < fPath.GetElemCount(); ++i) {
    Wall* wall = GetPathWall(i);
    if (!wall) continue;
    const int32 domain = static_cast<int32>(wall->GetRoom(0) == this ? wall->GetLeftDomain() : wall->GetRightDomain());
    if (common == -2)
      common = domain;
    else if (common != domain)
      return -1;
  }
  return common;
}

// Gives 0 when the path has no walls.
float Room::GetRoomHeight() const {
  float height = 0;
  for (uint32 i = 0; i < fPath.GetElemCount(); ++i)
    if (Wall* wall = GetPathWall(i)) height = std::fmax(height, wall->GetWallHeight());
  return height;
}

// The stored -1 is matched exactly as "use the default". Without building data there is no default
// to look up, and -1 itself is returned.
float Room::GetEffectiveFloorThickness() const {
  if (fFloorThickness != -1.0f || !fData) return fFloorThickness;
  return fData->fDefaultFloorThickness;
}

float Room::GetEffectiveCeilingThickness() const {
  if (fCeilingThickness != -1.0f || !fData) return fCeilingThickness;
  return fData->fDefaultCeilingThickness;
}

// Returns true only when `stored` has changed, so the setters do no work for a refused or repeated
// value. Passing the default's own value stores -1, which keeps the room following the default if
// that changes later: with a default of 20 and 12 stored, 20 stores -1.
bool Room::AcceptThickness(float thickness, float byDefault, float other, float& stored) const {
  if (thickness == stored) return false;
  if (thickness == -1.0f || thickness == byDefault) {
    if (stored == -1.0f) return false;
    stored = -1;
    return true;
  }
  // Only -1 stands for the default: any other negative value, or no number at all, is
  // no thickness.
  if (!(thickness >= 0) || !std::isfinite(thickness)) return false;
  // The two slabs must leave a gap: with a height of 250 and 20 for the other slab, 229 is
  // accepted and 230 refused.
  if (!(thickness < GetRoomHeight() - other)) return false;
  stored = thickness;
  return true;
}

void Room::SetFloorThickness(float thickness) {
  const float byDefault = fData ? fData->fDefaultFloorThickness : -1.0f;
  if (AcceptThickness(thickness, byDefault, GetEffectiveCeilingThickness(), fFloorThickness)) SlabsChanged();
}

void Room::SetCeilingThickness(float thickness) {
  const float byDefault = fData ? fData->fDefaultCeilingThickness : -1.0f;
  if (AcceptThickness(thickness, byDefault, GetEffectiveFloorThickness(), fCeilingThickness)) SlabsChanged();
}

void Room::SlabsChanged() {
  // The faces of the path walls stand on the floor and end under the ceiling, so their
  // doors and windows may no longer fit.
  for (VPoint* point : fPath) point->InvalidateTessellation(false);
  for (uint32 i = 0; i < fPath.GetElemCount(); ++i)
    if (Wall* wall = GetPathWall(i)) wall->CheckWallObjects();
}

void Room::SetDomains(int32 floor, int32 ceiling) {
  fFloorDomain = floor;
  fCeilingDomain = ceiling;
  ClearFlag(kRoomMeshValidFlag);
}

void Room::SetUnfold(Room* chain, float unfoldV) {
  // A room chained to itself would form a loop, so that request means no chain.
  fChain = chain == this ? nullptr : chain;
  fUnfoldV = unfoldV;
  ClearFlag(kRoomMeshValidFlag);
}

void Room::ForgetChain(const Room* room) {
  if (fChain == room) fChain = nullptr;
}

void Room::FlagsChanged(uint32 before) {
  if (NoteMeshChange(before, kRoomMeshValidFlag) && fLevel) fLevel->NoteMeshChange(*this);
}

void Room::InvalidateTessellation(bool propagate) {
  // This branch clears nothing on the room itself and relies on the points to come back to it. The
  // plain branch below asks no point, which keeps the round from repeating.
  if (propagate) {
    for (VPoint* point : fPath) point->InvalidateTessellation(false);
    return;
  }
  ClearFlag(kRoomMeshValidFlag | kRoomTransientMarkFlag | kRoomSecondTransientMarkFlag);
  // The objects hold this room's frame, and their openings cut the floor above.
  const TMCCountedPtrArray<RoomSubObject> objects = fObjects;
  // The loop runs over a counted copy, so it stays valid if one of these calls changes the room's
  // object list.
  for (RoomSubObject* object : objects) {
    object->Invalidate();
    object->InvalidateTessellationOver();
  }
}

bool Room::PointIn(const TVector2& p) {
  ValidateTessellation();
  return PointIsInTriangleArray(p, fFlatMesh.triangles, fFlatMesh.points);
}

// A point inside the room is moved to the outline too. When two edges are equally near, the
// earlier one wins.
TVector2 Room::GetBestPointIn(const TVector2& p) {
  ValidateTessellation();
  TVector2 best;
  float bestDistance = 1e20f;
  const TMCClassArray<TVector2>& points = fFlatMesh.points;
  const uint32 m = points.GetElemCount();
  for (uint32 i = 0; i < m; ++i) {
    const TVector2 f = points[i];
    const TVector2 g = points[(i + 1) % m];
    const TVector2 edge = g - f;
    TVector2 candidate;
    float distance = 0;
    // Here `p` lies before the edge's start, so the start is nearest. An edge of zero length also
    // lands here, since its dot product is 0, and so never reaches the division below.
    if (DotProduct(f - p, edge) >= 0) {
      candidate = f;
      distance = (f - p).GetSquaredLength();
    } else if (DotProduct(edge, g - p) <= 0) {
      candidate = g;
      distance = (g - p).GetSquaredLength();
    } else {
      const float squared = edge.GetSquaredLength();
      const TVector2 u = edge / std::sqrt(squared);
      // Projects `p` onto the edge. For f (0, 0), g (4, 0) and p (1, 3) the candidate is (1, 0);
      // the cross product is -12 and 144 / 16 gives 9, a squared distance like those of the other
      // two cases.
      candidate = f + u * DotProduct(p - f, u);
      const float cross = CrossProduct(p - f, edge);
      distance = cross * cross / squared;
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

// The points' write indices must already match positions in `points`. If one does not, the call
// returns with `*out` untouched and no room made.
void Room::Clone(Room** out, Level* level, const TMCCountedPtrArray<VPoint>& points, ECloneChildrenMode mode) {
  TMCCountedPtrArray<VPoint> path;
  for (VPoint* point : fPath) {
    const int32 index = point->GetWriteIndex();
    // A point outside the copied list would give the copy a path on another level.
    if (index < 0 || static_cast<uint32>(index) >= points.GetElemCount()) return;
    path.AddElem(points[static_cast<std::size_t>(index)]);
  }
  TMCCountedPtr<Room> copy;
  // The side is passed in because CreateRoom enters the room into its walls before CopyBase runs.
  // Walls already present between the new points are reused.
  CreateRoom(&copy, level ? level->GetData() : fData, level, path, IsOnLeftSide());
  copy->CopyBase(*this);
  copy->fFloorThickness = fFloorThickness;
  copy->fCeilingThickness = fCeilingThickness;
  copy->fFloorDomain = fFloorDomain;
  copy->fCeilingDomain = fCeilingDomain;
  // The objects are cloned from a counted copy of the list, into a room that already has its path
  // and slab thicknesses.
  const TMCCountedPtrArray<RoomSubObject> objects = fObjects;
  for (RoomSubObject* object : objects) {
    TMCCountedPtr<RoomSubObject> clone;
    object->Clone(&clone, copy, mode);
  }
  // Done after CopyBase, so the copy starts without a valid mesh whatever the source's flags were.
  // The chain and its unfold offset are not carried over.
  copy->ClearFlag(uint32{kExtendedSelectionFlag} | kRoomMeshValidFlag | kRoomTransientMarkFlag);
  if (*out) (*out)->Release();
  *out = copy.Detach();
}
