/*
 * Saves a room as one keyword block and restores it from such a block. The outline travels as
 * indices into the point list of the level's plan, so the points need their write indices before a
 * room is written, and the plan needs its points before a room is read. Reading fills fields as
 * their keywords turn up and tests the outline only after the loop, when the entries are in. The
 * openings are nested blocks, which join the room's object list as they are read.
 */
#include <cmath>

#include "building/elements/PPlan.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/primitive/PPoint.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

// The value goes out only after its keyword did; the first code other than MC_S_OK is returned.
MCResult WriteFloatEntry(IShTokenStream* stream, uint32 keyword, float value) {
  const MCResult result = stream->WriteKeyword(keyword);
  return result != MC_S_OK ? result : stream->WriteFloat(value);
}

// A slab thickness is -1 (the default) or a finite length; anything else reads as the
// default.
MCResult ReadThickness(IShTokenStream* stream, float& thickness) {
  float read = 0;
  const MCResult result = stream->ReadFloat(read);
  // For example 0 stays 0, while -0.5 and infinity become -1. A failed read leaves the old
  // thickness, and its code ends the loop in Room::Read.
  if (result == MC_S_OK) thickness = std::isfinite(read) && read >= 0 ? read : -1.0f;
  return result;
}

}  // namespace

MCResult Room::Write(IShTokenStream* stream) const {
  MCResult result = stream->BeginBlock(MakeFourCC("Room"));
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("FloT"), fFloorThickness);
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("CeiT"), fCeilingThickness);
  if (result != MC_S_OK) return result;
  stream->WriteInt32Entry(MakeFourCC("FDom"), fFloorDomain);
  stream->WriteInt32Entry(MakeFourCC("CDom"), fCeilingDomain);
  const uint32 count = fPath.GetElemCount();
  // The count precedes the indices because ReadPath needs it when the array arrives.
  stream->WriteInt32Entry(MakeFourCC("PatC"), static_cast<int32>(count));
  TMCArray<int32> indices;
  indices.Reserve(count);
  // A negative write index goes out as 0, so the array still holds exactly `count` entries.
  for (VPoint* point : fPath) indices.AddElem(point->GetWriteIndex() < 0 ? 0 : point->GetWriteIndex());
  stream->WriteInt32ArrayEntry(MakeFourCC("Path"), count, indices.begin());
  for (uint32 i = 0; result == MC_S_OK && i < fObjects.GetElemCount(); ++i) result = fObjects[i]->Write(stream);
  if (result != MC_S_OK) return result;
  CommonBase::Write(stream, kRoomTransientFlags);
  return stream->EndBlock();
}

// Rebuilds the path from the first `count` indices; further ones are ignored. A count of zero or
// less is a valid empty path, while too few indices or a room without a level fail.
bool Room::ReadPath(const TMCArray<int32>& indices, int32 count) {
  fPath.ArrayFree();
  if (count <= 0) return true;
  if (indices.GetElemCount() < static_cast<uint32>(count) || !fLevel) return false;
  const TMCCountedPtrArray<VPoint>& points = fLevel->GetPlan().GetPoints();
  // The count is one the input's indices bear out, so it allocates no more than they do.
  fPath.Reserve(static_cast<std::size_t>(count));
  for (int32 i = 0; i < count; ++i) {
    const int32 index = indices[static_cast<std::size_t>(i)];
    // One bad index discards the whole path: with 5 points, index 5 fails and the points already
    // added go too.
    if (index < 0 || static_cast<uint32>(index) >= points.GetElemCount() || !points[static_cast<std::size_t>(index)]) {
      fPath.ArrayFree();
      return false;
    }
    fPath.AddElem(points[static_cast<std::size_t>(index)]);
  }
  return true;
}

void Room::ReadObject(IShTokenStream* stream) {
  TMCCountedPtr<RoomSubObject> object;
  RoomSubObject::CreateRoomSubObject(&object, this, fLevel ? fLevel->GetBuilding() : nullptr);
  // Taken before the read moves the stream on, so that a report names the line where the object
  // starts.
  const uint32 line = stream->TokenLine();
  object->Read(stream);
  // Creation has already put the object in the room's list, so an unusable one must be taken out
  // again; the local pointer keeps it alive until then.
  if (object->ReportIfUnusable("Room::Read", line)) RemoveObjectReference(object);
}

MCResult Room::Read(IShTokenStream* stream) {
  MCResult result = stream->NextToken();
  if (result != MC_S_OK) return result;
  if (!stream->IsBlockStart()) return MC_S_FALSE;
  // Openings hold their room, and a rejected one lets go of it again; this reference keeps that
  // from destroying the room during the read.
  const TMCCountedPtr<Room> keep(this);
  int32 count = 0;
  bool pathValid = true;
  result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    switch (stream->TokenKeyword()) {
      case MakeFourCC("FloT"):
        result = ReadThickness(stream, fFloorThickness);
        break;
      case MakeFourCC("CeiT"):
        result = ReadThickness(stream, fCeilingThickness);
        break;
      case MakeFourCC("FDom"):
      case MakeFourCC("CDom"):
      case MakeFourCC("PatC"): {
        const uint32 keyword = stream->TokenKeyword();
        int32 value = 0;
        // An unreadable number leaves its field unchanged and does not end the loop.
        if (stream->ReadInt32(value) == MC_S_OK) {
          int32& field = keyword == MakeFourCC("FDom") ? fFloorDomain : keyword == MakeFourCC("CDom") ? fCeilingDomain
                                                                                                      : count;
          field = value;
        }
        break;
      }
      case MakeFourCC("Path"): {
        TMCArray<int32> indices;
        if (stream->ReadInt32ArrayAll(indices) == MC_S_OK) pathValid = ReadPath(indices, count);
        break;
      }
      case MakeFourCC("RObj"):
        ReadObject(stream);
        break;
      default:
        CommonBase::Read(stream, fData);
        break;
    }
    if (result == MC_S_OK) result = stream->NextToken();
  }
  // A path that names a point the level does not have, closes no room or cannot get its
  // walls leaves the room without a path, which the plan then drops.
  if (!pathValid || !CleanPath(fPath) || !RegisterInWalls()) fPath.ArrayFree();
  // Cleared last, so that transient flags set during the read do not survive it.
  ClearFlag(kRoomTransientFlags);
  return result;
}
