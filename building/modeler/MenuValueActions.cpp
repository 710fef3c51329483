// The value handlers: level heights, dimensions, flags, names, defaults and the links and
// placements of inserted objects. A value that is not a finite number is refused: it
// would pass every other test and write NaN into the building.

#include <cmath>

#include "building/modeler/MenuCommandActions.h"
#include "building/modeler/MenuCommandPost.h"
#include "building/modeler/ModelerIds.h"

namespace {

// Carries real and integer dimensions alike, so the id does not tell which dimension changed;
// args.kind does.
constexpr int32 kDimensionCommand = 2120;
constexpr int32 kSelectionFlagCommand = 2126;
// Shared by selection names and level names, which differ by command kind.
constexpr int32 kNameCommand = 2128;
constexpr int32 kSmoothCommand = 2140;
constexpr int32 kAttachObjectCommand = 2047;
// Shared by the placement type and its single components.
constexpr int32 kPlacementCommand = 2048;

}  // namespace

namespace MenuAction {

bool SetLevelHeight(BuildingModeler* modeler, const TMCArray<int32>& levels, real32 height) {
  // Turns down infinities as well as NaN. Zero and negative heights pass, since no range is tested
  // here.
  if (!std::isfinite(height)) return false;
  MenuCommandArgs args;
  args.indices = levels;
  args.value = height;
  return PostMenuCommand(modeler, MenuCommand::SetLevelHeight, args, kLevelHeightCommand);
}

bool SetDimension(BuildingModeler* modeler, real32 value, int32 dimension) {
  if (!std::isfinite(value)) return false;
  MenuCommandArgs args;
  args.value = value;
  args.kind = dimension;
  return PostMenuCommand(modeler, MenuCommand::SetDimension, args, kDimensionCommand);
}

bool SetUInt32Value(BuildingModeler* modeler, uint32 value, int32 dimension) {
  MenuCommandArgs args;
  // Travels in the integer field because real32 holds whole numbers exactly only up to 16777216:
  // 16777217 would arrive as 16777216. No finite test is needed, as an integer cannot be NaN.
  args.code = value;
  args.kind = dimension;
  return PostMenuCommand(modeler, MenuCommand::SetUInt32Value, args, kDimensionCommand);
}

bool SetSelectionFlag(BuildingModeler* modeler, bool on, int32 flag) {
  MenuCommandArgs args;
  // Mind the crossing of names: the on/off state goes into args.flag, while the parameter called
  // flag says which flag and goes into args.kind.
  args.flag = on;
  args.kind = flag;
  return PostMenuCommand(modeler, MenuCommand::SetSelectionFlag, args, kSelectionFlagCommand);
}

bool SmoothSelection(BuildingModeler* modeler, bool on) {
  MenuCommandArgs args;
  args.flag = on;
  return PostMenuCommand(modeler, MenuCommand::SmoothSelection, args, kSmoothCommand);
}

bool SetSelectionName(BuildingModeler* modeler, const TMCString& name) {
  MenuCommandArgs args;
  args.name = name;
  return PostMenuCommand(modeler, MenuCommand::SetSelectionName, args, kNameCommand);
}

bool SetLevelName(BuildingModeler* modeler, int32 level, const TMCString& name) {
  MenuCommandArgs args;
  // The index is not checked against the building here, unlike in DeleteLevel.
  args.index = level;
  args.name = name;
  return PostMenuCommand(modeler, MenuCommand::SetLevelName, args, kNameCommand);
}

bool SetDefaultSetting(BuildingModeler* modeler, real32 value, uint32 code) {
  if (!std::isfinite(value)) return false;
  MenuCommandArgs args;
  args.value = value;
  args.code = code;
  // Every default is posted under this one id, so only args.code tells the maker which setting the
  // value is for.
  return PostMenuCommand(modeler, MenuCommand::SetDefaultSetting, args, kToolActionId);
}

bool SetObjectInstance(BuildingModeler* modeler, const TMCString& objectName, bool flag) {
  MenuCommandArgs args;
  args.name = objectName;
  args.flag = flag;
  return PostMenuCommand(modeler, MenuCommand::SetObjectInstance, args, kAttachObjectCommand);
}

bool SetObjectPlacementType(BuildingModeler* modeler, EPlacementType placement) {
  MenuCommandArgs args;
  args.kind = placement;
  return PostMenuCommand(modeler, MenuCommand::SetObjectPlacementType, args, kPlacementCommand);
}

bool SetObjectPlacement(BuildingModeler* modeler, real32 value, int32 component) {
  if (!std::isfinite(value)) return false;
  MenuCommandArgs args;
  args.value = value;
  // Here kind selects the component that value replaces; SetObjectPlacementType puts a placement
  // type in the same field, so the two makers must not be exchanged.
  args.kind = component;
  return PostMenuCommand(modeler, MenuCommand::SetObjectPlacement, args, kPlacementCommand);
}

}  // namespace MenuAction
