/*
 * Keeps one level's points, walls, rooms and roofs in four counted lists, with a revision that
 * goes up when a list changes. Points, walls and rooms note their slot, so removal seldom has to
 * search; roofs are searched for. A roof that comes or goes makes the elements it cuts stale, and
 * the cut methods gather the roof undersides and hand them to a wall, room or point. Writing puts
 * the points first, because that numbers them for the walls; reading creates each element in the
 * level, fills it from the stream and deletes those that came out unusable.
 */
#include "building/elements/PPlan.h"

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofUndersides.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "building/primitive/PPointBlock.h"
#include "building/primitive/ReadReports.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

// Appends `element` to `list` and notes its slot.
template <typename T>
void AddToList(TMCCountedPtrArray<T>& list, T* element) {
  element->SetPlanSlot(list.AddElem(element));
}

// Takes `element` out of `list`, moving the last element into its slot; false for a
// stranger. The noted slot spares the search while it still holds the element (a list
// holds each element once).
template <typename T>
bool RemoveFromList(TMCCountedPtrArray<T>& list, T* element) {
  // The slot is only a hint. After MergePlan an element sits in two plans' lists but notes its
  // slot in the receiving one, so a removal from the other plan may find a different element there
  // and has to search.
  uint32 slot = element->GetPlanSlot();
  if (slot >= list.GetElemCount() || list[slot] != element) {
    const int32 found = list.FindElem(element);
    if (found < 0) return false;
    slot = static_cast<uint32>(found);
  }
  // The last element must learn its new slot before the swap moves it. Removing slot 1 of 4 writes
  // 1 into the element at slot 3; when the removed element is itself the last, nothing moves and
  // nothing is written.
  if (slot + 1 < list.GetElemCount()) list.LastElem()->SetPlanSlot(slot);
  list.RemoveElemSwapLast(slot);
  return true;
}

// Clears each chain in `list` that names a deleted element (one without a level).
template <typename T>
void ForgetDeletedChains(const TMCCountedPtrArray<T>& list) {
  for (T* element : list) {
    const T* chain = element->GetChain();
    // This reads the deleted element itself, so something must still hold it: the lists copied by
    // the deletion batch do.
    if (chain && !chain->GetLevel()) element->ForgetChain(chain);
  }
}

}  // namespace

Plan::Plan(Level* level) : fLevel(level) {}

Plan::~Plan() = default;

void Plan::AddRoom(Room* room) {
  AddToList(fRooms, room);
  ++fListRevision;
}

void Plan::AddWall(Wall* wall) {
  AddToList(fWalls, wall);
  ++fListRevision;
}

void Plan::AddPoint(VPoint* point) {
  AddToList(fPoints, point);
  ++fListRevision;
}

void Plan::AddRoof(Roof* roof) {
  // Roofs note no slot, so AddToList is not used here and removal searches the list.
  fRoofs.AddElem(roof);
  ++fListRevision;
  InvalidateCutElements();
}

void Plan::InvalidateCutElements() {
  for (Wall* wall : fWalls) wall->InvalidateTessellation(false);
  for (Room* room : fRooms) room->InvalidateTessellation(false);
  // A point loses only the flag for its column here, whereas InvalidateTessellation drops its mesh
  // state through the point's own method.
  for (VPoint* point : fPoints) point->ClearFlag(kColumnValidFlag);
}

void Plan::ReleaseLinks() {
  // Elements merged into another plan belong to that plan's level and keep their links.
  for (Roof* roof : fRoofs)
    if (roof->GetLevel() == fLevel) roof->ReleaseLinks();
  for (Room* room : fRooms)
    if (room->GetLevel() == fLevel) room->ReleaseLinks();
  for (Wall* wall : fWalls)
    if (wall->GetLevel() == fLevel) wall->ReleaseLinks();
  for (VPoint* point : fPoints)
    if (point->GetLevel() == fLevel) point->ReleaseLinks();
}

void Plan::RemovePointReference(VPoint* point) {
  // The revision stays as it is when the point was not in the list, so a repeated removal does not
  // look like a change.
  if (RemoveFromList(fPoints, point)) ++fListRevision;
}

void Plan::RemoveWallReference(Wall* wall) {
  if (RemoveFromList(fWalls, wall)) ++fListRevision;
}

void Plan::RemoveRoomReference(Room* room) {
  if (RemoveFromList(fRooms, room)) ++fListRevision;
}

void Plan::RemoveRoofReference(Roof* roof) {
  const int32 index = fRoofs.FindElem(roof);
  if (index < 0) return;
  fRoofs.RemoveElemSwapLast(static_cast<std::size_t>(index));
  ++fListRevision;
  InvalidateCutElements();
}

void Plan::ForgetChainsTo(const Wall* wall) {
  // With a batch open, the chains stay in place until Close clears them in one pass.
  if (fDeleting) return;
  for (Wall* other : fWalls) other->ForgetChain(wall);
}

void Plan::ForgetChainsTo(const Room* room) {
  if (fDeleting) return;
  for (Room* other : fRooms) other->ForgetChain(room);
}

// A batch opened inside another gets a null plan, so its Close does nothing and the outer batch
// alone clears the flag and the chains. The lists are copied before any deletion, which lets the
// caller walk them while the plan's own lists shrink and reorder.
Plan::DeletionBatch::DeletionBatch(Plan& plan)
    : fPlan(plan.fDeleting ? nullptr : &plan), fRooms(plan.fRooms), fWalls(plan.fWalls) {
  if (fPlan) fPlan->fDeleting = true;
}

Plan::DeletionBatch::~DeletionBatch() { Close(); }

void Plan::DeletionBatch::Close() {
  if (!fPlan) return;
  Plan& plan = *fPlan;
  // Set to null first, so that the destructor does nothing after an explicit Close.
  fPlan = nullptr;
  plan.fDeleting = false;
  ForgetDeletedChains(plan.fWalls);
  ForgetDeletedChains(plan.fRooms);
}

void Plan::MergePlan(Plan* other) {
  // One step of the revision covers all four lists, even when the other plan is empty.
  ++fListRevision;
  BuildingPrimData* data = fLevel ? fLevel->GetData() : nullptr;
  for (Roof* roof : other->fRoofs) {
    // Level and data are switched before the element enters this plan's list. The other plan keeps
    // its references, but its ReleaseLinks then passes over these elements because their level is
    // no longer its own.
    roof->SetLevel(fLevel);
    roof->SetData(data);
  }
  for (Roof* roof : other->fRoofs) fRoofs.AddElem(roof);
  for (Room* room : other->fRooms) {
    room->SetLevel(fLevel);
    room->SetData(data);
  }
  for (Room* room : other->fRooms) AddToList(fRooms, room);
  for (Wall* wall : other->fWalls) {
    wall->SetLevel(fLevel);
    wall->SetData(data);
  }
  for (Wall* wall : other->fWalls) AddToList(fWalls, wall);
  for (VPoint* point : other->fPoints) {
    point->SetLevel(fLevel);
    point->SetData(data);
  }
  for (VPoint* point : other->fPoints) AddToList(fPoints, point);
}

void Plan::CutWallWithRoofs(Wall* wall) {
  if (fRoofs.IsEmpty()) return;
  // Gathers the undersides for this one wall. To cut many elements, call GetRoofUndersides once
  // and pass the result to the overloads below.
  RoofUndersides roofs;
  GetRoofUndersides(roofs);
  CutWallWithRoofs(wall, roofs);
}

void Plan::CutRoomWithRoofs(Room* room) {
  if (fRoofs.IsEmpty()) return;
  RoofUndersides roofs;
  GetRoofUndersides(roofs);
  CutRoomWithRoofs(room, roofs);
}

void Plan::CutPointWithRoofs(VPoint* point) {
  if (fRoofs.IsEmpty()) return;
  RoofUndersides roofs;
  GetRoofUndersides(roofs);
  if (roofs.fHasRoof) point->CutGeometry(roofs.fTriangles, roofs.fZMin, roofs.fZMax);
}

void Plan::CutWallWithRoofs(Wall* wall, const RoofUndersides& roofs) {
  if (roofs.fHasRoof) wall->CutGeometry(roofs.fTriangles, roofs.fZMin, roofs.fZMax);
}

void Plan::CutRoomWithRoofs(Room* room, const RoofUndersides& roofs) {
  if (roofs.fHasRoof) room->CutGeometry(roofs.fTriangles, roofs.fZMin, roofs.fZMax);
}

void Plan::GetRoofUndersides(RoofUndersides& roofs) const {
  const float elevation = fLevel ? fLevel->GetElevation() : 0.0f;
  TMCArray<TriangleVertices> triangles;
  for (Roof* roof : fRoofs) {
    roof->GetInsideTriangleVertices(triangles);
    // Roof heights count from the level's elevation: at elevation 3, a roof from 0 to 2.5 gives
    // the band 3 to 5.5. Without a level the elevation is taken as 0.
    roofs.AddRoof(triangles, elevation + roof->GetEffectiveMin(), elevation + roof->GetEffectiveMax());
  }
}

void Plan::ClearWallFlag(uint32 mask) {
  for (Wall* wall : fWalls) wall->ClearFlag(mask);
}

void Plan::ClearPointFlag(uint32 mask) {
  for (VPoint* point : fPoints) point->ClearFlag(mask);
}

void Plan::InvalidateTessellation() {
  for (VPoint* point : fPoints) point->InvalidateTessellation(false);
  for (Wall* wall : fWalls) wall->InvalidateTessellation(false);
  for (Room* room : fRooms) room->InvalidateTessellation(false);
  for (Roof* roof : fRoofs) roof->InvalidateTessellation();
}

void Plan::InvalidateAll() { InvalidateTessellation(); }

// The box is grown, not reset, and the answer tells whether anything was added. Wall meshes that
// are empty are passed over.
bool Plan::GetWallBBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly) {
  bool added = false;
  if (tessellated) {
    for (Wall* wall : fWalls) {
      if (selectionOnly && !wall->HasFlag(kSelectedFlag)) continue;
      const TBBox3D& wallBox = wall->GetBoundingBox();
      if (wallBox.IsEmpty()) continue;
      box.AddBox(wallBox);
      added = true;
    }
    return added;
  }
  const float z0 = fLevel ? fLevel->GetElevation() : 0.0f;
  const float z1 = z0 + (fLevel ? fLevel->GetEffectiveHeight() : 0.0f);
  // Without meshes each point counts as a vertical line of storey height, whether or not a wall
  // ends there: at elevation 3 and height 2.5 it adds z 3 and z 5.5.
  for (VPoint* point : fPoints) {
    if (selectionOnly && !point->HasFlag(kSelectedFlag)) continue;
    const TVector2& p = point->GetPosition();
    box.AddPoint(TVector3(p.x, p.y, z0));
    box.AddPoint(TVector3(p.x, p.y, z1));
    added = true;
  }
  return added;
}

MCResult Plan::Write(IShTokenStream* stream) const {
  MCResult result = stream->BeginBlock(MakeFourCC("Plan"));
  // The floating end of an open wall chain and the rubber wall to it exist only while the
  // chain is drawn: no document or undo snapshot keeps them.
  int32 written = 0;
  const VPoint* chainEnd = fLevel && fLevel->GetBuilding() ? fLevel->GetBuilding()->GetWallChainEnd() : nullptr;
  for (uint32 i = 0; i < fPoints.GetElemCount() && result == MC_S_OK; ++i) {
    VPoint* point = fPoints[i];
    if (point == chainEnd) {
      // The number -1 marks the point as left out, for the wall and room loops below. The others
      // are numbered without a gap: of three points with the chain end in the middle, the outer
      // two get 0 and 1, matching their places when the list is read back.
      point->SetWriteIndex(-1);
      continue;
    }
    point->SetWriteIndex(written++);
    result = WritePointBlock(*point, stream, kPointTransientFlags);
  }
  // A missing end point does not count as left out, so such a wall is still written.
  const auto left = [](const VPoint* point) { return point && point->GetWriteIndex() < 0; };
  for (uint32 i = 0; i < fWalls.GetElemCount() && result == MC_S_OK; ++i) {
    Wall* wall = fWalls[i];
    if (left(wall->GetStartPoint()) || left(wall->GetEndPoint())) continue;
    result = wall->Write(stream);
  }
  for (uint32 i = 0; i < fRooms.GetElemCount() && result == MC_S_OK; ++i) {
    bool onChain = false;
    // One left-out point in the path is enough to leave out the whole room.
    for (const VPoint* point : fRooms[i]->GetPath()) onChain = onChain || left(point);
    if (!onChain) result = fRooms[i]->Write(stream);
  }
  for (uint32 i = 0; i < fRoofs.GetElemCount() && result == MC_S_OK; ++i) result = fRoofs[i]->Write(stream);
  // After a failure the later loops have not run and the block is not closed; the caller gets the
  // first failing code.
  if (result != MC_S_OK) return result;
  return stream->EndBlock();
}

MCResult Plan::Read(IShTokenStream* stream) {
  MCResult result = stream->NextToken();
  if (result != MC_S_OK) return result;
  if (!stream->IsBlockStart()) return MC_S_FALSE;
  // Unusable points stay in the list until everything is read. Deleting point 1 of 0, 1, 2 at once
  // would move point 2 into its slot, and walls read later would get the wrong ends.
  TMCCountedPtrArray<VPoint> unplaced;
  result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    switch (stream->TokenKeyword()) {
      case MakeFourCC("Poin"):
        result = ReadPoint(stream, unplaced);
        break;
      case MakeFourCC("Wall"):
      case MakeFourCC("WCre"):
        result = ReadWall(stream);
        break;
      case MakeFourCC("Room"):
        result = ReadRoom(stream);
        break;
      case MakeFourCC("Roof"):
        result = ReadRoof(stream);
        break;
      default:
        result = SkipUnknownEntry(stream, "Plan::Read");
        break;
    }
    // The stream moves on once per entry, so each reader must stop on the last token of its own
    // entry.
    if (result == MC_S_OK) result = stream->NextToken();
  }
  // This also runs when reading broke off early, so no unplaced point stays behind on failure.
  for (VPoint* point : unplaced) point->DeletePoint();
  return result;
}

MCResult Plan::ReadPoint(IShTokenStream* stream, TMCCountedPtrArray<VPoint>& unplaced) {
  TMCCountedPtr<VPoint> point;
  VPoint::CreatePoint(&point, fLevel ? fLevel->GetData() : nullptr, fLevel, TVector2(), nullptr);
  // Taken before the block is read, because reading moves the stream on and the report should name
  // the line where the entry starts.
  const uint32 line = stream->TokenLine();
  bool placed = true;
  const MCResult result = ReadPointBlock(*point, stream, kPointTransientFlags, &placed);
  if (!placed) {
    ReportDropped("Plan::Read", line, "a point whose position is no finite number (and the walls it ends)");
    unplaced.AddElem(point);
  }
  return result;
}

MCResult Plan::ReadWall(IShTokenStream* stream) {
  TMCCountedPtr<Wall> wall;
  BuildingPrimData* data = fLevel ? fLevel->GetData() : nullptr;
  // The keyword decides the class before anything is read, since the wall must exist to read its
  // own block.
  if (stream->TokenKeyword() == MakeFourCC("WCre"))
    WallWithCrenel::CreateWall(&wall, data, fLevel, nullptr, nullptr);
  else
    Wall::CreateWall(&wall, data, fLevel, nullptr, nullptr);
  const uint32 line = stream->TokenLine();
  const MCResult result = wall->Read(stream);
  // Tested even when Read failed, so a half-read wall does not stay in the plan. Dropping it
  // leaves the result alone: a bad wall in a readable stream does not stop the loading.
  if (!wall->HasTwoEnds()) {
    // A wall needs two distinct points of its level; any other stored ends would leave
    // it dangling in every later walk.
    ReportDropped("Plan::Read", line, "a wall without two distinct points of its level");
    wall->DeleteWall();
  }
  return result;
}

MCResult Plan::ReadRoom(IShTokenStream* stream) {
  TMCCountedPtr<Room> room;
  Room::CreateRoom(&room, fLevel ? fLevel->GetData() : nullptr, fLevel, TMCCountedPtrArray<VPoint>(), true);
  const uint32 line = stream->TokenLine();
  const MCResult result = room->Read(stream);
  // The room was created with an empty path, so a path that is still empty means that reading gave
  // it none.
  if (room->GetPath().IsEmpty()) {
    ReportDropped("Plan::Read", line, "a room without a closed path of its level's points");
    room->DeleteRoom();
  }
  return result;
}

MCResult Plan::ReadRoof(IShTokenStream* stream) {
  TMCCountedPtr<Roof> roof;
  Roof::CreateRoof(&roof, fLevel ? fLevel->GetData() : nullptr, fLevel);
  const uint32 line = stream->TokenLine();
  const MCResult result = roof->Read(stream);
  // Two sections are dropped and three are kept, the fewest that can enclose an area.
  if (roof->GetZone().GetSectionCount() < 3) {
    // A ring of fewer than three sections covers nothing and cannot be edited back into
    // a roof.
    ReportDropped("Plan::Read", line, "a roof with fewer than three sections");
    roof->DeleteRoof();
  }
  return result;
}
