#pragma once
// gShell3DUtilities: the 3D side of the host: scene document, modules, render-node test.

#include "host/IMCUnknown.h"
#include "host/TMCArray.h"
#include "host/TMCColor.h"

struct I3DShScene;
struct I3DShSceneDocument;
struct I3DShShader;
struct IShParameterComponent;
struct IChangeChannel;
struct IMFDocument;

struct I3DShUtilities : public IMCUnknown {
  // True in a render-only host process.
  virtual bool IsRenderingNode() = 0;
  // The current scene document in the counted slot `document`; MC_S_FALSE and null when
  // no document is open.
  virtual MCResult GetSceneDocument(I3DShSceneDocument** document) = 0;

  // The host's own shader components, each a new counted component in the slot `made`
  // (null when the host cannot make one).
  // One colour everywhere.
  virtual MCResult CreateColorShader(const TMCColorRGB& color, IShParameterComponent** made) = 0;
  // One value everywhere.
  virtual MCResult CreateValueShader(IShParameterComponent** made, float value) = 0;
  // A complete shading from channel components (null for an empty channel): colour,
  // four further channels, a factor, a value channel, two further channels, then the
  // result slot and one last channel.
  virtual MCResult CreateMultiChannelShader(IShParameterComponent* color, IShParameterComponent* channel1,
                                            IShParameterComponent* channel2, IShParameterComponent* channel3,
                                            IShParameterComponent* channel4, float factor,
                                            IShParameterComponent* value, IShParameterComponent* channel6,
                                            IShParameterComponent* channel7, IShParameterComponent** made,
                                            IShParameterComponent* channel8) = 0;

  // A new channel of the caller's own, in the counted slot.
  virtual MCResult NewChangeChannel(IChangeChannel** channel) = 0;
  // The host module with the four-character id ("hier", "prop") for the document, in the
  // counted slot; MC_S_FALSE and null when the host has no such module.
  virtual MCResult GetModule(IMCUnknown** module, uint32 moduleId, IMFDocument* document) = 0;
  // The host's value of a properties-panel tab of its 3D view ('modu' '3Dvw'): it names
  // the view the tab shows.
  virtual uint64 GetViewTabValue() = 0;
  // The scene a 3D editor pane shows of `sceneItem` (an object of the scene) rendered
  // with `shaders`, in the counted slot `scene`.
  virtual MCResult BuildPaneScene(I3DShScene** scene, IMCUnknown* sceneItem,
                                  const TMCCountedPtrArray<I3DShShader>& shaders) = 0;
};
