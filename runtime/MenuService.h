#pragma once
// gMenuUtilities: the current tool, the enabled and checked tools and commands, the
// host's tool groups and the items modules insert into the host's menus.
//
// The enabled and checked sets are cleared before each preparation, so they hold what
// the last preparation enabled; a command that is not enabled is not sent.

#include <set>
#include <string>
#include <vector>

#include "host/interfaces/I3DExModule.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

class MenuService final : public THostObject<IShMenuUtilities> {
 public:
  // The host's move tool is current at start.
  static constexpr int32 kHostMoveTool = 18003;

  explicit MenuService(HostCallLog& log);

  int32 GetCurrentTool() override { return fCurrentTool; }
  MCResult SetCurrentTool(int32 tool, uint8 notify) override;
  MCResult EnableTool(int32 tool, uint8 enable, uint8 redraw) override;
  MCResult EnableCommand(int32 command, uint8 enable) override;
  MCResult SetCommandChecked(int32 command, uint8 checked) override;
  MCResult EnableToolGroup(int32 group, uint8 enable) override;
  MCResult FindMenuItem(int32 command, int32& menu, int32& position) override;
  MCResult InsertMenuItem(int32 menu, int32 position, int32 command, const TMCString& text) override;
  MCResult InvalidateMenus() override;

  // Clears the enabled and checked sets and lets the module enable what applies.
  void PrepareMenus(I3DExModule* module);
  // Prepares the menus and sends the command when it is enabled; false, nothing sent,
  // when it is not.
  bool SendCommand(I3DExModule* module, int32 command, int32& answer);
  // The person picks a tool: the module hears of the change.
  void ChooseTool(I3DExModule* module, int32 tool);

  bool IsToolEnabled(int32 tool) const { return fEnabledTools.count(tool) > 0; }
  bool IsCommandEnabled(int32 command) const { return fEnabledCommands.count(command) > 0; }
  bool IsCommandChecked(int32 command) const { return fChecked.count(command) > 0; }
  bool IsToolGroupEnabled(int32 group) const { return fEnabledGroups.count(group) > 0; }
  int GetInvalidations() const { return fInvalidations; }


 private:
  HostCallLog& fLog;
  int32 fCurrentTool = kHostMoveTool;
  std::set<int32> fEnabledTools;
  std::set<int32> fEnabledCommands;
  std::set<int32> fChecked;
  std::set<int32> fEnabledGroups;
  struct MenuItem {
    int32 fCommand;
    std::string fText;
  };
  // The host's menus by number, items in order.
  std::vector<std::vector<MenuItem>> fMenus;
  int fInvalidations = 0;
};
