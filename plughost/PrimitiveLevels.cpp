/*
 * Takes a building apart into storeys by way of its own written text. ReadPrimitiveLevels has the
 * primitive write itself, collects the level names from that text and works out from the parameter
 * record which levels render. LevelFacetMesh later edits the kept text so that one level stays
 * visible, reads it into a fresh component and asks that for its mesh, which leaves the original
 * primitive untouched. A level's index is its place among the "Leve" blocks, and it ties names,
 * render flags and edited flags together.
 */
#include "plughost/PrimitiveLevels.h"

#include <cstring>

#include "host/TMCString.h"
#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/TokenStream.h"

namespace {

// The level flag bit that keeps a level out of the rendered mesh.
constexpr uint32 kLevelHiddenFlag = 0x4;
// The building's parameter record: the render-all byte and the rendered level's selector.
constexpr uint32 kRecordSize = 376;
constexpr std::size_t kRenderAllOffset = 84;
constexpr std::size_t kRenderedLevelOffset = 88;
constexpr int32 kAllLevelsSelector = -1;
constexpr int32 kTopLevelSelector = -2;
constexpr int32 kFirstLevelSelector = -4;

// Which of `count` levels the host renders, from the primitive's parameter record.
std::vector<bool> RenderedLevels(IExStreamIO& primitive, std::size_t count) {
  // The offsets hold for a record of exactly the expected size. If the record is missing or of
  // another size, nothing is read from it and the levels all count as rendered.
  TMCCountedPtr<IExDataExchanger> data;
  if (primitive.QueryInterface(IID_IExDataExchanger, data.AsSlot()) != MC_S_OK || !data ||
      data->GetParamsBufferSize() != kRecordSize || !data->GetExtensionDataBuffer())
    return std::vector<bool>(count, true);
  const auto* record = static_cast<const unsigned char*>(data->GetExtensionDataBuffer());
  if (record[kRenderAllOffset]) return std::vector<bool>(count, true);
  int32 selector = 0;
  // The record is raw bytes, so the selector is copied out rather than read through a cast
  // pointer, which would depend on alignment.
  std::memcpy(&selector, record + kRenderedLevelOffset, sizeof selector);
  if (selector == kAllLevelsSelector) return std::vector<bool>(count, true);
  std::vector<bool> rendered(count, false);
  if (count == 0) return rendered;
  // The return above guarantees a count of at least 1, so count - 1 cannot wrap. With 3 levels, -2
  // becomes 2 and -4 becomes 0, while -3 or 5 fails the range test and leaves every entry false.
  if (selector == kTopLevelSelector) selector = static_cast<int32>(count - 1);
  if (selector == kFirstLevelSelector) selector = 0;
  if (selector >= 0 && static_cast<std::size_t>(selector) < count) rendered[static_cast<std::size_t>(selector)] = true;
  return rendered;
}

// Reads the names of the "Leve" blocks inside the block just opened.
MCResult ReadLevelNames(IShTokenStream& stream, std::vector<std::string>& names) {
  // Steps from the block's opening to its first keyword. Each turn of the loop consumes one entry
  // and then advances, so the test sees a keyword or the block's end; an error in result stops
  // both loops.
  MCResult result = stream.NextToken();
  while (result == MC_S_OK && !stream.IsBlockEnd()) {
    if (stream.TokenKeyword() == MakeFourCC("Leve")) {
      // The fallback counts from 0, so a nameless third level is called "level 2". An empty "Name"
      // entry keeps it too.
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

// The written block with every level but `kept` hidden. The writer puts each level's
// "Flag" entry on its own line, two blanks deeper than the level's "Leve {".
std::string HideOtherLevels(const std::string& written, std::size_t kept) {
  std::string text;
  std::size_t level = 0;
  bool inLevel = false;
  std::size_t start = 0;
  while (start < written.size()) {
    std::size_t end = written.find('\n', start);
    // The newline stays part of the line, so lines that are not edited are copied unchanged.
    end = end == std::string::npos ? written.size() : end + 1;
    std::string line = written.substr(start, end - start);
    start = end;
    // rfind with position 0 is a prefix test. The exact indentation matters: a closing brace
    // nested deeper than two blanks does not end the level, so the level count stays in step with
    // fNames.
    if (line.rfind("  Leve {", 0) == 0) {
      inLevel = true;
    } else if (inLevel && line.rfind("  }", 0) == 0) {
      inLevel = false;
      ++level;
    } else if (inLevel && level != kept && line.rfind("    Flag ", 0) == 0) {
      // The number starts after the 9 characters of the prefix. A flag value of 1 becomes 1 | 4 =
      // 5, and a level already hidden keeps its value. The cast back to int32 writes values with
      // the top bit set as negative numbers, which stoul wraps back to the same 32 bits.
      const uint32 flags = static_cast<uint32>(std::stoul(line.substr(9)));
      line = "    Flag " + std::to_string(static_cast<int32>(flags | kLevelHiddenFlag)) + "\n";
    }
    text += line;
  }
  return text;
}

}  // namespace

// A primitive that cannot be written, or whose text does not open with a "Buil" block, gives an
// empty name list, which callers take as "not a building".
PrimitiveLevels ReadPrimitiveLevels(IExStreamIO& primitive) {
  PrimitiveLevels levels;
  TMCCountedPtr<MemoryTokenStream> written = MemoryTokenStream::Create();
  if (primitive.Write(written) != MC_S_OK) return levels;
  levels.fWritten = written->GetText();
  if (!levels.fWritten.empty() && levels.fWritten.back() != '\n') levels.fWritten += '\n';
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(levels.fWritten);
  if (stream->NextToken() != MC_S_OK || stream->TokenKeyword() != MakeFourCC("Buil")) return levels;
  if (stream->NextToken() != MC_S_OK || !stream->IsBlockStart()) return levels;
  // A half-read list would pass for a building with fewer levels, so a read error drops all the
  // names.
  if (ReadLevelNames(*stream, levels.fNames) != MC_S_OK) levels.fNames.clear();
  levels.fRendered = RenderedLevels(primitive, levels.fNames.size());
  return levels;
}

// Tries the bundles in turn until one can create the class. That bundle then decides: if its copy
// fails to read or gives no mesh, the result is null and no further bundle is asked.
TMCCountedPtr<FacetMesh> LevelFacetMesh(const std::vector<Bundle*>& bundles, const MCGUID& classId,
                                        const PrimitiveLevels& levels, std::size_t index) {
  // The block is wrapped in a "Data" block, and the stream is advanced onto its first token before
  // Read gets it.
  const std::string text = "Data {\n" + HideOtherLevels(levels.fWritten, index) + "}\n";
  for (Bundle* bundle : bundles) {
    TMCCountedPtr<IExStreamIO> copy;
    if (bundle->CreateComponent(classId, IID_IExStreamIO, copy.AsSlot()) != MC_S_OK || !copy) continue;
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    if (stream->NextToken() != MC_S_OK || copy->Read(stream) != MC_S_OK) return nullptr;
    copy->FinishRead(nullptr);
    TMCCountedPtr<I3DExGeometricPrimitive> geometry;
    if (copy->QueryInterface(IID_I3DExGeometricPrimitive, geometry.AsSlot()) != MC_S_OK || !geometry) return nullptr;
    TMCCountedPtr<FacetMesh> mesh;
    if (geometry->GetFacetMesh(0, &mesh) != MC_S_OK) return nullptr;
    return mesh;
  }
  return nullptr;
}
