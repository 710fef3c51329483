#pragma once
// The factory that MCDllGetClassObject hands out for one class id.

#include "host/IMCUnknown.h"

struct IMCClassFactory : public IMCUnknown {
  // Makes the component, aggregated under `outer` when it is not null, and fills the
  // counted slot `object` with its interface `riid`. 0x8001ffff when the bundle does not
  // make this class.
  virtual MCResult CreateInstance(IMCUnknown* outer, const MCGUID& riid, void** object) = 0;
};
