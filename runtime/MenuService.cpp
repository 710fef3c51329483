/*
 * Keeps the menu, tool and command state in memory and passes the user's choices on to a module.
 * SendCommand rebuilds the enabled state through PrepareMenus before it decides, while ChooseTool
 * changes the tool without preparing anything. Calls into a module go through GuardBundleCall,
 * each with a fallback answer.
 */
#include "runtime/MenuService.h"

#include "host/TMCString.h"

MenuService::MenuService(HostCallLog& log) : THostObject(IID_IShMenuUtilities), fLog(log) {
  // The host's Edit menu and its Arrange menu, where modules add their duplicates.
  fMenus = {{{1103, "Cut"}, {1104, "Copy"}, {1105, "Paste"}, {1106, "Clear"}, {1110, "Select All"},
             {1130, "Duplicate"}},
            {{8010, "Flip"}, {8011, "Duplicate Mirrored"}, {19000, "Zoom to Selection"}}};
}

MCResult MenuService::SetCurrentTool(int32 tool, uint8 notify) {
  fLog.Record("gMenuUtilities.SetCurrentTool " + std::to_string(tool) + " " + std::to_string(notify));
  // Unlike ChooseTool, this does not tell a module; notify goes to the log only.
  fCurrentTool = tool;
  return MC_S_OK;
}

MCResult MenuService::EnableTool(int32 tool, uint8 enable, uint8) {
  if (enable)
    fEnabledTools.insert(tool);
  else
    fEnabledTools.erase(tool);
  return MC_S_OK;
}

MCResult MenuService::EnableCommand(int32 command, uint8 enable) {
  if (enable)
    fEnabledCommands.insert(command);
  else
    fEnabledCommands.erase(command);
  return MC_S_OK;
}

MCResult MenuService::SetCommandChecked(int32 command, uint8 checked) {
  // Setting the mark enables the command even when checked is 0. A later EnableCommand with 0
  // disables it but leaves the mark in place.
  fEnabledCommands.insert(command);
  if (checked)
    fChecked.insert(command);
  else
    fChecked.erase(command);
  return MC_S_OK;
}

MCResult MenuService::EnableToolGroup(int32 group, uint8 enable) {
  if (enable)
    fEnabledGroups.insert(group);
  else
    fEnabledGroups.erase(group);
  return MC_S_OK;
}

// Both numbers count from 0 and the first match wins: at start 1105 gives menu 0, position 2, and
// 8011 gives menu 1, position 1. When nothing matches, the outputs keep their old values.
MCResult MenuService::FindMenuItem(int32 command, int32& menu, int32& position) {
  for (std::size_t m = 0; m < fMenus.size(); ++m)
    for (std::size_t i = 0; i < fMenus[m].size(); ++i)
      if (fMenus[m][i].fCommand == command) {
        menu = static_cast<int32>(m);
        position = static_cast<int32>(i);
        return MC_S_OK;
      }
  return MC_S_FALSE;
}

MCResult MenuService::InsertMenuItem(int32 menu, int32 position, int32 command, const TMCString& text) {
  fLog.Record("gMenuUtilities.InsertMenuItem " + std::to_string(command) + " \"" + text.StrGet() + "\"");
  if (menu < 0 || static_cast<std::size_t>(menu) >= fMenus.size()) return MC_E_INVALIDARG;
  std::vector<MenuItem>& items = fMenus[static_cast<std::size_t>(menu)];
  // A position equal to the item count appends: the first menu starts with six items, so it takes
  // 0 to 6.
  if (position < 0 || static_cast<std::size_t>(position) > items.size()) return MC_E_INVALIDARG;
  items.insert(items.begin() + position, MenuItem{command, text.StrGet()});
  return MC_S_OK;
}

MCResult MenuService::InvalidateMenus() {
  ++fInvalidations;
  return MC_S_OK;
}

void MenuService::PrepareMenus(I3DExModule* module) {
  fEnabledTools.clear();
  fEnabledCommands.clear();
  fChecked.clear();
  fEnabledGroups.clear();
  if (module) GuardBundleCall(fLog, "I3DExModule::SelfPrepareMenus", MC_E_FAIL, [&] { return module->SelfPrepareMenus(); });
}

bool MenuService::SendCommand(I3DExModule* module, int32 command, int32& answer) {
  // What was enabled before this call does not count. A null module leaves the sets empty, so the
  // test below returns before the module pointer is used.
  PrepareMenus(module);
  answer = 0;
  if (!IsCommandEnabled(command)) {
    fLog.Record("menu " + std::to_string(command) + " is disabled: not sent");
    return false;
  }
  answer = GuardBundleCall(fLog, "I3DExModule::SelfMenuAction", int32(0), [&] { return module->SelfMenuAction(command); });
  return true;
}

void MenuService::ChooseTool(I3DExModule* module, int32 tool) {
  const int32 old = fCurrentTool;
  // The new tool is stored before the module is called, so the module reads it as current, and a
  // SetCurrentTool made from its callback is not overwritten.
  fCurrentTool = tool;
  fLog.Record("tool " + std::to_string(tool));
  if (module)
    GuardBundleCall(fLog, "I3DExModule::SelfToolAction", MC_E_FAIL, [&] { return module->SelfToolAction(old, tool); });
}
