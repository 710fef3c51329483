#pragma once
// gShell3DUtilities.

#include "host/interfaces/I3DShUtilities.h"
#include "runtime/HostObject.h"

class Shell3DService final : public THostObject<I3DShUtilities> {
 public:
  Shell3DService() : THostObject(IID_I3DShUtilities) {}

  bool IsRenderingNode() override { return fRenderingNode; }
  void SetRenderingNode(bool renderingNode) { fRenderingNode = renderingNode; }

 private:
  bool fRenderingNode = false;
};
