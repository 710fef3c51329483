#pragma once
// What every menu handler of MenuCommandActions.h shares: making its command through the
// factory and posting it, the selection test of its refusals and the messages it shows.

#include "building/modeler/MenuCommandFactory.h"
#include "host/MCTypes.h"

class BuildingModeler;

// Makes the command of `kind` for `args` and posts it to the host's action manager under
// `command` with the modeler's responder. False when no command was made (the kind has
// no maker, or its maker refused) or the host has no action manager.
bool PostMenuCommand(BuildingModeler* modeler, MenuCommand kind, const MenuCommandArgs& args, int32 command);
// The building's selection summary says some level holds a selected element.
bool IsAnythingSelected(BuildingModeler* modeler);
// Shows entry `entry` of the message list 159, loaded inside the plug-in's resource
// context.
void ShowBuildingMessage(int32 entry);

inline constexpr int32 kMessageList = 159;
inline constexpr int32 kSelectWallMessage = 1;
inline constexpr int32 kSelectRoomMessage = 2;
