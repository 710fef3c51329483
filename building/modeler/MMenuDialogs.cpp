/*
 * Runs the two modal dialogs behind menu commands and passes their answers to MenuAction. One asks
 * for a number, which the command turns into a level height or a building dimension; the other
 * lets an object be chosen from a popup. Both return 1 once the action has been called, and 0 when
 * there is no building, the dialog does not open, it is cancelled or its fields cannot be read.
 */
#include "building/modeler/MMenuDialogs.h"

#include "building/elements/PLevel.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MDialogs.h"
#include "building/modeler/MPropertyPopups.h"
#include "building/modeler/MenuCommandActions.h"
#include "building/modeler/ModelerIds.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

constexpr uint32 kValueDialog = 5310;
constexpr uint32 kObjectDialog = 5320;
constexpr uint32 kValuePart = 0x56616C75;     // "Valu"
constexpr uint32 kChildrenPart = 0x43686C64;  // "Chld"

struct DimensionCommand {
  int32 command;
  int32 dimension;  // EDimensionType
};
// Links each command to the dimension number that SetDimension takes. kLevelHeightCommand is
// absent because RunValueDialog handles it before searching here.
constexpr DimensionCommand kDimensions[] = {
    {kWallThicknessCommand, 2},  {kWallHeightCommand, 3},   {kFloorThicknessCommand, 0},
    {kCeilingThicknessCommand, 1}, {kRoofMaximumCommand, 11}, {kRoofMinimumCommand, 12},
    {kArcOffsetCommand, 4},      {kArcSegmentsCommand, 5},
};

// The building default the command's dialog starts from.
float InitialValue(const BuildingPrimData& data, int32 command) {
  switch (command) {
    // Level height and wall height both start from the default level height.
    case kLevelHeightCommand:
    case kWallHeightCommand:
      return data.fDefaultLevelHeight;
    case kWallThicknessCommand:
      return data.fDefaultWallThickness;
    case kFloorThicknessCommand:
      return data.fDefaultFloorThickness;
    case kCeilingThicknessCommand:
      return data.fDefaultCeilingThickness;
    case kRoofMaximumCommand:
      return data.fDefaultRoofMax;
    case kRoofMinimumCommand:
      return data.fDefaultRoofMin;
    case kArcSegmentsCommand:
      return 1.0f;
    // The arc offset has no case of its own, so its dialog starts at 0.
    default:
      return 0.0f;
  }
}

void LogUnopened(uint32 dialog) {
  TMCString255 context;
  context.Format("BuildingModeler::SelfMenuAction: dialog %u cannot be opened", dialog);
  // No exception has been thrown at this point, so null is passed and the text alone describes the
  // failure.
  HandleException(nullptr, context);
}

}  // namespace

int32 RunValueDialog(BuildingModeler* modeler, int32 command) {
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  if (!building) return 0;
  float value = 0;
  {
    // The enclosing block ends the session, so the dialog is closed before the building is
    // changed.
    DialogSession dialog(kValueDialog);
    if (!dialog.IsOpen()) {
      LogUnopened(kValueDialog);
      return 0;
    }
    SetDialogValue(dialog.Get(), InitialValue(building->GetData(), command), kValuePart);
    if (!dialog.Run() || !GetDialogValue(dialog.Get(), value, kValuePart)) return 0;
  }
  if (command == kLevelHeightCommand) {
    TMCArray<int32> levels;
    // Collects the index of each level with a selected point: with points selected on levels 0 and
    // 2, the list is {0, 2}. An empty list is still passed on and the result is 1.
    for (uint32 i = 0; i < building->GetLevelCount(); ++i)
      if (building->GetLevel(i)->GetPlan().HasPointSelection()) levels.AddElem(static_cast<int32>(i));
    MenuAction::SetLevelHeight(modeler, levels, value);
    return 1;
  }
  for (const DimensionCommand& entry : kDimensions)
    if (entry.command == command) {
      MenuAction::SetDimension(modeler, value, entry.dimension);
      return 1;
    }
  // Reached by a command that is neither the level height nor in the table; the value entered is
  // then dropped.
  return 0;
}

int32 RunObjectDialog(BuildingModeler* modeler) {
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  if (!building) return 0;
  TMCString255 name;
  int32 chosen = -1;
  {
    DialogSession dialog(kObjectDialog);
    if (!dialog.IsOpen()) {
      LogUnopened(kObjectDialog);
      return 0;
    }
    TMCCountedPtr<IMFPart> part;
    dialog.Get()->QueryInterface(IID_IMFPart, part.AsSlot());
    // The popup has to be filled before the dialog runs, and it is given the name of the object
    // linked at present.
    FillInChildrenPopup(part, building->GetStatus()->fLinkedObjectName, modeler, kChildrenPart);
    // The same popup is read twice, once as text for the name and once as a number for the chosen
    // item. Both reads must succeed.
    if (!dialog.Run() || !GetDialogString(dialog.Get(), name, kChildrenPart) ||
        !GetDialogValue(dialog.Get(), chosen, kChildrenPart))
      return 0;
  }
  // A negative item number makes the last argument true; items from 0 up make it false.
  MenuAction::SetObjectInstance(modeler, name, chosen < 0);
  return 1;
}
