#include "plughost/PrimitiveLevels.h"

#include <cstring>

#include "host/TMCString.h"
#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/TokenStream.h"

namespace {

// Where the building record keeps its render choice, as the host's panel knows it.
constexpr int32 kBuildingRecordSize = 376;
constexpr std::size_t kRenderAllLevelsOffset = 84;
constexpr std::size_t kRenderedLevelOffset = 88;

// Reads the names of the "Leve" blocks inside the block just opened.
MCResult ReadLevelNames(IShTokenStream& stream, std::vector<std::string>& names) {
  MCResult result = stream.NextToken();
  while (result == MC_S_OK && !stream.IsBlockEnd()) {
    if (stream.TokenKeyword() == MakeFourCC("Leve")) {
      std::string name = "level " + std::to_string(names.size());
      result = stream.NextToken();
      if (result == MC_S_OK && stream.IsBlockStart()) result = stream.NextToken();
      while (result == MC_S_OK && !stream.IsBlockEnd()) {
        if (stream.TokenKeyword() == MakeFourCC("Name")) {
          TMCString255 text;
          result = stream.ReadString(text);
          if (result == MC_S_OK && text.Length() > 0) name = text.StrGet();
        } else {
          result = stream.SkipValue();
        }
        if (result == MC_S_OK) result = stream.NextToken();
      }
      names.push_back(name);
    } else {
      result = stream.SkipValue();
    }
    if (result == MC_S_OK) result = stream.NextToken();
  }
  return result;
}

}  // namespace

std::vector<std::string> PrimitiveLevelNames(IExStreamIO& primitive) {
  std::vector<std::string> names;
  TMCCountedPtr<MemoryTokenStream> written = MemoryTokenStream::Create();
  if (primitive.Write(written) != MC_S_OK) return names;
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(written->GetText());
  if (stream->NextToken() != MC_S_OK || stream->TokenKeyword() != MakeFourCC("Buil")) return names;
  if (stream->NextToken() != MC_S_OK || !stream->IsBlockStart()) return names;
  if (ReadLevelNames(*stream, names) != MC_S_OK) names.clear();
  return names;
}

TMCCountedPtr<FacetMesh> LevelFacetMesh(I3DExGeometricPrimitive& primitive, int32 index) {
  TMCCountedPtr<IExDataExchanger> exchanger;
  if (primitive.QueryInterface(IID_IExDataExchanger, exchanger.AsSlot()) != MC_S_OK || !exchanger ||
      exchanger->GetParamsBufferSize() != kBuildingRecordSize || !exchanger->GetExtensionDataBuffer())
    return nullptr;
  uint8* record = static_cast<uint8*>(exchanger->GetExtensionDataBuffer());
  uint8 allLevels = 0;
  int32 level = 0;
  std::memcpy(&allLevels, record + kRenderAllLevelsOffset, sizeof(allLevels));
  std::memcpy(&level, record + kRenderedLevelOffset, sizeof(level));
  const uint8 one = 0;
  std::memcpy(record + kRenderAllLevelsOffset, &one, sizeof(one));
  std::memcpy(record + kRenderedLevelOffset, &index, sizeof(index));
  TMCCountedPtr<FacetMesh> mesh;
  const MCResult result = primitive.GetFacetMesh(0, &mesh);
  std::memcpy(record + kRenderAllLevelsOffset, &allLevels, sizeof(allLevels));
  std::memcpy(record + kRenderedLevelOffset, &level, sizeof(level));
  return result == MC_S_OK ? mesh : nullptr;
}
