#include <algorithm>
#include <cmath>
#include <utility>

#include "building/elements/PSubObject.h"
#include "building/primitive/PPointBlock.h"
#include "building/primitive/ReadReports.h"
#include "host/TreeIdPathIO.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

// Whether the entry being read still holds a value on its line: blanks are passed over,
// the end of the line stays for the token reader.
bool EntryHasMoreValues(TMCiostream& raw) {
  while (raw.Peek() == ' ' || raw.Peek() == '\t') raw.Get();
  const int32 next = raw.Peek();
  return next >= 0 && next != '\n' && next != '\r';
}

constexpr std::size_t kUsualOutlineCount = 4;

bool IsFinite(const TVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A placement vector that is no finite number would spread into every transform built
// from it: it leaves the field as it was.
MCResult ReadPlacement(IShTokenStream* stream, TVector3& field) {
  TVector3 read;
  const MCResult result = stream->ReadFloat3(read);
  if (result == MC_S_OK && IsFinite(read)) field = read;
  return result;
}

}  // namespace

MCResult SubObject::Write(IShTokenStream* stream) {
  MCResult result = MC_S_OK;
  for (uint32 i = 0; result == MC_S_OK && i < fOutline.GetElemCount(); ++i)
    result = WritePointBlock(*fOutline[i], stream);
  if (result != MC_S_OK) return result;
  WriteTreeIdPath(*stream->GetIOStream(), MakeFourCC("Chil"), fChildPath);
  stream->WriteInt32Entry(MakeFourCC("Plac"), fPlacementType);
  const uint32 keys[3] = {MakeFourCC("POff"), MakeFourCC("PSca"), MakeFourCC("PRot")};
  const TVector3* values[3] = {&fOffset, &fScale, &fRotation};
  for (int32 i = 0; result == MC_S_OK && i < 3; ++i) {
    result = stream->WriteKeyword(keys[i]);
    if (result == MC_S_OK) result = stream->WriteFloat3(*values[i]);
  }
  if (result != MC_S_OK) return result;
  CommonBase::Write(stream, kObjectTransientFlags);
  return MC_S_OK;
}

MCResult SubObject::Read(IShTokenStream* stream) {
  BuildingPrimData* data = GetPointData();
  switch (stream->TokenKeyword()) {
    case MakeFourCC("Poin"): {
      TMCCountedPtr<OutlinePoint> point;
      OutlinePoint::CreatePoint(&point, data, TVector2(), this);
      // Most openings have four corners: their outline is then had in one allocation,
      // and a longer one grows from four just as it would have.
      if (fOutline.IsEmpty()) fOutline.Reserve(kUsualOutlineCount);
      AddOutlinePoint(point);
      const uint32 line = stream->TokenLine();
      bool placed = true;
      ReadPointBlock(*point, stream, kTransientFlags, &placed);
      if (!placed) {
        fOutline.RemoveElem(fOutline.GetElemCount() - 1);
        ReportDropped("SubObject::Read", line, "an outline point whose position is no finite number");
      }
      return MC_S_OK;
    }
    case MakeFourCC("Chil"): {
      TTreeIdPath path;
      ReadTreeIdPath(*stream->GetIOStream(), path);
      SetChildPath(std::move(path));
      return MC_S_OK;
    }
    case MakeFourCC("Plac"):
      return stream->ReadInt32(fPlacementType);
    case MakeFourCC("POff"):
      return ReadPlacement(stream, fOffset);
    case MakeFourCC("PSca"):
      return ReadPlacement(stream, fScale);
    case MakeFourCC("PRot"):
      return ReadPlacement(stream, fRotation);
    case MakeFourCC("ChIn"): {
      int32 ignored = 0;
      return stream->ReadInt32(ignored);
    }
    case MakeFourCC("OutC"): {
      // The count only announces the points: each is made when "Outl" gives its
      // position, so a count never costs more than the points the stream holds.
      int32 count = 0;
      const MCResult result = stream->ReadInt32(count);
      if (result != MC_S_OK) return result;
      fOutline.ArrayFree();
      fUnfilledOutline = static_cast<uint32>(std::max(count, 0));
      Invalidate();
      return MC_S_OK;
    }
    case MakeFourCC("Outl"): {
      TVector2 position;
      for (OutlinePoint* point : fOutline) {
        const MCResult result = stream->ReadFloat2(position);
        if (result != MC_S_OK) return result;
        point->SetPosition(position);
      }
      // A count beyond the positions present leaves points unfilled, and the object
      // is dropped after its block.
      for (; fUnfilledOutline > 0 && EntryHasMoreValues(*stream->GetIOStream()); --fUnfilledOutline) {
        const MCResult result = stream->ReadFloat2(position);
        if (result != MC_S_OK) return result;
        TMCCountedPtr<OutlinePoint> point;
        OutlinePoint::CreatePoint(&point, data, position, this);
        fOutline.AddElem(point);
      }
      Invalidate();
      return MC_S_OK;
    }
    default:
      return CommonBase::Read(stream, data);
  }
}

MCResult SubObject::WriteBlock(IShTokenStream* stream, uint32 keyword) {
  MCResult result = stream->BeginBlock(keyword);
  if (result != MC_S_OK) return result;
  WriteOwnEntries(stream);
  result = SubObject::Write(stream);
  if (result != MC_S_OK) return result;
  return stream->EndBlock();
}

MCResult SubObject::ReadBlock(IShTokenStream* stream) {
  MCResult result = stream->NextToken();
  if (result != MC_S_OK) return result;
  if (!stream->IsBlockStart()) return MC_S_FALSE;
  result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    ReadEntry(stream);
    result = stream->NextToken();
  }
  ClearFlag(kObjectTransientFlags);
  return result;
}
