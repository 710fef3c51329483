#pragma once
// What a modeler module implements to edit its object inside one of the host's panels
// (the mini modeler): the panel part it builds for an object, and its teardown.

#include "host/IMCUnknown.h"

struct IMFDocument;
struct IMFPart;

struct I3DExMiniModeler : public IMCUnknown {
  // Builds the panel part for `primitive` of `document` into the counted slot `part`.
  virtual MCResult CreateMiniModelerUI(IMFPart** part, IMCUnknown* primitive, IMFDocument* document) = 0;
  // Tears the panel part and the module's binding down.
  virtual MCResult CleanUp() = 0;
  // 1 when the mini modeler may change `object`.
  virtual uint8 CanModify(IMCUnknown* object) = 0;
  // A hit on a part of the host's panel; 1 when the mini modeler handled it.
  virtual uint8 HandleUIPartHit(IMFPart* part) = 0;

 protected:
  ~I3DExMiniModeler() = default;
};
