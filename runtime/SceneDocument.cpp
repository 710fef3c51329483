/*
 * Reads a document of keyword entries into primitives whose components the bundles make, and
 * writes it back. Entries that do not become a primitive are noted by line range while the tokens
 * are read, and their text is copied from the input in a second pass. A kept entry remembers how
 * many primitives came before it, which lets Write put it back between the same neighbours. Any
 * result other than MC_S_OK stops the reading or writing at that point.
 */
#include "runtime/SceneDocument.h"

#include <cstdio>

#include "host/TMCString.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/TokenStream.h"

namespace {

constexpr uint32 kPrimitiveKey = MakeFourCC("Prim");
constexpr uint32 kClassKey = MakeFourCC("Clas");
constexpr uint32 kNameKey = MakeFourCC("Name");
constexpr uint32 kDataKey = MakeFourCC("Data");

std::string StreamError(IShTokenStream& stream, const char* what) {
  const char* message = stream.GetErrorMessage();
  std::string text = what;
  if (message && *message) text += std::string(": ") + message;
  return text;
}

// A keyword as text for messages; bytes that do not print are shown as '?'.
std::string KeywordText(uint32 keyword) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((keyword >> shift) & 0xff);
    text += c > 0x20 && c < 0x7f ? c : '?';
  }
  return text;
}

std::string LineText(uint32 line) { return "line " + std::to_string(line) + ": "; }

TMCCountedPtr<IExStreamIO> MakeComponent(const MCGUID& classId, const std::vector<Bundle*>& bundles) {
  // The bundles are asked in order and the first that makes the class wins; null means none could.
  for (Bundle* bundle : bundles) {
    TMCCountedPtr<IExStreamIO> component;
    if (bundle->CreateComponent(classId, IID_IExStreamIO, component.AsSlot()) == MC_S_OK && component)
      return component;
  }
  return nullptr;
}

}  // namespace

std::string DocumentClassId(const MCGUID& id) {
  // The words print as signed, like the int32 values ReadPrimitive and Write exchange with the
  // stream: 0xFFFFFFFE appears as -2.
  return "Clas 4 " + std::to_string(static_cast<int32>(id.w1)) + " " + std::to_string(static_cast<int32>(id.w2)) + " " +
         std::to_string(static_cast<int32>(id.w3)) + " " + std::to_string(static_cast<int32>(id.w4));
}

MCResult SceneDocument::Read(IShTokenStream& stream, const std::vector<Bundle*>& bundles, std::string& error,
                             std::vector<std::string>& warnings) {
  MCResult result = stream.NextToken();
  // Kept entries are copied as whole lines: one that starts on the line where the entry
  // before it ended, or ends where the next one starts, cannot be copied without a piece
  // of its neighbour, which would make the saved document unreadable.
  uint32 previousEnd = 0;
  while (result == MC_S_OK && !stream.IsBlockEnd()) {
    const uint32 line = stream.TokenLine();
    const uint32 keyword = stream.TokenKeyword();
    bool kept = true;
    bool unread = false;
    if (keyword == kPrimitiveKey) {
      ++fPrimitiveBlocks;
      bool made = false;
      result = ReadPrimitive(stream, bundles, error, warnings, made);
      kept = !made;
    } else {
      unread = true;
      result = stream.SkipValue();
    }
    // Taken before NextToken moves on: the line on which this entry's last token stands.
    const uint32 end = stream.TokenLine();
    if (result == MC_S_OK) result = stream.NextToken();
    if (result == MC_S_OK && kept) {
      const bool atEnd = stream.GetTokenKind() == EShTokenKind::kEndOfStream;
      const bool sharesALine = line == previousEnd || (!atEnd && stream.TokenLine() == end);
      if (sharesALine)
        warnings.push_back(LineText(line) + "\"" + KeywordText(keyword) +
                           "\" shares a line with another entry; it is not kept");
      else
        fKept.push_back({fPrimitives.size(), line, atEnd ? 0u : stream.TokenLine() - 1, {}});
      // A primitive that was not made has had its warning from ReadPrimitive already.
      if (unread && !sharesALine)
        warnings.push_back(LineText(line) + "\"" + KeywordText(keyword) +
                           "\" is not read by the host; it is kept as it stands");
    }
    previousEnd = end;
  }
  // Runs only after the last token, because it moves the stream's read position back to the start.
  if (result == MC_S_OK && !fKept.empty()) result = TakeKeptText(stream);
  if (result != MC_S_OK && error.empty()) error = StreamError(stream, "the document could not be read");
  return result;
}

MCResult SceneDocument::TakeKeptText(IShTokenStream& stream) {
  TMCiostream* io = stream.GetIOStream();
  if (!io || io->Seek(0) != MC_S_OK) return MC_E_STREAMREAD;
  std::string input(static_cast<std::size_t>(io->GetLength()), '\0');
  if (io->ReadBytes(input.data(), static_cast<uint32>(input.size())) != input.size()) return MC_E_STREAMREAD;
  // Where each line starts: lineStarts[n - 1] for line n, the input's end last.
  std::vector<std::size_t> lineStarts{0};
  for (std::size_t i = 0; i < input.size(); ++i)
    if (input[i] == '\n') lineStarts.push_back(i + 1);
  // For "ab\ncd" the starts are 0 and 3, and the end, 5, is added: two lines. For "ab\n" the 3
  // already is the end: one line.
  if (lineStarts.back() != input.size()) lineStarts.push_back(input.size());
  const uint32 lines = static_cast<uint32>(lineStarts.size() - 1);
  for (KeptLines& kept : fKept) {
    const uint32 last = kept.fLastLine == 0 || kept.fLastLine > lines ? lines : kept.fLastLine;
    if (kept.fFirstLine < 1 || kept.fFirstLine > last) continue;
    kept.fText = input.substr(lineStarts[kept.fFirstLine - 1], lineStarts[last] - lineStarts[kept.fFirstLine - 1]);
  }
  return MC_S_OK;
}

// The flag made is only ever raised here, once a component has read its data, so the caller passes
// it in as false. MC_S_FALSE counts as a failure and ends Read's loop.
MCResult SceneDocument::ReadPrimitive(IShTokenStream& stream, const std::vector<Bundle*>& bundles, std::string& error,
                                      std::vector<std::string>& warnings, bool& made) {
  const uint32 primitiveLine = stream.TokenLine();
  MCResult result = stream.NextToken();
  if (result != MC_S_OK) return result;
  if (!stream.IsBlockStart()) {
    error = "line " + std::to_string(stream.TokenLine()) + ": a primitive without its block";
    return MC_S_FALSE;
  }
  Primitive primitive;
  bool hasClass = false;
  bool warned = false;
  result = stream.NextToken();
  while (result == MC_S_OK && !stream.IsBlockEnd()) {
    switch (stream.TokenKeyword()) {
      case kClassKey: {
        int32 words[4] = {};
        result = stream.ReadInt32Array(4, words);
        primitive.fClassId = {static_cast<uint32>(words[0]), static_cast<uint32>(words[1]),
                              static_cast<uint32>(words[2]), static_cast<uint32>(words[3])};
        hasClass = result == MC_S_OK;
        break;
      }
      case kNameKey: {
        TMCString1023 name;
        result = stream.ReadString(name);
        primitive.fName = name.StrGet();
        break;
      }
      case kDataKey: {
        const uint32 line = stream.TokenLine();
        // The class has to come before the data: without it no bundle is asked, and the primitive
        // is not made.
        primitive.fComponent = hasClass ? MakeComponent(primitive.fClassId, bundles) : nullptr;
        if (!primitive.fComponent) {
          warnings.push_back(LineText(primitiveLine) + "no bundle makes the primitive \"" + primitive.fName + "\" of class " +
                             (hasClass ? DocumentClassId(primitive.fClassId) : std::string("(none given)")) +
                             "; it is kept as it stands");
          // Holds back the later warning about a missing "Data" block, since there was one.
          warned = true;
          result = stream.SkipValue();
          break;
        }
        result = primitive.fComponent->Read(&stream);
        if (result != MC_S_OK) {
          error = StreamError(stream, ("line " + std::to_string(line) + ": the primitive \"" + primitive.fName +
                                       "\" could not be read")
                                          .c_str());
          return result;
        }
        primitive.fComponent->FinishRead(nullptr);
        made = true;
        break;
      }
      default:
        // If the primitive is made, this entry is gone from the saved document, since Write puts
        // out only class, name and data; otherwise it can survive in the block's kept text.
        warnings.push_back(LineText(stream.TokenLine()) + "unknown entry \"" + KeywordText(stream.TokenKeyword()) +
                           "\" in a primitive; it is skipped");
        result = stream.SkipValue();
        break;
    }
    if (result == MC_S_OK) result = stream.NextToken();
  }
  if (result == MC_S_OK && made) fPrimitives.push_back(std::move(primitive));
  if (result == MC_S_OK && !made && !warned)
    warnings.push_back(LineText(primitiveLine) + "a primitive without a \"Data\" block; it is kept as it stands");
  return result;
}

// The cursor next is carried by the caller from call to call. It only moves forward, which works
// because Read appends kept entries with an fBefore that never falls.
MCResult SceneDocument::WriteKept(IShTokenStream& stream, std::size_t before, std::size_t& next) const {
  for (; next < fKept.size() && fKept[next].fBefore == before; ++next) {
    TMCiostream* io = stream.GetIOStream();
    // The kept text is whole lines, so it must begin on a new one.
    MCResult result = io->EndLine();
    if (result == MC_S_OK) result = io->WriteBytes(fKept[next].fText.data(), static_cast<uint32>(fKept[next].fText.size()));
    if (result != MC_S_OK) return result;
  }
  return MC_S_OK;
}

MCResult SceneDocument::Write(IShTokenStream& stream) const {
  std::size_t kept = 0;
  // With two primitives and kept entries at 0, 1, 1 and 2, the output runs kept, first primitive,
  // kept, kept, second primitive, kept.
  for (std::size_t i = 0; i < fPrimitives.size(); ++i) {
    const Primitive& primitive = fPrimitives[i];
    if (const MCResult result = WriteKept(stream, i, kept); result != MC_S_OK) return result;
    const int32 words[4] = {static_cast<int32>(primitive.fClassId.w1), static_cast<int32>(primitive.fClassId.w2),
                            static_cast<int32>(primitive.fClassId.w3), static_cast<int32>(primitive.fClassId.w4)};
    MCResult result = stream.BeginBlock(kPrimitiveKey);
    if (result == MC_S_OK) result = stream.WriteInt32ArrayEntry(kClassKey, 4, words);
    if (result == MC_S_OK) result = stream.WriteKeyword(kNameKey);
    if (result == MC_S_OK) result = stream.WriteString(TMCDynamicString(primitive.fName.c_str()));
    if (result == MC_S_OK) result = stream.BeginBlock(kDataKey);
    if (result == MC_S_OK) result = primitive.fComponent->Write(&stream);
    if (result == MC_S_OK) result = stream.EndBlock();
    if (result == MC_S_OK) result = stream.EndBlock();
    if (result != MC_S_OK) return result;
  }
  return WriteKept(stream, fPrimitives.size(), kept);
}

MCResult ReadSceneFile(const std::string& path, const std::vector<Bundle*>& bundles, SceneDocument& document,
                       std::string& error, std::vector<std::string>& warnings) {
  MCResult result = MC_S_OK;
  TMCCountedPtr<FileTokenStream> stream = FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kRead, result);
  if (!stream) {
    error = "cannot open " + path;
    // Should Open give no stream yet report MC_S_OK, the caller still gets a failure.
    return result != MC_S_OK ? result : MC_E_FAIL;
  }
  result = document.Read(*stream, bundles, error, warnings);
  if (result != MC_S_OK) error = path + ": " + error;
  return result;
}

MCResult WriteSceneFile(const std::string& path, const SceneDocument& document, std::string& error) {
  MCResult result = MC_S_OK;
  TMCCountedPtr<FileTokenStream> stream = FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kWrite, result);
  if (!stream) {
    error = "cannot create " + path;
    return result != MC_S_OK ? result : MC_E_FAIL;
  }
  result = document.Write(*stream);
  // The last line is ended and the stream flushed before success is reported, so a failure in
  // either reaches the caller.
  if (result == MC_S_OK) result = stream->GetIOStream()->EndLine();
  if (result == MC_S_OK) result = stream->GetIOStream()->Flush();
  if (result != MC_S_OK) error = path + ": the document could not be written: " + stream->GetErrorMessage();
  return result;
}
