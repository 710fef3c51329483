#pragma once
// The building's edit verbs: one line each, read and applied through the editing facade.
// Our headless host reaches them through IBuildingEditor; the tests call them directly.
//
// Points and rectangles are comma pairs ("0.5,0", "0,0 4,3"), index lists comma lists
// ("0,2"); a level selector is -1 (all), -2 (top), -4 (bottom) or a level index.

#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/IBuildingEditor.h"

// The state that lasts from one verb to the next.
struct EditSession {
  int32 fSelector = kAllLevels;
};

// Runs one verb line on `building`; appends what it prints to `output`.
EEditVerbResult RunEditVerb(BuildingPrim& building, EditSession& session, const char* line, TMCString& output);
// Appends the selection summary, one "name value" line per field.
void DescribeStatus(BuildingPrim& building, TMCString& text);
