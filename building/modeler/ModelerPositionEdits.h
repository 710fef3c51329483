#pragma once
// The modeler's answer to IID_IBuildingPositionEdits: a small object that keeps the
// modeler and turns each typed edit into the menu handler the properties panel calls.

#include "host/IMCUnknown.h"

class BuildingModeler;

// A new edits object for `modeler` in the counted slot `out` (the slot's old reference
// released): the modeler's QueryInterface answers IID_IBuildingPositionEdits with it.
MCResult QueryPositionEdits(BuildingModeler* modeler, void** out);
