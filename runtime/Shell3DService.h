#pragma once
// gShell3DUtilities: the render-node flag, the current scene document (none until one
// is set), new change channels and the host's modules: "hier" (the scene hierarchy) is
// there, "prop" (the properties panel) is not.

#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShUtilities.h"
#include "runtime/ChangeService.h"
#include "runtime/HostObject.h"

class Shell3DService final : public THostObject<I3DShUtilities> {
 public:
  static constexpr uint32 kHierarchyModule = 0x68696572;  // "hier"

  Shell3DService(ChangeService& changes, HostCallLog& log);

  bool IsRenderingNode() override { return fRenderingNode; }
  void SetRenderingNode(bool renderingNode) { fRenderingNode = renderingNode; }

  MCResult GetSceneDocument(I3DShSceneDocument** document) override {
    FillCountedSlot(reinterpret_cast<void**>(document), fDocument.get());
    return fDocument ? MC_S_OK : MC_S_FALSE;
  }
  // Null closes the current document.
  void SetSceneDocument(I3DShSceneDocument* document) { fDocument = document; }

  MCResult NewChangeChannel(IChangeChannel** channel) override;
  MCResult GetModule(IMCUnknown** module, uint32 moduleId, IMFDocument* document) override;

 private:
  ChangeService& fChanges;
  HostCallLog& fLog;
  bool fRenderingNode = false;
  TMCCountedPtr<I3DShSceneDocument> fDocument;
  TMCCountedPtr<IMCUnknown> fHierarchy;
};
