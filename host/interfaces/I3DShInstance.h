#pragma once
// A scene instance: a tree element of the scene that shows one scene object.

#include "host/IMCUnknown.h"

struct I3DShObject;

struct I3DShInstance : public IMCUnknown {
  // The object the instance shows, in the counted slot `object` (null for none).
  virtual MCResult GetObject(I3DShObject** object) = 0;
  virtual MCResult SetObject(I3DShObject* object) = 0;
  // A per-instance value the host keeps (its display and rendering options); instances
  // of one object may take it over from one another.
  virtual MCResult GetInstanceSetting(int32& setting) = 0;
  virtual MCResult SetInstanceSetting(int32 setting) = 0;

 protected:
  ~I3DShInstance() = default;
};
