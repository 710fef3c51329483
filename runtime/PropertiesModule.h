#pragma once
// The host's properties panel ("prop"): it shows its client's panel resource, built from
// the client's bundle, with the client's extra part above it, asks the client to fill
// the pages when the client comes (PreLoadProperties, then a load) and again after every
// message on the channel the client hands over as its selection channel, and tells it
// of each person's edit of a panel part (message 9). UnLoadProperties goes with the
// client. Every call into the client is guarded: what it throws is logged, never
// raised.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IPropertiesClient.h"
#include "runtime/HostPart.h"

class PropertiesModule final : public HostUnknown, public IPropertiesModule, public IChangeListener {
 public:
  explicit PropertiesModule(HostCallLog& log) : fLog(log) {}

  HOST_UNKNOWN_FORWARD

  // The parts of the client's bundle: the panel resource is looked up there.
  void SetPartContext(const PartContextPtr& context) { fContext = context; }

  MCResult SetPropertiesClient(IPropertiesClient* client) override;
  MCResult SetPanelResource(int32 id) override;
  MCResult ReloadPages() override;
  MCResult UpdateDisplay() override;
  uint8 IsModuleActive() override { return fActive; }
  MCResult ShowPanel(uint8 show) override;
  MCResult ActivatePanel(uint8 active) override;

  MCResult DataChanged(IChangeChannel* channel, uint32 code, IMCUnknown* object) override;

  // A person's edit of the panel part: its value (for a popup, its current item) already
  // written, the client is told. False when the panel has no such part or no client.
  bool PartEdited(HostPart& part);
  // The part of that id in the panel or the extra part, or null.
  HostPart* FindPanelPart(uint32 id);
  HostPart* GetPanel() const { return fPanel.get(); }
  HostPart* GetExtraPart() const { return fExtra.get(); }
  IPropertiesClient* GetClient() const { return fClient.get(); }
  int32 GetLoadCount() const { return fLoads; }
  int32 GetPanelResource() const { return fResourceId; }

  // The client goes (UnLoadProperties) and the module lets go of everything.
  void Close();

 protected:
  ~PropertiesModule() override;
  void* FindInterface(const MCGUID& riid) override;

 private:
  void Load();
  void BuildPanel();

  HostCallLog& fLog;
  PartContextPtr fContext;
  TMCCountedPtr<IPropertiesClient> fClient;
  TMCCountedPtr<IChangeChannel> fSelectionChannel;
  TMCCountedPtr<HostPart> fPanel;
  TMCCountedPtr<HostPart> fExtra;
  TMCCountedPtr<HostPart> fSplit;
  int32 fResourceId = 0;
  int32 fLoads = 0;
  uint8 fActive = 1;
  uint8 fShown = 1;
  bool fLoading = false;
  bool fLoadAgain = false;
};
