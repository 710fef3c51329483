// The handlers of the selection sets, the shown levels and elements and hole edition.

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MDialogs.h"
#include "building/modeler/MPropertyPopups.h"
#include "building/modeler/MenuCommandActions.h"
#include "building/modeler/MenuCommandPost.h"
#include "building/modeler/ModelerIds.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

constexpr uint32 kSelectByNameDialog = 5330;
constexpr uint32 kSelectByDomainDialog = 5340;
constexpr uint32 kNameListPart = 0x4E614C69;    // "NaLi"
constexpr uint32 kDomainListPart = 0x446F4C69;  // "DoLi"

struct ShowHideEntry {
  int32 command;
  int32 option;  // EShowHideOption
};
// A table because the options do not follow the ids: 2061 gives 0 but 2065 gives 8. Id 2064 is
// absent, being the invert command, so ShowHide answers false for it.
constexpr ShowHideEntry kShowHideOptions[] = {
    {2057, 10},  // hide the selection
    {2058, 5},   // hide everything
    {2059, 6},   // hide walls
    {2060, 7},   // hide rooms
    {2061, 0},   // show everything
    {2062, 1},   // show walls
    {2063, 2},   // show rooms
    {2065, 8},   // hide roofs
    {2066, 3},   // show roofs
};

// Empty when there is no dialog or it does not offer the interface. The reference that
// QueryInterface adds belongs to the returned counted pointer.
TMCCountedPtr<IMFPart> AsPart(IMFDialogPart* dialog) {
  TMCCountedPtr<IMFPart> part;
  if (dialog) dialog->QueryInterface(IID_IMFPart, part.AsSlot());
  return part;
}

}  // namespace

namespace MenuAction {

bool ShowActiveLevel(BuildingModeler* modeler, int32 level) {
  MenuCommandArgs args;
  // Passed on untested, since -1 is a valid request for all levels.
  args.index = level;
  return PostMenuCommand(modeler, MenuCommand::ShowActiveLevel, args, kShowActiveLevelCommand);
}

bool HoleEditionOnOff(BuildingModeler* modeler) {
  return PostMenuCommand(modeler, MenuCommand::HoleEditionOnOff, MenuCommandArgs(), kHoleEditionCommand);
}

bool ShowHide(BuildingModeler* modeler, int32 command) {
  for (const ShowHideEntry& entry : kShowHideOptions) {
    if (entry.command != command) continue;
    MenuCommandArgs args;
    args.command = command;
    args.kind = entry.option;
    return PostMenuCommand(modeler, MenuCommand::ShowHide, args, command);
  }
  return false;
}

bool InvertSelection(BuildingModeler* modeler) {
  return PostMenuCommand(modeler, MenuCommand::InvertSelection, MenuCommandArgs(), kInvertSelectionCommand);
}

bool SelectDeselectBy(BuildingModeler* modeler, int32 command) {
  // 2129 and 2130 select and deselect by name, 2131 and 2132 by domain; the odd ids are the
  // selecting ones, which sets the flag below.
  const bool byName = command == 2129 || command == 2130;
  const bool byDomain = command == 2131 || command == 2132;
  if (!modeler || (!byName && !byDomain)) return false;
  MenuCommandArgs args;
  args.command = command;
  args.flag = command == 2129 || command == 2131;
  {
    // The session lives only in this block, so it has ended by the time the command is posted.
    DialogSession dialog(byName ? kSelectByNameDialog : kSelectByDomainDialog);
    if (!dialog.IsOpen()) return false;
    // The same part is filled before the dialog runs and read after it, so one id serves both.
    const uint32 popup = byName ? kNameListPart : kDomainListPart;
    if (byName)
      FillInNamesPopup(AsPart(dialog.Get()), modeler, popup);
    else
      FillInDomainsPopup(AsPart(dialog.Get()), modeler, popup);
    // The popup has to be filled before this call, as the person chooses from it while the dialog
    // runs.
    if (!dialog.Run()) return false;
    // Read while the session is still open. Only the field of the chosen mode is written: by name,
    // args.index keeps its -1; by domain, args.name keeps its default. A failed read posts
    // nothing.
    if (byName ? !GetDialogString(dialog.Get(), args.name, popup) : !GetDialogValue(dialog.Get(), args.index, popup))
      return false;
  }
  return PostMenuCommand(modeler, byName ? MenuCommand::SelectByName : MenuCommand::SelectByDomain, args, command);
}

bool SelectAll(BuildingModeler* modeler) {
  return PostMenuCommand(modeler, MenuCommand::SelectAll, MenuCommandArgs(), kSelectAllCommand);
}

}  // namespace MenuAction
