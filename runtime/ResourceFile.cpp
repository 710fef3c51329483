/*
 * Parses a bundle's JSON resource file into lookup tables and answers queries on them. Load fills
 * a local object and hands it back only when the whole file was read, so a failure gives an
 * exception and no half-filled result. The two text parsers turn class id words, list numbers and
 * four-character codes into 32-bit values. The Find methods return pointers into the object's own
 * tables, which hold only while that object lives unchanged.
 */
#include "runtime/ResourceFile.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

uint32 ParseWord(const std::string& text) {
  std::size_t used = 0;
  unsigned long long value = 0;
  try {
    // Base 0 lets the prefix choose: "0x10" gives 16, "10" gives 10 and "010", read as octal,
    // gives 8.
    value = std::stoull(text, &used, 0);
  } catch (const std::exception&) {
    throw std::invalid_argument("not a 32-bit word: " + text);
  }
  // stoull stops at the first character it cannot use, so "12ab" would pass as 12 without the
  // length test.
  if (used != text.size() || value > std::numeric_limits<uint32>::max())
    throw std::invalid_argument("not a 32-bit word: " + text);
  return static_cast<uint32>(value);
}

uint32 ParseFourCC(const std::string& text) {
  if (text.size() != 4) throw std::invalid_argument("not a four-character code: " + text);
  uint32 code = 0;
  // The first character ends up in the top byte: "Panl" becomes 0x50616E6C. The cast to uint8
  // keeps a character above 0x7F from being sign-extended over the bytes already shifted in.
  for (char c : text) code = (code << 8) | static_cast<uint8>(c);
  return code;
}

ResourceFile ResourceFile::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open resource file " + path);
  ResourceFile file;
  try {
    const nlohmann::json root = nlohmann::json::parse(in);
    file.fBundleName = root.at("bundle").get<std::string>();
    const auto& context = root.at("context");
    if (!context.is_array() || context.size() != 2) throw std::invalid_argument("context needs two codes");
    file.fContextType = ParseFourCC(context[0].get<std::string>());
    file.fContextCreator = ParseFourCC(context[1].get<std::string>());
    for (const auto& entry : root.at("components")) {
      const auto& words = entry.at("clsid");
      if (!words.is_array() || words.size() != 4) throw std::invalid_argument("a class id has four words");
      RegisteredComponent component;
      component.fName = entry.at("name").get<std::string>();
      component.fClassId = {ParseWord(words[0].get<std::string>()), ParseWord(words[1].get<std::string>()),
                            ParseWord(words[2].get<std::string>()), ParseWord(words[3].get<std::string>())};
      component.fPanelId = entry.value("panel", 0);
      file.fComponents.push_back(component);
    }
    for (const auto& [key, list] : root.at("strings").items()) {
      const int32 listId = static_cast<int32>(ParseWord(key));
      file.fStringLists[listId] = list.get<std::vector<std::string>>();
    }
    // Parts and cursors may be absent; a missing bundle, context, components or strings key makes
    // at() throw.
    if (root.contains("parts"))
      for (const auto& entry : root.at("parts"))
        file.fParts[{ParseFourCC(entry.at("type").get<std::string>()), entry.at("id").get<int32>()}] =
            ParsePartTemplate(entry.at("root"));
    if (root.contains("cursors")) file.fCursors = root.at("cursors").get<std::vector<uint32>>();
  } catch (const std::exception& e) {
    throw std::runtime_error("resource file " + path + ": " + e.what());
  }
  return file;
}

const std::string* ResourceFile::FindString(int32 listId, int32 index) const {
  // The lower bound is tested before the cast, which would turn a negative index into a huge one;
  // index 1 is element 0.
  const auto list = fStringLists.find(listId);
  if (list == fStringLists.end() || index < 1 || static_cast<std::size_t>(index) > list->second.size())
    return nullptr;
  return &list->second[static_cast<std::size_t>(index) - 1];
}

const PartTemplate* ResourceFile::FindPart(uint32 type, int32 id) const {
  const auto found = fParts.find({type, id});
  return found == fParts.end() ? nullptr : &found->second;
}

bool ResourceFile::HasCursor(uint32 id) const {
  for (const uint32 cursor : fCursors)
    if (cursor == id) return true;
  return false;
}

const MCGUID* ResourceFile::FindComponent(const std::string& name) const {
  // With a repeated name the first one in the file is found.
  for (const RegisteredComponent& component : fComponents)
    if (component.fName == name) return &component.fClassId;
  return nullptr;
}
