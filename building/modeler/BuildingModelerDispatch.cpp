// Tools, menu commands and keys: which handler each one reaches.

#include "building/actions/MCreateMenuActions.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MMenuDialogs.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/MenuCommandActions.h"
#include "building/modeler/MenuPositionActions.h"
#include "building/modeler/ModelerIds.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PPrepareUnfoldUV.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/I3DEditorHostPart.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/IShActionManager.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "host/interfaces/IShUtilities.h"
#include "host/sdk/HostServices.h"

namespace {

// Routes user input to the code that carries it out: mouse presses by the current tool, menu
// commands by their id, and keys or tool changes to the open wall chain. The mouse, key and menu
// handlers answer nonzero for input they took and 0 for input they leave alone. Menu preparation
// reads the building's status counters to decide which commands can be chosen. Exceptions raised
// while handling are caught at each entry point and passed to HandleCurrentException, after which
// the method returns its normal fallback answer.
constexpr int32 kStringList = 157;
constexpr int32 kUnfoldQuestion = 63;
constexpr int32 kDuplicateAboveText = 47;
constexpr int32 kDuplicateBelowText = 48;

// Every tool the modeler offers, in the order they are enabled.
constexpr int32 kTools[] = {8041, 8040, 18003, 18004, 18005, 3001, 3051, 3052, 3053, 3054, 3055, 3017,
                            3018, 3022, 3019, 3020, 3021, 3007, 3008, 3009, 3014, 3010, 3011, 3012,
                            3013, 3027, 3028, 3029, 3030, 3037, 3038, 3039, 3047};
// Commands that are always enabled.
constexpr int32 kAlwaysEnabled[] = {1103, 1104, 1105, 1106, 1130, 2134, 2135, 8011, 1110, 8010, 19011, 2057, 2058,
                                    2060, 2065, 2059, 2061, 2063, 2062, 2066, 2064, 2129, 2131, 2130, 2132};
constexpr int32 kInsertionCommands[] = {2007, 2008, 2017, 2027, 2028, 2029, 2037, 2038, 2039, 2040,
                                        2041, 2042, 2043, 2044, 2045, 2046, 2077};
// The tool ids as menu commands (the crenellated walls are not among them).
constexpr int32 kToolCommands[] = {3001, 3017, 3018, 3022, 3019, 3020, 3021, 3007, 3008, 3009, 3014, 3010,
                                   3011, 3012, 3013, 3027, 3028, 3029, 3030, 3037, 3038, 3039, 3047};

// The plain wall tool has an id of its own, while the crenellated ones form a range with both ends
// included.
bool IsWallTool(int32 tool) {
  return tool == kPlainWallTool || (tool >= kFirstCrenelWallTool && tool <= kLastCrenelWallTool);
}
// Windows and doors share one unbroken id range, and room objects have a second one. A new tool id
// placed inside either range is dispatched as an object tool without further change.
bool IsObjectTool(int32 tool) {
  return (tool >= kFirstWindowTool && tool <= kLastDoorTool) ||
         (tool >= kFirstRoomObjectTool && tool <= kLastRoomObjectTool);
}
bool IsLevelTool(int32 tool) { return tool >= kInsertWalledLevelTool && tool <= kInsertEmptyLevelTool; }

// Uses gMenuUtilities without a test, so a caller must have checked it first, as SelfPrepareMenus
// does.
void Enable(int32 command, bool enable) { gMenuUtilities->EnableCommand(command, enable ? 1 : 0); }

}  // namespace

uint8 BuildingModeler::MouseDownFromPane(BuildingPanePart* pane, const TMCPoint& point, const TMCPlatformEvent& event) {
  try {
    const int32 tool = gMenuUtilities ? gMenuUtilities->GetCurrentTool() : 0;
    // The tests run in order and the first match wins, so the id groups must not overlap.
    if (IsWallTool(tool)) return MouseDown::BuildWallTool(this, point, pane, tool);
    if (IsObjectTool(tool)) return MouseDown::InsertObjectTool(this, point, pane, tool);
    if (IsLevelTool(tool)) return MouseDown::InsertLevelTool(this, point, pane, tool);
    if (tool == kDeleteTool) return MouseDown::DeleteTool(this, point, pane, kDeleteTool);
    // The host's three transform tools share one handler, which tells them apart by the tool id.
    // It alone receives the whole event, and the action manager is prepared before it runs.
    if (tool == kHostMoveTool || tool == kHostRotateTool || tool == kHostScaleTool) {
      if (gActionManager) gActionManager->PrepareForMouseAction();
      return MouseDown::SelectTool(this, point, event, pane, tool);
    }
  } catch (...) {
    HandleCurrentException("BuildingModeler::MouseDownFromPane");
  }
  // Reached for a tool the modeler does not handle and also after an exception.
  return 0;
}

int32 BuildingModeler::SelfMenuAction(int32 command) {
  try {
    // Single ids are settled here first and the id ranges are tested afterwards. A command listed
    // as a case therefore wins over a range that contains it.
    switch (command) {
      case kCutCommand:
      case kCopyCommand:
        MenuAction::CopyCut(this, command);
        return 1;
      case kPasteCommand:
        MenuAction::Paste(this);
        return 1;
      case kDeleteCommand:
        MenuAction::DeleteSelection(this);
        return 1;
      case kSelectAllCommand:
        MenuAction::SelectAll(this);
        return 1;
      case kDuplicateCommand:
      case kDuplicateAboveCommand:
      case kDuplicateBelowCommand:
      case kDuplicateMirroredCommand:
        MenuAction::Duplicate(this, command);
        return 1;
      case kInsertWindowCommand:
      case kInsertDoorCommand:
      case kInsertRoomObjectCommand:
        MenuAction::InsertObject(this, command);
        return 1;
      case kInsertLevelAboveCommand:
      case kInsertLevelBelowCommand:
      case kInsertLevelNextCommand:
        MenuAction::InsertLevel(this, command);
        return 1;
      case kCreateRoomCommand:
        MenuAction::CreateRoom(this);
        return 1;
      case kInvertSelectionCommand:
        MenuAction::InvertSelection(this);
        return 1;
      case kShowActiveLevelCommand:
        // Passes the active level only while all levels are shown, and -1 otherwise or without a
        // building. With level 2 active, the call gets 2 when all levels are visible and -1 once
        // the show-all flag is off.
        MenuAction::ShowActiveLevel(this, fBuilding && fBuilding->GetShowAllLevels() ? GetActiveLevel() : -1);
        return 1;
      case kLevelHeightCommand:
      case kWallThicknessCommand:
      case kWallHeightCommand:
      case kFloorThicknessCommand:
      case kCeilingThicknessCommand:
      case kRoofMaximumCommand:
      case kRoofMinimumCommand:
      case kArcOffsetCommand:
      case kArcSegmentsCommand:
        // The dialog's own answer is returned here, not a fixed 1, and the object dialog below
        // does the same.
        return RunValueDialog(this, command);
      case kSplitCommand:
        MenuAction::Split(this);
        return 1;
      case kObjectInstanceCommand:
        return RunObjectDialog(this);
      case kMergeCommand:
        // Merging and the consistency check share one action; the flag is true for the merge and
        // false for the check.
        MenuAction::Merge(this, true);
        return 1;
      case kCheckConsistencyCommand:
        MenuAction::Merge(this, false);
        return 1;
      case kCutPasteCommand:
      case kCutPasteAboveCommand:
      case kCutPasteBelowCommand:
        MenuAction::CutAndPaste(this, command);
        return 1;
      case kHoleEditionCommand:
        MenuAction::HoleEditionOnOff(this);
        return 1;
      case kImportCurveCommand:
        MenuAction::ImportCurve(this);
        return 1;
      case kPlainWallsCommand:
      case kCrenelWallsCommand:
        MenuAction::ReplaceWall(this, command);
        return 1;
      case kFlipCommand:
        MenuAction::FlipSelection(this);
        return 1;
      case kUnfoldTexturesCommand:
        PrepareTextureUnfolding();
        // Answers 0 whether or not the user agreed, so the command is reported like one the
        // modeler did not take.
        return 0;
      default:
        break;
    }
    // This roof command is tested by itself next to the range. Both ends of this range and of the
    // three below are included.
    if ((command >= kFirstRoofCommand && command <= kLastRoofCommand) || command == kRoofCommand2077) {
      MenuAction::CreateRoof(this, command);
      return 1;
    }
    if (command >= kFirstShowHideCommand && command <= kLastShowHideCommand) {
      MenuAction::ShowHide(this, command);
      return 1;
    }
    if (command >= kFirstSelectByCommand && command <= kLastSelectByCommand) {
      MenuAction::SelectDeselectBy(this, command);
      return 1;
    }
    if (command >= kFirstShadingDomainCommand && command <= kLastShadingDomainCommand) {
      MenuAction::SetShadingDomain(this, command);
      return 1;
    }
  } catch (...) {
    HandleCurrentException("BuildingModeler::SelfMenuAction");
  }
  return 0;
}

void BuildingModeler::PrepareTextureUnfolding() {
  if (!fBuilding) return;
  const ResourceContext context;
  TMCString255 question;
  context.LoadString(question, kStringList, kUnfoldQuestion);
  bool yes = false;
  // Asked before anything is changed: a missing shell service, a failed question or a no all leave
  // the building as it was.
  if (!gShellUtilities || gShellUtilities->AskYesNo(question, yes) != MC_S_OK || !yes) return;
  fBuilding->GetData().fUVMode = 1;
  PrepareUnfoldedTextures(fBuilding);
  // The host is told last, when the mode and the unfolded textures are both in place.
  if (fHostPrimitive) fHostPrimitive->PrimitiveChanged();
}

MCResult BuildingModeler::SelfPrepareMenus() {
  try {
    // The base class goes first, so that the states set below are the ones that remain.
    TBasicModule::SelfPrepareMenus();
    if (!gMenuUtilities) return MC_S_OK;
    for (const int32 tool : kTools) gMenuUtilities->EnableTool(tool, 1, 0);
    for (const int32 group : kToolGroups) gMenuUtilities->EnableToolGroup(group, 1);
    for (const int32 command : kAlwaysEnabled) Enable(command, true);
    const BuildingPrimData* data = fBuilding ? &fBuilding->GetData() : nullptr;
    // The check mark is the reverse of the show-all flag: it is on when only part of the building
    // is shown, and off without a building.
    gMenuUtilities->SetCommandChecked(kShowActiveLevelCommand, fBuilding && !fBuilding->GetShowAllLevels());
    Enable(kShowActiveLevelCommand, true);
    gMenuUtilities->SetCommandChecked(kHoleEditionCommand, data && data->fHoleEditionMode);
    Enable(kHoleEditionCommand, true);
    for (const int32 command : kInsertionCommands) Enable(command, true);
    // Stands in when no building is bound, so the lines below need no null test. It is declared in
    // the method's own scope because the reference may refer to it until the end.
    const PrimitiveStatus empty;
    const PrimitiveStatus& status = fBuilding ? *fBuilding->GetStatus() : empty;
    Enable(kLevelHeightCommand, status.fLevelsWithSelection > 0);
    for (const int32 command : {kWallThicknessCommand, kWallHeightCommand, kArcOffsetCommand, kArcSegmentsCommand})
      Enable(command, status.fSelectedWalls > 0);
    Enable(kFloorThicknessCommand, status.fSelectedRooms > 0);
    Enable(kCeilingThicknessCommand, status.fSelectedRooms > 0);
    Enable(kRoofMaximumCommand, status.fSelectedRoofs > 0);
    Enable(kRoofMinimumCommand, status.fSelectedRoofs > 0);
    // The two counters are added so that a selected object of either kind is enough.
    Enable(kObjectInstanceCommand, status.fSelectedWallObjects + status.fSelectedRoomObjects > 0);
    Enable(kSplitCommand, status.fSegmentSelected != 0);
    Enable(kMergeCommand, status.fSegmentSelected != 0);
    for (const int32 command : {kCheckConsistencyCommand, kCutPasteCommand, kCutPasteAboveCommand, kCutPasteBelowCommand})
      Enable(command, status.fAnySelected != 0);
    // Counts the objects present in the building, not the selected ones, so this command does not
    // depend on a selection.
    Enable(kImportCurveCommand, status.fWallObjects + status.fRoomObjects > 0);
    // The two wall commands look at the opposite kind, because each replaces walls of the other.
    // With two plain walls and no crenellated one selected, only kCrenelWallsCommand is enabled.
    Enable(kPlainWallsCommand, status.fSelectedCrenelWalls > 0);
    Enable(kCrenelWallsCommand, status.fSelectedPlainWalls > 0);
    gMenuUtilities->EnableToolGroup(kObjectToolGroup, 1);
    for (const int32 command : kToolCommands) Enable(command, true);
  } catch (...) {
    HandleCurrentException("BuildingModeler::SelfPrepareMenus");
  }
  return MC_S_OK;
}

MCResult BuildingModeler::BuildMenuBar() {
  try {
    if (fEditorHost) fEditorHost->BuildMenus();
    if (!gMenuUtilities) return MC_S_OK;
    const ResourceContext context;
    int32 menu = 0, position = 0;
    // The mirrored duplicate command marks the place for the two new items. If it is not in the
    // menus, they are left out and the method still reports success.
    if (gMenuUtilities->FindMenuItem(kDuplicateMirroredCommand, menu, position) != MC_S_OK) return MC_S_OK;
    TMCString255 text;
    context.LoadString(text, kStringList, kDuplicateBelowText);
    // Both items use the same position, so the second one goes in ahead of the first if an
    // insertion pushes later items down. With the mirrored command at 5, the order becomes above
    // at 5, below at 6 and mirrored at 7.
    gMenuUtilities->InsertMenuItem(menu, position, kDuplicateBelowCommand, text);
    context.LoadString(text, kStringList, kDuplicateAboveText);
    gMenuUtilities->InsertMenuItem(menu, position, kDuplicateAboveCommand, text);
  } catch (...) {
    HandleCurrentException("BuildingModeler::BuildMenuBar");
  }
  return MC_S_OK;
}

uint8 BuildingModeler::KeyDownFromPane(BuildingPanePart*, const TMCPlatformEvent& event) {
  constexpr uint32 kBackspace = 8, kEscape = 27, kDelete = 127;
  // Other keys leave at once with 0, before any state is touched.
  if (event.fKeyCode != kBackspace && event.fKeyCode != kEscape && event.fKeyCode != kDelete) return 0;
  try {
    // The three keys count as handled only when a wall chain was open. Without one the answer is 0
    // and no redraw is requested.
    if (!ResetPointHelper()) return 0;
    ImmediateUpdate(1, 0);
    return 1;
  } catch (...) {
    HandleCurrentException("BuildingModeler::KeyDownFromPane");
  }
  return 0;
}

MCResult BuildingModeler::SelfToolAction(int32 oldTool, int32 newTool) {
  // Choosing the current tool again keeps an open wall chain, so drawing can go on.
  if (oldTool == newTool) return MC_S_OK;
  try {
    // A chain belongs to the tool that started it and is dropped on a change, with a redraw only
    // if there was one. The selection message that follows is posted in both cases, so the
    // properties panel reloads for the new tool.
    if (ResetPointHelper()) ImmediateUpdate(1, 0);
    PostToSelectionChannel(0);
  } catch (...) {
    HandleCurrentException("BuildingModeler::SelfToolAction");
  }
  return MC_S_OK;
}
