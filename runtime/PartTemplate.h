#pragma once
// A part tree as a bundle's resource file describes it, before the host builds it.
//
//   "parts": [ {"type": "Dlog", "id": 5310, "root": PART}, ... ],
//   "cursors": [1600, 1604, ...]
//
// PART: {"id": "Valu" | 1998, "kind": KIND, "class": "BuildingPanePart",
//        "value": {"re32": 1.5} | {"in32": 2} | {"bool": true} | {"str ": "text"},
//        "options": ["Opt0", ...], "codes": ["Opt1", ...], "field": "layout",
//        "shown": true, "enabled": true,
//        "bounds": [left, top, right, bottom], "camera": 3, "title": "...",
//        "children": [PART, ...]}
// KIND: window, dialog, host (the editor host part), pane (a 3D editor pane), group,
// text, number, popup, check, button, frame, list (rows of text, one current), tabs (its
// children on tabs, one shown; HostTabPart). "class"
// names a component of the bundle that extends the part; "camera" is a pane's camera
// type; a popup's value is the index of its chosen option, or, for a popup whose items carry four-character codes
// ("codes", which are also its options' texts when it has no "options"), the chosen
// item's code. "field" names the record field a shader panel's part edits.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "host/TMCRect.h"

struct PartTemplate {
  uint32 fId = 0;
  std::string fKind = "group";
  std::string fClass;
  uint32 fValueType = 0;  // 0: the part holds no value
  double fNumber = 0;
  std::string fText;
  std::vector<std::string> fOptions;
  std::vector<uint32> fOptionCodes;  // one per option, or none
  std::string fField;
  bool fShown = true;
  bool fEnabled = true;
  TMCRect fBounds;
  int32 fCamera = 0;
  std::string fTitle;
  std::vector<PartTemplate> fChildren;
};

// Throws std::invalid_argument naming what is wrong.
PartTemplate ParsePartTemplate(const nlohmann::json& part);
// A part id: four characters as a code, or a number.
uint32 ParsePartId(const nlohmann::json& id);
