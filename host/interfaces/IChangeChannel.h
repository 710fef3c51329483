#pragma once
// A host change channel and the listeners registered on it. Posting goes through
// gChangeManager.PostMessage, which calls every listener synchronously, in the order
// they were added.

#include "host/IMCUnknown.h"

struct IChangeChannel;

struct IChangeListener : public IMCUnknown {
  virtual MCResult DataChanged(IChangeChannel* channel, uint32 code, IMCUnknown* object) = 0;

 protected:
  ~IChangeListener() = default;
};

struct IChangeChannel : public IMCUnknown {
  // A listener added twice is called twice. The channel holds no reference on it: a
  // listener removes itself before it goes away.
  virtual MCResult AddListener(IChangeListener* listener) = 0;
  // Removes the listener's first registration; a listener never added is no error.
  virtual MCResult RemoveListener(IChangeListener* listener) = 0;

 protected:
  ~IChangeChannel() = default;
};
