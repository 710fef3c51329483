#pragma once
// The change channels of a scene, answered by the scene itself: its scene channel
// (renames post 0x10003 with the renamed object) and its time channel.

#include "host/IMCUnknown.h"

struct IChangeChannel;

constexpr uint32 kSceneObjectRenamed = 0x10003;

struct I3DShSceneChannels : public IMCUnknown {
  virtual MCResult GetSceneChannel(IChangeChannel** channel) = 0;
  virtual MCResult GetTimeChannel(IChangeChannel** channel) = 0;

 protected:
  ~I3DShSceneChannels() = default;
};
