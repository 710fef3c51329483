#pragma once
// The dialogs the menu dispatch runs before its handler: the value dialog 5310 of the
// level-height and dimension commands and the linked-object dialog 5320. Each answers
// what SelfMenuAction answers for its command.

#include "host/MCTypes.h"

class BuildingModeler;

// Commands 2117 to 2123, 2142 and 2143: "Valu" starts at the building default the command
// concerns; once confirmed the value goes to SetLevelHeight (2117: the levels with a
// selected point) or SetDimension. 1 when applied, 0 when cancelled, unreadable or when
// the dialog cannot be opened (logged).
int32 RunValueDialog(BuildingModeler* modeler, int32 command);
// Command 2125: "Chld" lists the scene objects that can be linked; once confirmed the
// chosen one goes to SetObjectInstance. 1 when applied, else 0 (a dialog that cannot be
// opened is logged).
int32 RunObjectDialog(BuildingModeler* modeler);
