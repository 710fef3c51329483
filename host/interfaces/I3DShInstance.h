#pragma once
// A scene instance: a tree element of the scene that shows one scene object.

#include "host/IMCUnknown.h"

struct I3DShObject;
struct I3DShShader;

struct I3DShInstance : public IMCUnknown {
  // The object the instance shows, in the counted slot `object` (null for none).
  virtual MCResult GetObject(I3DShObject** object) = 0;
  virtual MCResult SetObject(I3DShObject* object) = 0;
  // A per-instance value the host keeps (its display and rendering options); instances
  // of one object may take it over from one another.
  virtual MCResult GetInstanceSetting(int32& setting) = 0;
  virtual MCResult SetInstanceSetting(int32 setting) = 0;
  // The shaders the instance gives its object: the main one at index 0, then the
  // further ones; each in the counted slot `shader`.
  virtual uint32 GetMasterShaderCount() = 0;
  virtual MCResult GetMasterShader(uint32 index, I3DShShader** shader) = 0;

 protected:
  ~I3DShInstance() = default;
};
