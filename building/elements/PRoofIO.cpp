// The stored "Roof" block with its "Zone" and "Prof" blocks.

#include <cmath>

#include "building/elements/PRoof.h"
#include "building/primitive/ReadReports.h"
#include "building/primitive/PPointBlock.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

MCResult WriteFloatEntry(IShTokenStream* stream, uint32 keyword, float value) {
  const MCResult result = stream->WriteKeyword(keyword);
  return result != MC_S_OK ? result : stream->WriteFloat(value);
}

// A height that is no finite number would spread through every vertex: it reads as the
// default.
MCResult ReadHeight(IShTokenStream* stream, float& value) {
  float read = 0;
  const MCResult result = stream->ReadFloat(read);
  if (result == MC_S_OK) value = std::isfinite(read) ? read : -1.0f;
  return result;
}

// Reads the block that opens after the current keyword, token by token, handing each
// keyword inside it to `entry`. 1 when no block follows; the stream's code on an error.
template <class Entry>
MCResult ReadBlock(IShTokenStream* stream, Entry entry) {
  MCResult result = stream->NextToken();
  if (result != MC_S_OK) return result;
  if (!stream->IsBlockStart()) return MC_S_FALSE;
  result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    result = entry(stream->TokenKeyword());
    // A nested keyword without its block is passed over; its reader may already stand
    // on the end of this block.
    if (result == MC_S_FALSE) {
      result = MC_S_OK;
      if (stream->IsBlockEnd()) break;
    }
    if (result == MC_S_OK) result = stream->NextToken();
  }
  return result;
}

}  // namespace

MCResult Roof::Write(IShTokenStream* stream) const {
  MCResult result = stream->BeginBlock(MakeFourCC("Roof"));
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("Base"), fBase);
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("Heig"), fHeight);
  if (result != MC_S_OK) return result;
  stream->WriteInt32Entry(MakeFourCC("OTDo"), fOutsideTopDomain);
  stream->WriteInt32Entry(MakeFourCC("OMDo"), fOutsideMiddleDomain);
  stream->WriteInt32Entry(MakeFourCC("OBDo"), fOutsideBottomDomain);
  stream->WriteInt32Entry(MakeFourCC("InDo"), fInsideDomain);
  CommonBase::Write(stream, kRoofTransientFlags);
  result = fZone.Write(stream);
  if (result == MC_S_OK) result = fProfile->Write(stream);
  if (result != MC_S_OK) return result;
  return stream->EndBlock();
}

MCResult Roof::Read(IShTokenStream* stream) {
  const MCResult result = ReadBlock(stream, [this, stream](uint32 keyword) -> MCResult {
    switch (keyword) {
      case MakeFourCC("Base"):
        return ReadHeight(stream, fBase);
      case MakeFourCC("Heig"):
        return ReadHeight(stream, fHeight);
      case MakeFourCC("OTDo"):
        stream->ReadInt32(fOutsideTopDomain);
        return MC_S_OK;
      case MakeFourCC("OMDo"):
        stream->ReadInt32(fOutsideMiddleDomain);
        return MC_S_OK;
      case MakeFourCC("OBDo"):
        stream->ReadInt32(fOutsideBottomDomain);
        return MC_S_OK;
      case MakeFourCC("InDo"):
        stream->ReadInt32(fInsideDomain);
        return MC_S_OK;
      case MakeFourCC("Zone"):
        return fZone.Read(stream, fData, this);
      case MakeFourCC("Prof"):
        return fProfile->Read(stream, fData, this);
      default:
        CommonBase::Read(stream, fData);
        return MC_S_OK;
    }
  });
  ClearFlag(kRoofTransientFlags);
  // Eaves stored above the spine would turn every slope inside out: they come down to it.
  if (GetEffectiveMin() > GetEffectiveMax()) fBase = GetEffectiveMax();
  return result;
}

MCResult RoofZone::Write(IShTokenStream* stream) const {
  const MCResult result = stream->BeginBlock(MakeFourCC("Zone"));
  if (result != MC_S_OK) return result;
  stream->WriteInt32Entry(MakeFourCC("Coun"), static_cast<int32>(fSections.GetElemCount()));
  for (const ZoneSection& section : fSections) {
    if (stream->BeginBlock(MakeFourCC("Sect")) != MC_S_OK) continue;
    WritePointBlock(*section.fBottom, stream);
    WritePointBlock(*section.fTop, stream);
    stream->EndBlock();
  }
  return stream->EndBlock();
}

MCResult RoofZone::Read(IShTokenStream* stream, BuildingPrimData* data, Roof* roof) {
  Clear();
  const MCResult result = ReadBlock(stream, [this, stream, data, roof](uint32 keyword) -> MCResult {
    switch (keyword) {
      case MakeFourCC("Coun"):
        // A count starts the sections afresh; they are made as their blocks arrive, so
        // a count larger than the input allocates nothing.
        Clear();
        return stream->SkipValue();
      case MakeFourCC("Sect"): {
        ZoneSection section;
        const MCResult read = section.Read(stream, data, roof);
        fSections.AddElem(section);
        return read == MC_S_FALSE ? MC_S_FALSE : MC_S_OK;
      }
      default:
        return SkipUnknownEntry(stream, "Roof::Read");
    }
  });
  // A section without both points has no place in the ring.
  for (int32 i = static_cast<int32>(fSections.GetElemCount()) - 1; i >= 0; --i)
    if (!fSections[i].IsComplete()) fSections.RemoveElem(static_cast<std::size_t>(i));
  return result;
}

MCResult ZoneSection::Read(IShTokenStream* stream, BuildingPrimData* data, Roof* roof) {
  bool unplaced = false;
  const MCResult result = ReadBlock(stream, [this, stream, data, roof, &unplaced](uint32 keyword) -> MCResult {
    if (keyword != MakeFourCC("Poin")) return SkipUnknownEntry(stream, "Roof::Read");
    const bool spine = fBottom != nullptr;
    TMCCountedPtr<RoofPoint> point;
    RoofPoint::CreateRoofPoint(&point, data, TVector2(), roof, spine);
    const uint32 line = stream->TokenLine();
    bool placed = true;
    const MCResult read = ReadPointBlock(*point, stream, kTransientFlags, &placed);
    if (!placed) {
      // Without its point the section is incomplete, and the zone leaves it out.
      ReportDropped("Roof::Read", line, "a roof section whose point position is no finite number");
      unplaced = true;
    }
    // The slot says what the point is, whatever flag word it was stored with.
    if (spine) {
      point->SetFlag(kSpinePointFlag);
      fTop = point;
    } else {
      point->ClearFlag(kSpinePointFlag);
      fBottom = point;
    }
    return read == MC_S_FALSE ? MC_S_FALSE : MC_S_OK;
  });
  if (unplaced) fTop = nullptr;
  return result;
}

MCResult RoofProfile::Write(IShTokenStream* stream) const {
  MCResult result = stream->BeginBlock(MakeFourCC("Prof"));
  for (int32 i = 0; i < kProfileListCount && result == MC_S_OK; ++i) {
    result = stream->BeginBlock(GetKeyword(static_cast<EProfileList>(i)));
    if (result != MC_S_OK) break;
    stream->WriteInt32Entry(MakeFourCC("Coun"), static_cast<int32>(fLists[i].GetElemCount()));
    for (const ProfilePoint* point : fLists[i]) WritePointBlock(*point, stream);
    result = stream->EndBlock();
  }
  if (result != MC_S_OK) return result;
  return stream->EndBlock();
}

MCResult RoofProfile::Read(IShTokenStream* stream, BuildingPrimData* data, Roof* roof) {
  return ReadBlock(stream, [this, stream, data, roof](uint32 keyword) -> MCResult {
    for (int32 i = 0; i < kProfileListCount; ++i)
      if (keyword == GetKeyword(static_cast<EProfileList>(i)))
        return ReadArray(stream, static_cast<EProfileList>(i), data, roof);
    return SkipUnknownEntry(stream, "Roof::Read");
  });
}

MCResult RoofProfile::ReadArray(IShTokenStream* stream, EProfileList list, BuildingPrimData* data, Roof* roof) {
  TMCCountedPtrArray<ProfilePoint>& points = fLists[list];
  points.ArrayFree();
  const bool ridge = IsRidgeList(list);
  const bool outside = IsOutsideList(list);
  return ReadBlock(stream, [&points, stream, data, roof, ridge, outside](uint32 keyword) -> MCResult {
    switch (keyword) {
      case MakeFourCC("Coun"):
        points.ArrayFree();
        return stream->SkipValue();
      case MakeFourCC("Poin"): {
        TMCCountedPtr<ProfilePoint> point;
        ProfilePoint::CreateProfilePoint(&point, data, TVector2(), roof, ridge, outside);
        const uint32 line = stream->TokenLine();
        bool placed = true;
        const MCResult read = ReadPointBlock(*point, stream, kTransientFlags, &placed);
        if (!placed) {
          ReportDropped("Roof::Read", line, "a profile point whose position is no finite number");
          return read == MC_S_FALSE ? MC_S_FALSE : MC_S_OK;
        }
        // The list says what the point is, whatever flag word it was stored with.
        point->ClearFlag(kRidgeProfileFlag | kOutsideProfileFlag);
        point->SetFlag((ridge ? kRidgeProfileFlag : 0) | (outside ? kOutsideProfileFlag : 0));
        points.AddElem(point);
        return read == MC_S_FALSE ? MC_S_FALSE : MC_S_OK;
      }
      default:
        return SkipUnknownEntry(stream, "Roof::Read");
    }
  });
}
