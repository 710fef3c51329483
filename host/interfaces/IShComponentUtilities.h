#pragma once
// gComponentUtilities: makes the host's standard scene components (groups, instances).

#include "host/IMCUnknown.h"

struct IShComponentUtilities : public IMCUnknown {
  // A new component of class `classId` (CLSID_StandardGroup, CLSID_StandardInstance,
  // CLSID_StandardSceneInstance), aggregated under `outer` when one is given, answered as
  // `iid` in the counted slot `object`.
  virtual MCResult CreateComponent(const MCGUID& classId, IMCUnknown* outer, const MCGUID& iid, void** object) = 0;
};
