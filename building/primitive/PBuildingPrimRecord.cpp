// The stored "Buil" record of BuildingPrim, for documents and undo snapshots alike.

#include <utility>

#include "building/primitive/ExceptionLog.h"
#include "building/primitive/ReadReports.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPrepareUnfoldUV.h"
#include "building/primitive/ResourceContext.h"
#include "host/TMCiostream.h"
#include "host/TreeIdPathIO.h"
#include "host/interfaces/IMCFile.h"
#include "host/interfaces/IShTokenStream.h"
#include "host/sdk/HostServices.h"

namespace {

// The record version this writer writes; older records get the legacy UV rule.
constexpr float kRecordVersion = 1.3f;
// Records older than this had their texture coordinates in units of 10 when their
// levels were low.
constexpr float kLegacyUVLength = 10.0f;
constexpr float kLegacyMeanLevelHeight = 10.0f;

// The order has to match ImagePaths: WriteContent pairs the two by index, and ReadBuildingBlock
// turns a keyword back into that index.
constexpr uint32 kPathKeywords[3] = {MakeFourCC("FBRP"), MakeFourCC("LRRP"), MakeFourCC("TBRP")};

TMCDynamicString* ImagePaths(BuildingPrimData& data, int index) {
  TMCDynamicString* paths[3] = {&data.fFrontBackImagePath, &data.fLeftRightImagePath, &data.fTopBottomImagePath};
  return paths[index];
}

TMCCountedPtr<IMCFile> FileAt(const TMCString& path) {
  TMCCountedPtr<IMCFile> file;
  if (!gFileUtilities || gFileUtilities->CreateFileObject(&file) != MC_S_OK || !file) return nullptr;
  file->SetFullPath(path);
  return file;
}

bool FileExists(const TMCString& path) {
  TMCCountedPtr<IMCFile> file = FileAt(path);
  return file && file->Exists() && !file->IsFolder();
}

TMCDynamicString FileNameOf(const TMCString& path) {
  TMCDynamicString name;
  if (TMCCountedPtr<IMCFile> file = FileAt(path)) file->GetFileName(name);
  return name;
}

}  // namespace

// What a read replaces, kept aside until the read has succeeded.
struct BuildingPrim::ReadState {
  TMCCountedPtrArray<Level> fLevels;
  TMCClassArray<UVSpaceInfo> fDomains;
  TTreeIdPath fPrivateGroupPath;
  int32 fGroundLevel = 0;
  float fUVLength = 0;
  TMCDynamicString fPaths[3];

  // Exchanges everything a read replaces between the building and this state.
  void SwapWith(BuildingPrim& building) {
    // A swap undoes itself: ReadContent's first call leaves the building with this state's empty
    // lists, and a second call after a failure brings the old content back without copying a
    // level.
    fLevels.SwapWith(building.fLevels);
    fDomains.SwapWith(building.fDomains);
    fPrivateGroupPath.fIds.SwapWith(building.fPrivateGroupPath.fIds);
    std::swap(fGroundLevel, building.fGroundLevel);
    std::swap(fUVLength, building.fData.fUVLength);
    for (int i = 0; i < 3; ++i) std::swap(fPaths[i], *ImagePaths(building.fData, i));
  }
  // The levels of this state leave their building.
  void ReleaseLevels() {
    for (Level* level : fLevels) {
      level->ReleaseLinks();
      level->ReleaseReference();
    }
    fLevels.ArrayFree();
  }
};

// The next token has to open a block; otherwise the result is not MC_S_OK and the building is
// untouched. An exception ends here as MC_S_FALSE, after ReadContent has put the old content back.
MCResult BuildingPrim::Read(IShTokenStream* stream) {
  try {
    const MCResult result = stream->NextToken();
    if (result != MC_S_OK) return result;
    if (!stream->IsBlockStart()) return MC_S_FALSE;
    return ReadContent(stream, true);
  } catch (...) {
    HandleCurrentException("BuildingPrim::Read");
    return MC_S_FALSE;
  }
}

MCResult BuildingPrim::Write(IShTokenStream* stream) {
  try {
    return WriteContent(stream);
  } catch (...) {
    HandleCurrentException("BuildingPrim::Write");
    return MC_S_FALSE;
  }
}

// Each step runs only while result is MC_S_OK, so the first failure skips the rest and is returned
// without closing the block.
MCResult BuildingPrim::WriteContent(IShTokenStream* stream) {
  MCResult result = stream->BeginBlock(MakeFourCC("Buil"));
  if (result == MC_S_OK) result = stream->WriteKeyword(MakeFourCC("Vers"));
  if (result == MC_S_OK) result = stream->WriteFloat(kRecordVersion);
  if (result == MC_S_OK) result = stream->WriteKeyword(MakeFourCC("UVLe"));
  if (result == MC_S_OK) result = stream->WriteFloat(fData.fUVLength);
  if (result == MC_S_OK) result = WriteTreeIdPath(*stream->GetIOStream(), MakeFourCC("Priv"), fPrivateGroupPath);
  // The default domains are not stored: ReadContent sets them up through DefaultShadingDomainList
  // before the ShDo entries add the others.
  for (uint32 i = kDefaultShadingDomainCount; result == MC_S_OK && i < fDomains.GetElemCount(); ++i) {
    result = stream->WriteKeyword(MakeFourCC("ShDo"));
    if (result == MC_S_OK) result = stream->WriteString(fDomains[i].fName);
  }
  // Levels go out before GrdI because the reader checks the ground index against the levels it has
  // already read.
  for (uint32 i = 0; result == MC_S_OK && i < fLevels.GetElemCount(); ++i) result = fLevels[i]->Write(stream);
  if (result == MC_S_OK) result = stream->WriteInt32Entry(MakeFourCC("GrdI"), fGroundLevel);
  for (int i = 0; result == MC_S_OK && i < 3; ++i) {
    const TMCDynamicString& path = *ImagePaths(fData, i);
    if (path.IsEmpty()) continue;
    TMCCountedPtr<IMCFile> file = FileAt(path);
    TMCDynamicString stored;
    const bool named = file && file->GetFullPath(stored) == MC_S_OK;
    result = stream->WriteKeyword(kPathKeywords[i]);
    if (result == MC_S_OK && named) result = stream->GetIOStream()->WriteCString(stored.StrGet());
  }
  if (result != MC_S_OK) return result;
  return stream->EndBlock();
}

// Expects the stream just inside an opened block. The old content is moved aside first, so the
// record is read into an emptied building. On failure the partly read levels are released and the
// old content returns; on success the old levels are released. An exception takes the failure path
// and is passed on to the caller.
MCResult BuildingPrim::ReadContent(IShTokenStream* stream, bool mayAskUser) {
  ReadState previous;
  previous.SwapWith(*this);
  // Entries a record lacks keep these defaults, such as a ground level of 0 and no private group.
  fGroundLevel = 0;
  fData.fUVLength = kDefaultUVLength;
  SetPrivateGroupPathToNone();
  MCResult result = MC_S_OK;
  try {
    fData.Validate();
    DefaultShadingDomainList();
    result = ReadRecord(stream, mayAskUser);
  } catch (...) {
    // The release comes before the swap, since afterwards fLevels holds the old levels again.
    ReleaseAllLevels();
    previous.SwapWith(*this);
    throw;
  }
  if (result != MC_S_OK) {
    ReleaseAllLevels();
    previous.SwapWith(*this);
  } else {
    previous.ReleaseLevels();
  }
  KeepActiveLevelValid();
  SetAllLevelDistanceToGround();
  // The continuous texture offsets are not stored: they are laid out again.
  if (result == MC_S_OK && fData.fUVMode == 1) PrepareUnfoldedTextures(this);
  fData.fStatusValid = 0;
  InvalidateBoundingBox();
  return result;
}

// A single id of 0 is the mark for no group; GetPrivateGroup tests the first id for it. An empty
// path is not that mark.
void BuildingPrim::SetPrivateGroupPathToNone() {
  fPrivateGroupPath.fIds.ArrayFree();
  fPrivateGroupPath.fIds.AddElem(0);
}

// version stays 0 when no Vers entry is read, so such a record counts as old. The rule is applied
// after the last block, when the levels and any UVLe value are in, because it needs the heights
// and may replace the length.
MCResult BuildingPrim::ReadRecord(IShTokenStream* stream, bool mayAskUser) {
  float version = 0;
  MCResult result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    if (stream->TokenKeyword() == MakeFourCC("Buil")) {
      result = stream->NextToken();
      if (result != MC_S_OK) return result;
      if (!stream->IsBlockStart()) return MC_S_FALSE;
      result = ReadBuildingBlock(stream, version, mayAskUser);
    } else {
      result = SkipUnknownEntry(stream, "BuildingPrim::Read");
    }
    if (result == MC_S_OK) result = stream->NextToken();
  }
  if (result == MC_S_OK) ApplyVersionRule(version);
  return result;
}

// Each case consumes its own value, and the NextToken at the foot of the loop moves to the next
// keyword. A break leaves only the switch; a result other than MC_S_OK then ends the loop.
MCResult BuildingPrim::ReadBuildingBlock(IShTokenStream* stream, float& version, bool mayAskUser) {
  MCResult result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    const uint32 keyword = stream->TokenKeyword();
    switch (keyword) {
      case MakeFourCC("Vers"):
        result = stream->ReadFloat(version);
        break;
      case MakeFourCC("UVLe"): {
        float length = kDefaultUVLength;
        result = stream->ReadFloat(length);
        fData.fUVLength = length;
        break;
      }
      case MakeFourCC("Priv"):
        // Turned into a result here, the exception keeps its own code instead of becoming the
        // MC_S_FALSE of Read.
        try {
          ReadTreeIdPath(*stream->GetIOStream(), fPrivateGroupPath);
        } catch (const TMCException& e) {
          return e.GetCode();
        }
        break;
      case MakeFourCC("ShDo"): {
        TMCString31 name;
        result = stream->ReadString(name);
        if (result == MC_S_OK) AddShadingDomain(name);
        break;
      }
      case MakeFourCC("Leve"): {
        result = stream->NextToken();
        if (result != MC_S_OK) return result;
        if (!stream->IsBlockStart()) return MC_S_FALSE;
        TMCCountedPtr<Level> level;
        Level::CreateLevel(&level, this, nullptr, nullptr);
        // The level joins the building before it is read, so it is among the levels ReadContent
        // releases if Read throws.
        AddLevelToArray(level, kTopLevel);
        // A level that could not be read whole keeps what it read; a stream error shows
        // at the next token.
        level->Read(stream);
        break;
      }
      case MakeFourCC("GrdI"): {
        int32 ground = 0;
        result = stream->ReadInt32(ground);
        if (result != MC_S_OK) break;
        // Values out of range leave fGroundLevel as it was. With 3 levels kTopLevel becomes 2;
        // with none it becomes -1 and is refused.
        const int32 count = static_cast<int32>(fLevels.GetElemCount());
        if (ground == kBottomLevel) ground = 0;
        if (ground == kTopLevel) ground = count - 1;
        if (ground >= 0 && ground < count) fGroundLevel = ground;
        SetAllLevelDistanceToGround();
        break;
      }
      case MakeFourCC("FBRP"):
      case MakeFourCC("LRRP"):
      case MakeFourCC("TBRP"): {
        const int index = keyword == kPathKeywords[0] ? 0 : (keyword == kPathKeywords[1] ? 1 : 2);
        TMCDynamicString* current = ImagePaths(fData, index);
        TMCString255 path;
        result = ReadRelativePathName(*stream->GetIOStream(), *current, path, mayAskUser);
        if (result == MC_S_OK) *current = path;
        break;
      }
      default:
        result = SkipUnknownEntry(stream, "BuildingPrim::Read");
        break;
    }
    if (result == MC_S_OK) result = stream->NextToken();
  }
  return result;
}

// Levels of 8 and 11 in a record of version 1.2 average 9.5, so the length becomes 10 whatever
// UVLe said; levels of 11 and 12 keep the length read. The test for no levels also keeps the mean
// from dividing by zero.
void BuildingPrim::ApplyVersionRule(float version) {
  // Compared in single precision: the version is stored as a float, and the float 1.3
  // lies below the double 1.3.
  if (version >= kRecordVersion || fLevels.IsEmpty()) return;
  double sum = 0;
  for (Level* level : fLevels) sum += level->GetEffectiveHeight();
  if (sum / fLevels.GetElemCount() <= kLegacyMeanLevelHeight) fData.fUVLength = kLegacyUVLength;
}

// Picks the image path in this order: the current one if its file exists, the stored one if its
// file exists, then the user's choice. Only a failed stream read gives a result other than
// MC_S_OK; an image that is not found is no error.
MCResult BuildingPrim::ReadRelativePathName(TMCiostream& stream, const TMCString& current, TMCString255& path,
                                            bool mayAskUser) {
  TMCDynamicString stored;
  const MCResult result = stream.ReadCString(stored);
  if (result != MC_S_OK) return result;
  path = current;
  // A path cut to the field would name another file.
  if (stored.Length() > path.MaxLength()) return MC_S_OK;
  if (FileExists(current)) return MC_S_OK;
  if (FileExists(stored)) {
    path = stored;
    return MC_S_OK;
  }
  // A missing file keeps its stored path when the user may not be asked, no image importer is
  // there, or the dialog gives no path that fits.
  path = stored;
  if (!mayAskUser || !gFileUtilities || !gFileFormatUtilities) return MC_S_OK;
  ResourceContext context;
  if (gFileFormatUtilities->CountImporters(MakeFourCC("imag")) == 0) return MC_S_OK;
  TMCDynamicString prompt;
  context.LoadString(prompt, 147, 2);
  prompt += FileNameOf(current.IsEmpty() ? static_cast<const TMCString&>(stored) : current);
  TMCDynamicString chosen;
  if (gFileUtilities->AskForFileToOpen(prompt, MakeFourCC("imag"), chosen) == MC_S_OK &&
      chosen.Length() <= path.MaxLength())
    path = chosen;
  return MC_S_OK;
}
