#pragma once
// The support library's modeler module.
//
// The host hands the module its host module object (SetHostModule) before Initialize.
// InitializeModule, which a derived Initialize calls, registers the module's change
// listener on that object once (the host announces preference edits on it);
// DestroyModule, from a derived Destroy, removes it again. Defaults: every life-cycle
// operation answers 0 and does nothing, menu commands are not the module's (0), no tool
// bar, no drop candidate (slot emptied), no extension buffer (null, size 0), no
// preferences (size 0), DataChanged does nothing. Queries answer IID_I3DExModule,
// IID_IChangeListener and IID_IMFResponder.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DExModule.h"
#include "host/interfaces/I3DShModule.h"
#include "host/interfaces/IChangeChannel.h"
#include "host/interfaces/IMFResponder.h"
#include "host/sdk/TBasicUnknown.h"

class TBasicModule : public TBasicUnknown, public I3DExModule, public IChangeListener, public IMFResponder {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  MCResult Initialize(IMCUnknown* object) override;
  MCResult Destroy() override;
  MCResult Hydrate() override;
  MCResult Dehydrate() override;
  MCResult Activate() override;
  MCResult Deactivate() override;
  MCResult BuildMenuBar() override;
  MCResult AboutToCloseMainWindow() override;
  int32 SelfMenuAction(int32 command) override;
  MCResult SelfPrepareMenus() override;
  MCResult SelfToolAction(int32 oldTool, int32 newTool) override;
  MCResult GetToolDropCandidate(IMFDropCandidate** candidate, int32 tool, IMFPart* toolbar) override;
  void* GetExtensionDataBuffer() override;
  uint32 GetParamsBufferSize() override;
  uint32 GetPrefsBufferSize() override;
  MCResult GetToolBarsInfo(TMCClassArray<TToolBarInfo>& toolbars) override;
  MCResult SetHostModule(IMCUnknown* module) override;

  MCResult DataChanged(IChangeChannel* channel, uint32 code, IMCUnknown* object) override;
  uint32 GetSourceID() override;

  // The host module object as I3DShModule; null before the host handed it.
  I3DShModule* GetHostModuleNoAddRef() const { return fHostModule.get(); }

 protected:
  ~TBasicModule() override;
  void* GetInterface(const MCGUID& riid) override;
  // Registers the listener on the host module object; later calls do nothing.
  // MC_E_CANNOTCREATE without a host module.
  MCResult InitializeModule();
  void DestroyModule();

 private:
  TMCCountedPtr<I3DShModule> fHostModule;
  TMCCountedPtr<IChangeChannel> fPreferencesChannel;
};
