/*
 * Turns the JSON description of a part tree into PartTemplate values. Parse checks one object,
 * fills its template and calls itself for the children, so a tree comes back whole or an exception
 * leaves nothing behind. Keys that are absent keep defaults.
 */
#include "runtime/PartTemplate.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "host/interfaces/IMFPart.h"
#include "runtime/ResourceFile.h"

namespace {

const char* const kKinds[] = {"window", "dialog", "host",   "pane",  "group", "text",
                              "number", "popup",  "check",  "button", "frame", "list",
                              "tabs"};

// Nesting deeper than this is no window anybody draws, and would only exhaust the stack.
constexpr int kMaxDepth = 32;

PartTemplate Parse(const nlohmann::json& part, int depth) {
  // The root is at depth 0, so a part at depth 32 still parses and a child of it throws.
  if (depth > kMaxDepth) throw std::invalid_argument("parts nested more than 32 deep");
  if (!part.is_object()) throw std::invalid_argument("a part is an object");
  PartTemplate made;
  if (part.contains("id")) made.fId = ParsePartId(part.at("id"));
  made.fKind = part.value("kind", std::string("group"));
  bool known = false;
  for (const char* kind : kKinds) known = known || made.fKind == kind;
  if (!known) throw std::invalid_argument("unknown part kind " + made.fKind);
  made.fClass = part.value("class", std::string());
  made.fTitle = part.value("title", std::string());
  made.fShown = part.value("shown", true);
  made.fEnabled = part.value("enabled", true);
  made.fCamera = part.value("camera", 0);
  if (part.contains("bounds")) {
    const auto& b = part.at("bounds");
    if (!b.is_array() || b.size() != 4) throw std::invalid_argument("bounds are four numbers");
    made.fBounds = {b[0].get<int32>(), b[1].get<int32>(), b[2].get<int32>(), b[3].get<int32>()};
  }
  if (part.contains("options")) made.fOptions = part.at("options").get<std::vector<std::string>>();
  if (part.contains("codes")) {
    const auto codes = part.at("codes").get<std::vector<std::string>>();
    for (const std::string& code : codes) made.fOptionCodes.push_back(ParseFourCC(code));
    // Codes alone, such as ["Opt1", "Opt2"], serve as the option texts too. Filling them in before
    // the size check means only options given explicitly can fail it; the check keeps index i of
    // both lists on the same item.
    if (made.fOptions.empty()) made.fOptions = codes;
    if (made.fOptions.size() != codes.size()) throw std::invalid_argument("a popup has one code per option");
  }
  made.fField = part.value("field", std::string());
  if (part.contains("value")) {
    const auto& value = part.at("value");
    // The single key names the type and decides which field is filled: {"re32": 1.5} sets fNumber
    // to 1.5, {"bool": true} sets it to 1, and {"str ": "text"} sets fText.
    if (!value.is_object() || value.size() != 1) throw std::invalid_argument("a value is one typed entry");
    const auto entry = value.begin();
    made.fValueType = ParseFourCC(entry.key());
    switch (made.fValueType) {
      case kPartValueReal32:
      case kPartValueInt32:
        // A double holds each 32-bit integer exactly, so one field serves both numeric types.
        made.fNumber = entry.value().get<double>();
        break;
      case kPartValueBool:
        made.fNumber = entry.value().get<bool>() ? 1 : 0;
        break;
      case kPartValueString:
        made.fText = entry.value().get<std::string>();
        break;
      default:
        throw std::invalid_argument("unknown value type " + entry.key());
    }
  }
  if (part.contains("children"))
    for (const auto& child : part.at("children")) made.fChildren.push_back(Parse(child, depth + 1));
  return made;
}

}  // namespace

uint32 ParsePartId(const nlohmann::json& id) {
  // Going through 64 bits lets ids above the signed 32-bit range through unchanged; a negative one
  // wraps, -1 becoming 0xffffffff.
  if (id.is_number_integer()) return static_cast<uint32>(id.get<int64_t>());
  return ParseFourCC(id.get<std::string>());
}

PartTemplate ParsePartTemplate(const nlohmann::json& part) { return Parse(part, 0); }
