#pragma once
// gShell3DUtilities: the render-node flag and the current scene document (none until one
// is set).

#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShUtilities.h"
#include "runtime/HostObject.h"

class Shell3DService final : public THostObject<I3DShUtilities> {
 public:
  Shell3DService() : THostObject(IID_I3DShUtilities) {}

  bool IsRenderingNode() override { return fRenderingNode; }
  void SetRenderingNode(bool renderingNode) { fRenderingNode = renderingNode; }

  MCResult GetSceneDocument(I3DShSceneDocument** document) override {
    FillCountedSlot(reinterpret_cast<void**>(document), fDocument.get());
    return fDocument ? MC_S_OK : MC_S_FALSE;
  }
  // Null closes the current document.
  void SetSceneDocument(I3DShSceneDocument* document) { fDocument = document; }

 private:
  bool fRenderingNode = false;
  TMCCountedPtr<I3DShSceneDocument> fDocument;
};
