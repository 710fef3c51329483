/*
 * Runs the life of one properties client: attaching it, building its panel, loading its pages,
 * passing on edits and letting it go. SetPropertiesClient closes the former client before taking
 * the next. Page loads go through Load, whether they come from attaching, ReloadPages or the
 * selection channel, and it folds requests made during a load into a repeat. Calls into the client
 * hold their own references, since the client may call back and change the module's fields.
 */
#include "runtime/PropertiesModule.h"

#include "host/interfaces/IMFPart.h"
#include "runtime/ResourceFile.h"

namespace {
constexpr uint32 kPanelResourceType = 0x50616e6c;  // "Panl"
}  // namespace

PropertiesModule::~PropertiesModule() { Close(); }

void* PropertiesModule::FindInterface(const MCGUID& riid) {
  // Each interface is a separate base with its own address, so the cast has to happen before the
  // pointer becomes void*.
  if (riid == IID_IMCUnknown || riid == IID_IPropertiesModule) return static_cast<IPropertiesModule*>(this);
  if (riid == IID_IChangeListener) return static_cast<IChangeListener*>(this);
  return nullptr;
}

void PropertiesModule::Close() {
  // Stops listening first, so that no message on the channel starts a load while the client is
  // being unloaded.
  if (fSelectionChannel) fSelectionChannel->RemoveListener(static_cast<IChangeListener*>(this));
  fSelectionChannel = nullptr;
  if (fClient) {
    TMCCountedPtr<IPropertiesClient> client = fClient;
    GuardBundleCall(fLog, "IPropertiesClient::UnLoadProperties", MC_E_FAIL,
                    [&] { return client->UnLoadProperties(static_cast<IMFPart*>(fSplit.get())); });
  }
  fClient = nullptr;
  if (fPanel) fPanel->PrepareToDestroy();
  fPanel = nullptr;
  fExtra = nullptr;
  fSplit = nullptr;
}

MCResult PropertiesModule::SetPropertiesClient(IPropertiesClient* client) {
  fLog.Record(std::string("prop.SetPropertiesClient ") + (client ? "client" : "none"));
  // Setting the same client again neither unloads nor reloads it.
  if (client == fClient.get()) return MC_S_OK;
  Close();
  if (!client) return MC_S_OK;
  fClient = client;
  PartTemplate split;
  split.fKind = "frame";
  split.fValueType = kPartValueInt32;
  if (fContext) fSplit = HostPart::Build(split, fContext, 0);
  GuardBundleCall(fLog, "IPropertiesClient::PreLoadProperties", MC_E_FAIL,
                  [&] { return client->PreLoadProperties(static_cast<IMFPart*>(fSplit.get())); });
  TMCCountedPtr<IChangeChannel> channel;
  GuardBundleCall(fLog, "IPropertiesClient::GetSelectionChannel", MC_E_FAIL,
                  [&] { return client->GetSelectionChannel(&channel); });
  fSelectionChannel = channel;
  if (fSelectionChannel) fSelectionChannel->AddListener(static_cast<IChangeListener*>(this));
  TMCCountedPtr<IMFPart> extra;
  GuardBundleCall(fLog, "IPropertiesClient::GetExtraPart", MC_E_FAIL, [&] { return client->GetExtraPart(&extra); });
  // An extra part that is not a HostPart becomes null here, and FindPanelPart then searches the
  // panel alone.
  fExtra = dynamic_cast<HostPart*>(extra.get());
  fResourceId = GuardBundleCall(fLog, "IPropertiesClient::GetPropResID", int32{0}, [&] { return client->GetPropResID(); });
  // Load returns at once without a panel, so the build has to come first.
  BuildPanel();
  Load();
  return MC_S_OK;
}

void PropertiesModule::BuildPanel() {
  const PartTemplate* found =
      fContext && fContext->fResources ? fContext->fResources->FindPart(kPanelResourceType, static_cast<int16>(fResourceId)) : nullptr;
  if (!found) {
    fLog.Record("prop: the client's bundle has no panel " + std::to_string(fResourceId));
    fPanel = nullptr;
    return;
  }
  fPanel = HostPart::Build(*found, fContext, fResourceId);
}

MCResult PropertiesModule::SetPanelResource(int32 id) {
  // A new id replaces the panel but does not fill it; that waits for the next Load. The same id
  // keeps the existing panel and its values.
  if (id != fResourceId) {
    fResourceId = id;
    BuildPanel();
  }
  return MC_S_OK;
}

void PropertiesModule::Load() {
  if (!fClient || !fPanel) return;
  // A post made while the pages load (the client's own) loads them once more after.
  if (fLoading) {
    fLoadAgain = true;
    return;
  }
  fLoading = true;
  do {
    // Cleared before the call, so a request made during it survives to the loop's test. One such
    // request in the first round gives two rounds, and fLoads rises by 2.
    fLoadAgain = false;
    ++fLoads;
    TMCCountedPtr<IPropertiesClient> client = fClient;
    TMCCountedPtr<HostPart> panel = fPanel;
    GuardBundleCall(fLog, "IPropertiesClient::LoadPageData", MC_E_FAIL,
                    [&] { return client->LoadPageData(static_cast<IMFPart*>(panel.get())); });
  } while (fLoadAgain && fClient && fPanel);
  fLoading = false;
}

MCResult PropertiesModule::ReloadPages() {
  Load();
  return MC_S_OK;
}

MCResult PropertiesModule::UpdateDisplay() {
  if (fPanel) fPanel->Redraw();
  return MC_S_OK;
}

MCResult PropertiesModule::ShowPanel(uint8 show) {
  fShown = show ? 1 : 0;
  return MC_S_OK;
}

MCResult PropertiesModule::ActivatePanel(uint8 active) {
  fActive = active ? 1 : 0;
  return MC_S_OK;
}

MCResult PropertiesModule::DataChanged(IChangeChannel* channel, uint32, IMCUnknown*) {
  // Messages on other channels are ignored, as are the code and the object.
  if (channel && channel == fSelectionChannel.get()) Load();
  return MC_S_OK;
}

HostPart* PropertiesModule::FindPanelPart(uint32 id) {
  HostPart* found = fPanel ? fPanel->FindPart(id) : nullptr;
  // The extra part's own id is compared separately from the search inside it. On a shared id the
  // panel's part wins.
  if (!found && fExtra) found = fExtra->GetIMFPartID() == id ? fExtra.get() : fExtra->FindPart(id);
  return found;
}

bool PropertiesModule::PartEdited(HostPart& part) {
  if (!fClient || !fPanel) return false;
  TMCCountedPtr<IPropertiesClient> client = fClient;
  TMCCountedPtr<HostPart> panel = fPanel;
  // The client may swap the panel while handling the edit; this reference keeps the edited part
  // alive until the call returns.
  TMCCountedPtr<HostPart> keep(&part);
  GuardBundleCall(fLog, "IPropertiesClient::HandlePageHit", uint8{0}, [&] {
    return client->HandlePageHit(static_cast<IMFPart*>(panel.get()), kPanelValueChangedMessage,
                                 static_cast<IMFResponder*>(&part), nullptr);
  });
  // True says the client was called, not what it answered.
  return true;
}
