#pragma once
// gChangeManager and the host's change channels: posting is synchronous, each listener
// called in the order it was added.

#include <vector>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IChangeChannel.h"
#include "host/interfaces/IShChangeManager.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

// The listener list of a channel; a host object that is itself a channel (the module
// object) embeds one.
class ListenerList {
 public:
  void Add(IChangeListener* listener) { fListeners.push_back(listener); }
  void Remove(IChangeListener* listener);
  // Calls every listener registered when the post began and still registered when its
  // turn comes.
  void Post(HostCallLog& log, IChangeChannel* channel, uint32 code, IMCUnknown* object);
  std::size_t GetCount() const { return fListeners.size(); }

 private:
  std::vector<IChangeListener*> fListeners;  // not counted: listeners remove themselves
};

class ChangeChannel final : public THostObject<IChangeChannel> {
 public:
  static TMCCountedPtr<ChangeChannel> Make();

  MCResult AddListener(IChangeListener* listener) override;
  MCResult RemoveListener(IChangeListener* listener) override;

  ListenerList& GetListeners() { return fListeners; }

 private:
  ChangeChannel() : THostObject(IID_IChangeChannel) {}
  ListenerList fListeners;
};

class ChangeService final : public THostObject<IShChangeManager> {
 public:
  explicit ChangeService(HostCallLog& log);

  MCResult GetChannel(IChangeChannel** channel, int32 kind) override;
  MCResult PostMessage(IChangeChannel* channel, uint32 code, IMCUnknown* object) override;

  // A new channel of the host; the service keeps it, so posts on it are found.
  TMCCountedPtr<ChangeChannel> NewChannel();
  ChangeChannel& GetSelectionChannel() { return *fSelection; }
  ChangeChannel& GetGlobalChannel() { return *fGlobal; }
  // Registers a channel whose listeners live elsewhere (the module object's), so that
  // posts on it reach them.
  void AddForeignChannel(IChangeChannel* channel, ListenerList* listeners);
  void RemoveForeignChannel(IChangeChannel* channel);

 private:
  ListenerList* ListenersOf(IChangeChannel* channel);

  HostCallLog& fLog;
  std::vector<TMCCountedPtr<ChangeChannel>> fMade;  // before the channels it holds
  TMCCountedPtr<ChangeChannel> fSelection;
  TMCCountedPtr<ChangeChannel> fGlobal;
  std::vector<std::pair<IChangeChannel*, ListenerList*>> fForeign;
};
