#pragma once
// gChangeManager: change channels and the messages posted on them.

#include "host/IMCUnknown.h"

struct IChangeChannel;

// Kinds of the host's own channels.
constexpr int32 kSelectionChannelKind = 0;
constexpr int32 kGlobalChannelKind = -1;

struct IShChangeManager : public IMCUnknown {
  // The host's channel of that kind in the counted slot; MC_E_INVALIDARG and null for a
  // kind the host has none of.
  virtual MCResult GetChannel(IChangeChannel** channel, int32 kind) = 0;
  // Calls DataChanged(channel, code, object) on each listener of the channel in the
  // order they were added, before it returns.
  virtual MCResult PostMessage(IChangeChannel* channel, uint32 code, IMCUnknown* object) = 0;

 protected:
  ~IShChangeManager() = default;
};
