#pragma once
// The roof-profile command's change: a profile preset for one of the four edge profiles
// of every selected roof.

#include "building/elements/PRoof.h"
#include "host/MCTypes.h"

class BuildingPrim;
class BuildingRecorder;

// Takes the snapshot and gives the selected roofs the preset in the ridge (`top`) or eave
// list, inner (`inside`) or outer. An exception is logged and the building read back from
// the snapshot. Answers whether the command may be undone: a snapshot was taken and the
// change went through.
bool ApplyRoofProfile(BuildingPrim* building, BuildingRecorder& recorder, ERoofProfileID profile, uint8 top,
                      uint8 inside);
