#pragma once
// gShell3DUtilities: the render-node flag, the current scene document (none until one
// is set), the host's own colour, value and multi-channel shader components, new change
// channels, the host's modules: "hier" (the scene hierarchy) and "prop" (the
// properties panel), and the value that names its one 3D view in a panel's tab.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShUtilities.h"
#include "runtime/ChangeService.h"
#include "runtime/HostObject.h"
#include "runtime/PropertiesModule.h"

class Shell3DService final : public THostObject<I3DShUtilities> {
 public:
  static constexpr uint32 kHierarchyModule = 0x68696572;   // "hier"
  static constexpr uint32 kPropertiesModule = 0x70726f70;  // "prop"
  // The headless host has one 3D view, the current document's.
  static constexpr uint64 kViewTabValue = 1;

  Shell3DService(ChangeService& changes, HostCallLog& log);

  bool IsRenderingNode() override { return fRenderingNode; }
  void SetRenderingNode(bool renderingNode) { fRenderingNode = renderingNode; }

  MCResult GetSceneDocument(I3DShSceneDocument** document) override {
    FillCountedSlot(reinterpret_cast<void**>(document), fDocument.get());
    return fDocument ? MC_S_OK : MC_S_FALSE;
  }
  // Null closes the current document.
  void SetSceneDocument(I3DShSceneDocument* document) { fDocument = document; }

  MCResult CreateColorShader(const TMCColorRGB& color, IShParameterComponent** made) override;
  MCResult CreateValueShader(IShParameterComponent** made, float value) override;
  MCResult CreateMultiChannelShader(IShParameterComponent* color, IShParameterComponent* channel1,
                                    IShParameterComponent* channel2, IShParameterComponent* channel3,
                                    IShParameterComponent* channel4, float factor, IShParameterComponent* value,
                                    IShParameterComponent* channel6, IShParameterComponent* channel7,
                                    IShParameterComponent** made, IShParameterComponent* channel8) override;
  MCResult NewChangeChannel(IChangeChannel** channel) override;
  MCResult GetModule(IMCUnknown** module, uint32 moduleId, IMFDocument* document) override;
  uint64 GetViewTabValue() override { return kViewTabValue; }
  // A pane shows the current document's scene itself, whatever the object and shaders.
  MCResult BuildPaneScene(I3DShScene** scene, IMCUnknown* sceneItem,
                          const TMCCountedPtrArray<I3DShShader>& shaders) override;

  PropertiesModule& Properties() { return *fProperties; }

 private:
  ChangeService& fChanges;
  HostCallLog& fLog;
  bool fRenderingNode = false;
  TMCCountedPtr<I3DShSceneDocument> fDocument;
  TMCCountedPtr<IMCUnknown> fHierarchy;
  TMCCountedPtr<PropertiesModule> fProperties;
};
