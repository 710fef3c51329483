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

std::string ClassIdText(const MCGUID& id) {
  char text[48];
  std::snprintf(text, sizeof(text), "0x%08x 0x%08x 0x%08x 0x%08x", id.w1, id.w2, id.w3, id.w4);
  return text;
}

TMCCountedPtr<IExStreamIO> MakeComponent(const MCGUID& classId, const std::vector<Bundle*>& bundles) {
  for (Bundle* bundle : bundles) {
    TMCCountedPtr<IExStreamIO> component;
    if (bundle->CreateComponent(classId, IID_IExStreamIO, component.AsSlot()) == MC_S_OK && component)
      return component;
  }
  return nullptr;
}

}  // namespace

MCResult SceneDocument::Read(IShTokenStream& stream, const std::vector<Bundle*>& bundles, std::string& error,
                             std::vector<std::string>& warnings) {
  MCResult result = stream.NextToken();
  while (result == MC_S_OK && !stream.IsBlockEnd()) {
    if (stream.TokenKeyword() == kPrimitiveKey)
      result = ReadPrimitive(stream, bundles, error, warnings);
    else
      result = stream.SkipValue();
    if (result == MC_S_OK) result = stream.NextToken();
  }
  if (result != MC_S_OK && error.empty()) error = StreamError(stream, "the document could not be read");
  return result;
}

MCResult SceneDocument::ReadPrimitive(IShTokenStream& stream, const std::vector<Bundle*>& bundles, std::string& error,
                                      std::vector<std::string>& warnings) {
  MCResult result = stream.NextToken();
  if (result != MC_S_OK) return result;
  if (!stream.IsBlockStart()) {
    error = "line " + std::to_string(stream.TokenLine()) + ": a primitive without its block";
    return MC_S_FALSE;
  }
  Primitive primitive;
  bool hasClass = false;
  bool made = false;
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
        primitive.fComponent = hasClass ? MakeComponent(primitive.fClassId, bundles) : nullptr;
        if (!primitive.fComponent) {
          warnings.push_back("line " + std::to_string(line) + ": no bundle makes the primitive of class " +
                             (hasClass ? ClassIdText(primitive.fClassId) : std::string("(none given)")) +
                             "; it is left out");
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
        result = stream.SkipValue();
        break;
    }
    if (result == MC_S_OK) result = stream.NextToken();
  }
  if (result == MC_S_OK && made) fPrimitives.push_back(std::move(primitive));
  return result;
}

MCResult SceneDocument::Write(IShTokenStream& stream) const {
  for (const Primitive& primitive : fPrimitives) {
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
  return MC_S_OK;
}

MCResult ReadSceneFile(const std::string& path, const std::vector<Bundle*>& bundles, SceneDocument& document,
                       std::string& error, std::vector<std::string>& warnings) {
  MCResult result = MC_S_OK;
  TMCCountedPtr<FileTokenStream> stream = FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kRead, result);
  if (!stream) {
    error = "cannot open " + path;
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
  if (result == MC_S_OK) result = stream->GetIOStream()->EndLine();
  if (result == MC_S_OK) result = stream->GetIOStream()->Flush();
  if (result != MC_S_OK) error = path + ": the document could not be written: " + stream->GetErrorMessage();
  return result;
}
