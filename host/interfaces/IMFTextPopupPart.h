#pragma once
// A popup part whose items are texts the plug-in sets: each item has its text, an enabled
// state and a command value (sent to the menu dispatch when the person chooses it);
// separators count as items. The part's value is its current item: "in32" the index
// (-1 when none), "str " its text.

#include "host/IMCUnknown.h"

class TMCString;

struct IMFTextPopupPart : public IMCUnknown {
  virtual MCResult RemoveAll() = 0;
  virtual MCResult AppendMenuItem(const TMCString& text) = 0;
  // At `index` (0 the top); MC_E_INVALIDARG beyond the end.
  virtual MCResult InsertMenuItem(int32 index, const TMCString& text) = 0;
  virtual MCResult RemoveMenuItem(int32 index) = 0;
  virtual MCResult AppendSeparator() = 0;
  virtual MCResult EnableMenuItem(int32 index, uint8 enable) = 0;
  virtual MCResult SetItemActionNumber(int32 index, int32 command) = 0;
  // -1 makes no item current; MC_E_INVALIDARG for another index outside the items.
  virtual MCResult SetCurrentItem(int32 index, uint8 redraw) = 0;
  virtual int32 GetItemCount() = 0;
  virtual int32 GetCurrentItem() = 0;
  // MC_E_INVALIDARG for an index outside the items.
  virtual MCResult GetItemText(int32 index, TMCString& text) = 0;
  virtual int32 GetItemActionNumber(int32 index) = 0;
  virtual uint8 IsItemEnabled(int32 index) = 0;
  virtual uint8 IsSeparator(int32 index) = 0;

 protected:
  ~IMFTextPopupPart() = default;
};
