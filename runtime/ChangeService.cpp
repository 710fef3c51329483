/*
 * Delivers change messages to listeners, either through channels the service made or through lists
 * owned by other host objects. A post is logged, the channel is matched by pointer to its listener
 * list, and the list calls each listener under an exception guard. A channel unknown to both
 * tables cannot be posted on, so foreign ones must be added first.
 */
#include "runtime/ChangeService.h"

#include <algorithm>
#include <cstdio>

void ListenerList::Remove(IChangeListener* listener) {
  // Takes out one entry, so a listener added twice stays registered once; an unknown pointer
  // changes nothing.
  const auto found = std::find(fListeners.begin(), fListeners.end(), listener);
  if (found != fListeners.end()) fListeners.erase(found);
}

void ListenerList::Post(HostCallLog& log, IChangeChannel* channel, uint32 code, IMCUnknown* object) {
  // A listener may add or remove listeners during its call, which would invalidate iterators into
  // fListeners, so the loop walks a copy.
  const std::vector<IChangeListener*> snapshot = fListeners;
  for (IChangeListener* listener : snapshot) {
    // The pointers are not counted, so one removed meanwhile may already be destroyed. With A and
    // B registered, if A removes B and adds C, B is skipped and C waits for the next post.
    if (std::find(fListeners.begin(), fListeners.end(), listener) == fListeners.end()) continue;
    GuardBundleCall(log, "IChangeListener::DataChanged", MC_E_FAIL,
                    [&] { return listener->DataChanged(channel, code, object); });
  }
}

TMCCountedPtr<ChangeChannel> ChangeChannel::Make() {
  TMCCountedPtr<ChangeChannel> channel;
  channel.Adopt(new ChangeChannel());
  return channel;
}

MCResult ChangeChannel::AddListener(IChangeListener* listener) {
  if (!listener) return MC_E_INVALIDARG;
  fListeners.Add(listener);
  return MC_S_OK;
}

MCResult ChangeChannel::RemoveListener(IChangeListener* listener) {
  fListeners.Remove(listener);
  return MC_S_OK;
}

// Both NewChannel calls push into fMade, so it has to stay declared ahead of fSelection and
// fGlobal.
ChangeService::ChangeService(HostCallLog& log)
    : THostObject(IID_IShChangeManager), fLog(log), fSelection(NewChannel()), fGlobal(NewChannel()) {}

TMCCountedPtr<ChangeChannel> ChangeService::NewChannel() {
  fMade.push_back(ChangeChannel::Make());
  return fMade.back();
}

MCResult ChangeService::GetChannel(IChangeChannel** channel, int32 kind) {
  fLog.Record("gChangeManager.GetChannel " + std::to_string(kind));
  IChangeChannel* found = kind == kSelectionChannelKind ? fSelection.get()
                          : kind == kGlobalChannelKind  ? fGlobal.get()
                                                        : nullptr;
  FillCountedSlot(reinterpret_cast<void**>(channel), found);
  return found ? MC_S_OK : MC_E_INVALIDARG;
}

ListenerList* ChangeService::ListenersOf(IChangeChannel* channel) {
  for (auto& [foreign, listeners] : fForeign)
    if (foreign == channel) return listeners;
  for (const TMCCountedPtr<ChangeChannel>& made : fMade)
    if (static_cast<IChangeChannel*>(made.get()) == channel) return &made->GetListeners();
  return nullptr;
}

MCResult ChangeService::PostMessage(IChangeChannel* channel, uint32 code, IMCUnknown* object) {
  char text[64];
  // The longest text is 52 characters plus the terminator, within the 64 bytes.
  std::snprintf(text, sizeof text, "gChangeManager.PostMessage 0x%08x%s", static_cast<unsigned>(code),
                object ? " with an object" : "");
  fLog.Record(text);
  ListenerList* listeners = ListenersOf(channel);
  if (!listeners) return MC_E_INVALIDARG;
  listeners->Post(fLog, channel, code, object);
  return MC_S_OK;
}

void ChangeService::AddForeignChannel(IChangeChannel* channel, ListenerList* listeners) {
  // Both pointers are stored uncounted: the entry must be removed before the channel or its list
  // is destroyed.
  fForeign.emplace_back(channel, listeners);
}

void ChangeService::RemoveForeignChannel(IChangeChannel* channel) {
  fForeign.erase(std::remove_if(fForeign.begin(), fForeign.end(), [&](const auto& f) { return f.first == channel; }),
                 fForeign.end());
}
