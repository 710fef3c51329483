/*
 * Keeps the flag word and shared name common to building elements and moves them to and from a
 * token stream. Flag changes made here go through ChangeFlags, so a kind's FlagsChanged hook hears
 * of copying and reading as well as of selecting.
 */
#include "building/primitive/PCommonBase.h"

#include "building/primitive/BuildingConstants.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/ReadReports.h"
#include "host/interfaces/IShTokenStream.h"

const TMCString& CommonBase::GetName() const {
  return fName ? static_cast<const TMCString&>(fName->GetText()) : kNoName;
}

void CommonBase::SetSelection(uint8 select) {
  if (select) {
    SetFlag(kSelectedFlag);
    ClearFlag(kExtendedSelectionFlag);
  } else {
    ClearFlag(kSelectedFlag);
  }
}

// The name object is shared, not duplicated; the mesh stamp and slot stay the target's own.
void CommonBase::CopyBase(const CommonBase& source) {
  ChangeFlags(source.fFlags);
  fName = source.fName;
}

bool CommonBase::NoteMeshChange(uint32 before, uint32 cacheBits) {
  const uint32 changed = before ^ fFlags;
  // Setting cache bits alone does not count, but clearing one does: with cacheBits 0x10000, going
  // from 0 to 0x10000 answers false, and going back to 0 answers true.
  if (!(changed & ~cacheBits) && !(changed & before)) return false;
  ++fMeshStamp;
  return true;
}

MCResult CommonBase::Write(IShTokenStream* stream, uint32 transient) const {
  stream->WriteInt32Entry(MakeFourCC("Flag"), static_cast<int32>(fFlags & ~transient));
  // An empty name is written too: left out, the reader would give the element its
  // default name, and a renamed element would change through an undo snapshot.
  if (fName) {
    if (stream->WriteKeyword(MakeFourCC("Name")) == MC_S_OK) stream->WriteString(fName->GetText());
  }
  return MC_S_OK;
}

MCResult CommonBase::Read(IShTokenStream* stream, BuildingPrimData* data) {
  switch (stream->TokenKeyword()) {
    case MakeFourCC("Flag"): {
      int32 flags = 0;
      const MCResult result = stream->ReadInt32(flags);
      if (result == MC_S_OK) ChangeFlags(static_cast<uint32>(flags));
      return result;
    }
    case MakeFourCC("Name"): {
      TMCString255 text;
      const MCResult result = stream->ReadString(text);
      // Without building data the text is still consumed, and the element keeps the name it had.
      if (result == MC_S_OK && data) fName = data->GetNames().GetOrAdd(text);
      return result;
    }
    default:
      return SkipUnknownEntry(stream, "Read");
  }
}
