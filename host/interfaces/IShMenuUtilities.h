#pragma once
// gMenuUtilities: the current tool, enabled and checked tools and menu commands, the
// host's tool groups and inserted menu items.

#include "host/IMCUnknown.h"

class TMCString;

struct IShMenuUtilities : public IMCUnknown {
  virtual int32 GetCurrentTool() = 0;
  virtual MCResult SetCurrentTool(int32 tool, uint8 notify) = 0;
  virtual MCResult EnableTool(int32 tool, uint8 enable, uint8 redraw) = 0;
  virtual MCResult EnableCommand(int32 command, uint8 enable) = 0;
  virtual MCResult SetCommandChecked(int32 command, uint8 checked) = 0;
  // Enables every tool of one of the host's tool groups (2, 3, 8).
  virtual MCResult EnableToolGroup(int32 group, uint8 enable) = 0;
  // The position of `command` in its menu; MC_S_FALSE when no menu holds it.
  virtual MCResult FindMenuItem(int32 command, int32& menu, int32& position) = 0;
  virtual MCResult InsertMenuItem(int32 menu, int32 position, int32 command, const TMCString& text) = 0;
  // The enabled and checked sets are rebuilt at the next preparation.
  virtual MCResult InvalidateMenus() = 0;

 protected:
  ~IShMenuUtilities() = default;
};
