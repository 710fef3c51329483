/*
 * Connects a properties panel to its module and carries the split position in and out of the
 * panel. LoadPageData names the panel resource, PreLoadProperties sends the split part its
 * position, and UnLoadProperties reads it back and passes it on for storing.
 */
#include "host/sdk/TBasicPropertiesClient.h"

#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"

namespace {
constexpr int32 kDefaultSplit = 300;
}  // namespace

TBasicPropertiesClient::TBasicPropertiesClient(IPropertiesModule* module) : fPropertiesModule(module) {}

TBasicPropertiesClient::~TBasicPropertiesClient() = default;

void* TBasicPropertiesClient::GetInterface(const MCGUID& riid) {
  if (riid == IID_IPropertiesClient) return static_cast<IPropertiesClient*>(this);
  if (riid == IID_IChangeListener) return static_cast<IChangeListener*>(this);
  return TBasicUnknown::GetInterface(riid);
}

MCResult TBasicPropertiesClient::DataChanged(IChangeChannel*, uint32, IMCUnknown*) { return MC_S_OK; }

MCResult TBasicPropertiesClient::GetSelectionChannel(IChangeChannel** channel) {
  if (!channel) return MC_E_INVALIDARG;
  // The slot must come in as null or as a counted pointer, since its old content is released.
  if (*channel) (*channel)->Release();
  *channel = nullptr;
  return MC_S_FALSE;
}

MCResult TBasicPropertiesClient::LoadPageData(IMFPart*) {
  // Without a module no resource is set, and the call still succeeds.
  if (fPropertiesModule) fPropertiesModule->SetPanelResource(GetPropResID());
  return MC_S_OK;
}

MCResult TBasicPropertiesClient::GetExtraPart(IMFPart** part) {
  if (!part) return MC_E_INVALIDARG;
  if (*part) (*part)->Release();
  *part = nullptr;
  return MC_S_FALSE;
}

MCResult TBasicPropertiesClient::PreLoadProperties(IMFPart* split) {
  // Preset so that 300 is sent if GetPreferedSplit leaves the position alone. The stored flag is
  // not consulted, so the split part receives a position either way.
  int32 position = kDefaultSplit;
  uint8 stored = 0;
  GetPreferedSplit(position, stored);
  if (split) split->SetPartValue(&position, kPartValueInt32, 0, 0);
  return MC_S_OK;
}

MCResult TBasicPropertiesClient::UnLoadProperties(IMFPart* split) {
  int32 position = 0;
  // Stores only after a successful read; otherwise the initial 0 would replace the preferred
  // position.
  if (split && split->GetPartValue(&position, kPartValueInt32) == MC_S_OK) StorePreferedSplit(position);
  return MC_S_OK;
}

MCResult TBasicPropertiesClient::GetPreferedSplit(int32& position, uint8& stored) {
  position = kDefaultSplit;
  stored = 0;
  return MC_S_OK;
}
