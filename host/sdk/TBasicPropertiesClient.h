#pragma once
// The support library's properties-panel client. It holds the host's properties module
// and gives the base behaviour a client builds on: a load tells the module the panel
// resource (GetPropResID); PreLoadProperties puts the preferred split on the split bar
// ("in32"), UnLoadProperties stores the bar's position back; no tool page, no extra
// part or tabs, hits not handled, no selection channel, the split 300 and not stored.
// Queries answer IID_IPropertiesClient and IID_IChangeListener.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IPropertiesClient.h"
#include "host/sdk/TBasicUnknown.h"

class TBasicPropertiesClient : public TBasicUnknown, public IPropertiesClient {
 public:
  explicit TBasicPropertiesClient(IPropertiesModule* module);

  MC_FORWARD_UNKNOWN(TBasicUnknown)

  MCResult DataChanged(IChangeChannel* channel, uint32 code, IMCUnknown* object) override;
  MCResult GetSelectionChannel(IChangeChannel** channel) override;
  int32 GetToolPropResID() override { return -1; }
  int32 GetToolTabSize() override { return 0; }
  MCResult LoadPageData(IMFPart* panel) override;
  MCResult LoadToolPageData(IMFPart*) override { return MC_S_OK; }
  uint8 HandlePageHit(IMFPart*, int32, IMFResponder*, void*) override { return 0; }
  uint8 HandleToolPageHit(IMFPart*, int32, IMFResponder*, void*) override { return 0; }
  MCResult GetExtraPart(IMFPart** part) override;
  MCResult GetExtraTabs(TMCClassArray<TPropertyTab>&) override { return MC_S_OK; }
  MCResult ExtraTabsLoaded() override { return MC_S_OK; }
  MCResult UnLoadProperties(IMFPart* split) override;
  MCResult PreLoadProperties(IMFPart* split) override;
  MCResult Validate() override { return MC_S_OK; }
  MCResult GetPreferedSplit(int32& position, uint8& stored) override;
  MCResult StorePreferedSplit(int32) override { return MC_S_OK; }

  IPropertiesModule* GetPropertiesModuleNoAddRef() const { return fPropertiesModule.get(); }

 protected:
  ~TBasicPropertiesClient() override;
  void* GetInterface(const MCGUID& riid) override;
  // The module holds its client: a client that is done lets go of the module so that
  // neither keeps the other alive.
  void ReleasePropertiesModule() { fPropertiesModule = nullptr; }

 private:
  TMCCountedPtr<IPropertiesModule> fPropertiesModule;
};
