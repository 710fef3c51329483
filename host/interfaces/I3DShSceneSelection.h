#pragma once
// What the user has selected in a scene document: scene objects and tree elements (groups
// and instances), in the order they were selected. The scene document answers it.

#include "host/IMCUnknown.h"

struct I3DShSceneSelection : public IMCUnknown {
  // How many selected items answer `iid`.
  virtual uint32 GetSelectedCount(const MCGUID& iid) = 0;
  // The selected item at `index` among those answering `iid`, as that interface, in the
  // counted slot `item`; MC_S_FALSE and null past the last one.
  virtual MCResult GetSelectedItem(const MCGUID& iid, uint32 index, void** item) = 0;

 protected:
  ~I3DShSceneSelection() = default;
};
