#pragma once
// A host document; it also answers IMFResponder and I3DShSceneDocument.

#include "host/IMCUnknown.h"

class TMCString;

struct IMFDocument : public IMCUnknown {
  virtual MCResult GetName(TMCString& name) = 0;

 protected:
  ~IMFDocument() = default;
};
