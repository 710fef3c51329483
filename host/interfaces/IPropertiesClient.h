#pragma once
// The host's properties panel: the module that shows a panel resource of its client's
// bundle, and the client (a modeler's) that fills the panel's pages from its selection
// and turns edits of them into effects. The module reloads the pages after every message
// on the client's selection channel.

#include "host/TMCArray.h"
#include "host/TMCString.h"
#include "host/interfaces/IChangeChannel.h"

struct IMFPart;
struct IMFResponder;
struct IPropertiesClient;

// A tab of the host's own the client adds to its panel.
struct TPropertyTab {
  uint64 fHostValue = 0;
  TMCString31 fName;
  uint32 fKind = 0;
  uint32 fModule = 0;
  int32 fResourceId = 0;
  int32 fFlags = 0;
};

// The message a panel part sends to the client when a person changed its value.
constexpr int32 kPanelValueChangedMessage = 9;

struct IPropertiesModule : public IMCUnknown {
  // The client whose panel the module shows; null takes it off the panel.
  virtual MCResult SetPropertiesClient(IPropertiesClient* client) = 0;
  // The panel resource ("Panl") the current load fills.
  virtual MCResult SetPanelResource(int32 id) = 0;
  // Loads the client's pages again.
  virtual MCResult ReloadPages() = 0;
  // Redraws the panel after the client changed what it shows.
  virtual MCResult UpdateDisplay() = 0;
  // Whether the panel is the active module of its document.
  virtual uint8 IsModuleActive() = 0;
  virtual MCResult ShowPanel(uint8 show) = 0;
  virtual MCResult ActivatePanel(uint8 active) = 0;

 protected:
  ~IPropertiesModule() = default;
};

struct IPropertiesClient : public IChangeListener {
  virtual MCResult GetSelectionChannel(IChangeChannel** channel) = 0;
  virtual int32 GetToolPropResID() = 0;
  virtual int32 GetToolTabSize() = 0;
  virtual MCResult LoadPageData(IMFPart* panel) = 0;
  virtual MCResult LoadToolPageData(IMFPart* panel) = 0;
  virtual uint8 HandlePageHit(IMFPart* panel, int32 message, IMFResponder* source, void* data) = 0;
  virtual uint8 HandleToolPageHit(IMFPart* panel, int32 message, IMFResponder* source, void* data) = 0;
  // Shown above the pages, in the counted slot; null when the client has none.
  virtual MCResult GetExtraPart(IMFPart** part) = 0;
  virtual MCResult GetExtraTabs(TMCClassArray<TPropertyTab>& tabs) = 0;
  virtual MCResult ExtraTabsLoaded() = 0;
  // Around the panel's life on screen; `split` is the panel's split bar.
  virtual MCResult UnLoadProperties(IMFPart* split) = 0;
  virtual MCResult PreLoadProperties(IMFPart* split) = 0;
  virtual MCResult Validate() = 0;
  virtual MCResult GetPreferedSplit(int32& position, uint8& stored) = 0;
  virtual MCResult StorePreferedSplit(int32 position) = 0;
  virtual uint32 GetControllingModuleID() = 0;
  virtual int32 GetPropResID() = 0;

 protected:
  ~IPropertiesClient() = default;
};
