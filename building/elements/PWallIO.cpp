/*
 * Saves a wall as a "Wall" token block and restores it from one. Writing puts out dimensions, arc,
 * domains and common data first, then the ends as point indices, then one nested block per object.
 * Reading takes the entries in whatever order they come and hands unfamiliar keywords to the
 * common base. Ends are looked up in the plan's point list the moment their entry is met, so the
 * level must be set and its points loaded before the wall is read.
 */
#include "building/elements/PWall.h"

#include <algorithm>
#include <cmath>

#include "building/elements/PPlan.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PPoint.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

MCResult WriteFloatEntry(IShTokenStream* stream, uint32 keyword, float value) {
  const MCResult result = stream->WriteKeyword(keyword);
  return result != MC_S_OK ? result : stream->WriteFloat(value);
}

// A value that is no finite number would spread through every position built from it:
// it reads as `fallback`.
MCResult ReadDimension(IShTokenStream* stream, float& value, float fallback) {
  float read = 0;
  const MCResult result = stream->ReadFloat(read);
  // A failed read leaves `value` as it was; only a successful read of NaN or infinity gives the
  // fallback.
  if (result == MC_S_OK) value = std::isfinite(read) ? read : fallback;
  return result;
}

}  // namespace

MCResult Wall::Write(IShTokenStream* stream) {
  MCResult result = stream->BeginBlock(MakeFourCC("Wall"));
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("Thic"), fThickness);
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("Heig"), fHeight);
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("ArcO"), fArc.fOffset);
  if (result != MC_S_OK) return result;
  // Stored as segments, one less than the points: 13 points are written as 12, and Read adds the 1
  // back.
  stream->WriteInt32Entry(MakeFourCC("ArcS"), fArc.fPointCount - 1);
  stream->WriteInt32Entry(MakeFourCC("LDom"), static_cast<int32>(fLeftDomain));
  stream->WriteInt32Entry(MakeFourCC("RDom"), static_cast<int32>(fRightDomain));
  stream->WriteInt32Entry(MakeFourCC("BDom"), static_cast<int32>(fBorderDomain));
  CommonBase::Write(stream, kWallTransientFlags);
  // A wall lacking an end gets no "Inde" entry at all, so reading it back leaves its ends
  // untouched.
  if (fStart && fEnd) {
    const int32 indices[2] = {std::max(0, fStart->GetWriteIndex()), std::max(0, fEnd->GetWriteIndex())};
    stream->WriteInt32ArrayEntry(MakeFourCC("Inde"), 2, indices);
  }
  for (WallSubObject* object : fObjects) object->Write(stream);
  return stream->EndBlock();
}

void Wall::ReadEnds(const int32 indices[2]) {
  // Indices that name no point leave the end unset; the plan drops such a wall once
  // its block is read.
  TMCCountedPtrArray<VPoint> none;
  const TMCCountedPtrArray<VPoint>& points = fLevel ? fLevel->GetPlan().GetPoints() : none;
  const int32 count = static_cast<int32>(points.GetElemCount());
  auto pointAt = [&](int32 index, int32 fallback) -> VPoint* {
    if (index < 0 || index >= count) return nullptr;
    // An index in range whose slot is empty falls back to point 0 for the start and point 1 for
    // the end, so the two ends do not collapse onto one point.
    if (points[index]) return points[index];
    return fallback < count ? points[fallback] : nullptr;
  };
  // The old points drop the wall while fStart and fEnd still hold them; assigning first could
  // release a point before it is told.
  for (VPoint* old : {fStart.get(), fEnd.get()})
    if (old) old->RemoveWallReference(this);
  fStart = pointAt(indices[0], 0);
  fEnd = pointAt(indices[1], 1);
  if (fStart) fStart->AddWallReference(this);
  if (fEnd) fEnd->AddWallReference(this);
}

void Wall::ReadObject(IShTokenStream* stream) {
  TMCCountedPtr<WallSubObject> object;
  BuildingPrim* building = fLevel ? fLevel->GetBuilding() : nullptr;
  WallSubObject::CreateWallSubObject(&object, this, building);
  // Taken before the object is read, so that a report points at where its block begins.
  const uint32 line = stream->TokenLine();
  object->Read(stream);
  // The local counted pointer keeps the object alive while the wall's list lets go of it.
  if (object->ReportIfUnusable("Wall::Read", line)) RemoveObjectReference(object);
}

MCResult Wall::Read(IShTokenStream* stream) {
  MCResult result = stream->NextToken();
  if (result != MC_S_OK) return result;
  if (!stream->IsBlockStart()) return MC_S_FALSE;
  // Holds a reference for the whole read, so that links changed on the way cannot delete the wall
  // under the loop.
  const TMCCountedPtr<Wall> keep(this);
  result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    switch (stream->TokenKeyword()) {
      case MakeFourCC("Thic"):
        result = ReadDimension(stream, fThickness, -1);
        break;
      case MakeFourCC("Heig"):
        result = ReadDimension(stream, fHeight, -1);
        break;
      case MakeFourCC("ArcO"):
        result = ReadDimension(stream, fArc.fOffset, 0);
        fArc.Invalidate();
        break;
      case MakeFourCC("ArcS"): {
        int32 segments = 0;
        // Widened to 64 bits so that adding 1 to the largest int32 cannot overflow before the
        // clamp. An unreadable count is skipped and the loop goes on, whereas a failed dimension
        // ends it.
        if (stream->ReadInt32(segments) == MC_S_OK)
          SetArcPointCount(static_cast<int32>(std::clamp<int64>(int64{segments} + 1, 0, kMaxArcPointCount)));
        break;
      }
      case MakeFourCC("LDom"):
      case MakeFourCC("RDom"):
      case MakeFourCC("BDom"): {
        const uint32 keyword = stream->TokenKeyword();
        int32 domain = 0;
        if (stream->ReadInt32(domain) == MC_S_OK) {
          uint32& field = keyword == MakeFourCC("LDom") ? fLeftDomain
                          : keyword == MakeFourCC("RDom") ? fRightDomain
                                                          : fBorderDomain;
          field = static_cast<uint32>(domain);
        }
        break;
      }
      case MakeFourCC("Inde"): {
        int32 indices[2] = {-1, -1};
        if (stream->ReadInt32Array(2, indices) == MC_S_OK) ReadEnds(indices);
        break;
      }
      case MakeFourCC("WObj"):
        ReadObject(stream);
        break;
      default:
        CommonBase::Read(stream, fData);
        break;
    }
    if (result == MC_S_OK) result = stream->NextToken();
  }
  // Runs after a failed read too: a stored mesh-valid bit would otherwise make
  // ValidateTessellation skip the rebuild.
  ClearFlag(kWallTransientFlags);
  return result;
}
