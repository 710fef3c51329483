#pragma once
// A part that shows one of its tabs, numbered from 1.

#include "host/IMCUnknown.h"

struct IMFTabPart : public IMCUnknown {
  virtual MCResult SelectTab(int32 tab) = 0;
  virtual int32 GetSelectedTab() = 0;

 protected:
  ~IMFTabPart() = default;
};
