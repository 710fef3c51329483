#pragma once
// An open scene document of the host.

#include "host/IMCUnknown.h"

struct I3DShScene;

struct I3DShSceneDocument : public IMCUnknown {
  // The document's scene, in the counted slot `scene`.
  virtual MCResult GetScene(I3DShScene** scene) = 0;

 protected:
  ~I3DShSceneDocument() = default;
};
