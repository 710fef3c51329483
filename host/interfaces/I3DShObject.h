#pragma once
// A host scene object: a master object of the scene, shown by its instances, such as the
// one that owns a primitive or one that a door or window carries in its hole.

#include "host/IMCUnknown.h"
#include "host/TBBox.h"

class TMCString;
struct I3DShInstance;

struct I3DShObject : public IMCUnknown {
  // Tells the host that the object's geometry or parameters changed.
  virtual MCResult Changed() = 0;
  // The object's name, as the scene lists its master objects.
  virtual MCResult GetName(TMCString& name) = 0;
  // The box of the object's geometry in its own frame.
  virtual MCResult GetBoundingBox(TBBox3D& box) = 0;
  // How many instances in the scene show the object, and the one at `index` (in the
  // order they came to show it) in the counted slot `instance`.
  virtual uint32 GetInstanceCount() = 0;
  virtual MCResult GetInstance(uint32 index, I3DShInstance** instance) = 0;

 protected:
  ~I3DShObject() = default;
};
