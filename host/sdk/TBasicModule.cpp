/*
 * Gives a modeler module inert defaults and manages one registration as a change listener.
 * SetHostModule stores the host's object, InitializeModule obtains a change channel from it and
 * adds the listener, and DestroyModule undoes that. A non-null fPreferencesChannel marks the
 * module as registered, which lets both functions be called again without effect.
 */
#include "host/sdk/TBasicModule.h"

#include "host/interfaces/IMFDragAndDrop.h"
#include "host/interfaces/InterfaceIds.h"

// Covers a module destroyed without a Destroy call; after one, the channel is already null and
// this does nothing.
TBasicModule::~TBasicModule() { DestroyModule(); }

MCResult TBasicModule::Initialize(IMCUnknown*) { return InitializeModule(); }
MCResult TBasicModule::Destroy() {
  DestroyModule();
  return MC_S_OK;
}
MCResult TBasicModule::Hydrate() { return MC_S_OK; }
MCResult TBasicModule::Dehydrate() { return MC_S_OK; }
MCResult TBasicModule::Activate() { return MC_S_OK; }
MCResult TBasicModule::Deactivate() { return MC_S_OK; }
MCResult TBasicModule::BuildMenuBar() { return MC_S_OK; }
MCResult TBasicModule::AboutToCloseMainWindow() { return MC_S_OK; }
int32 TBasicModule::SelfMenuAction(int32) { return 0; }
MCResult TBasicModule::SelfPrepareMenus() { return MC_S_OK; }
MCResult TBasicModule::SelfToolAction(int32, int32) { return MC_S_OK; }
MCResult TBasicModule::GetToolDropCandidate(IMFDropCandidate** candidate, int32, IMFPart*) {
  FillCountedSlot<IMFDropCandidate>(reinterpret_cast<void**>(candidate), nullptr);
  return MC_S_OK;
}
void* TBasicModule::GetExtensionDataBuffer() { return nullptr; }
uint32 TBasicModule::GetParamsBufferSize() { return 0; }
uint32 TBasicModule::GetPrefsBufferSize() { return 0; }
MCResult TBasicModule::GetToolBarsInfo(TMCClassArray<TToolBarInfo>&) { return MC_S_OK; }
MCResult TBasicModule::SetHostModule(IMCUnknown* module) {
  TMCCountedPtr<I3DShModule> hostModule;
  // The result code is not looked at, because the pointer tells the outcome. A null or unsuitable
  // object therefore replaces an earlier host module with null and gives MC_E_NOINTERFACE.
  if (module) module->QueryInterface(IID_I3DShModule, hostModule.AsSlot());
  fHostModule = hostModule;
  return fHostModule ? MC_S_OK : MC_E_NOINTERFACE;
}
MCResult TBasicModule::DataChanged(IChangeChannel*, uint32, IMCUnknown*) { return MC_S_OK; }
uint32 TBasicModule::GetSourceID() { return 0; }

void* TBasicModule::GetInterface(const MCGUID& riid) {
  if (riid == IID_I3DExModule) return static_cast<I3DExModule*>(this);
  if (riid == IID_IChangeListener) return static_cast<IChangeListener*>(this);
  if (riid == IID_IMFResponder) return static_cast<IMFResponder*>(this);
  return TBasicUnknown::GetInterface(riid);
}

MCResult TBasicModule::InitializeModule() {
  if (fPreferencesChannel) return MC_S_OK;
  if (!fHostModule) return MC_E_CANNOTCREATE;
  TMCCountedPtr<IChangeChannel> channel;
  // Requires both a plain MC_S_OK and a non-null channel, so the calls below never go through
  // null.
  if (fHostModule->QueryInterface(IID_IChangeChannel, channel.AsSlot()) != MC_S_OK || !channel)
    return MC_E_CANNOTCREATE;
  fPreferencesChannel = channel;
  return fPreferencesChannel->AddListener(static_cast<IChangeListener*>(this));
}

void TBasicModule::DestroyModule() {
  if (!fPreferencesChannel) return;
  // Uses the stored channel, not fHostModule, so removal reaches the channel that took the
  // listener even if SetHostModule has since been given another object. It must come before the
  // pointer is cleared.
  fPreferencesChannel->RemoveListener(static_cast<IChangeListener*>(this));
  fPreferencesChannel = nullptr;
}
