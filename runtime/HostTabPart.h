#pragma once
// A part of the host's user interface that shows one of its tabs (kind "tabs"), numbered
// from 1; its children are the fields of all its tabs.

#include "host/interfaces/IMFTabPart.h"
#include "runtime/HostPart.h"

class HostTabPart final : public HostPart, public IMFTabPart {
 public:
  HostTabPart(const PartTemplate& part, const PartContextPtr& context, int32 resourceId)
      : HostPart(part, context, resourceId) {}

  HOST_UNKNOWN_FORWARD

  // MC_E_INVALIDARG for a tab below 1.
  MCResult SelectTab(int32 tab) override;
  int32 GetSelectedTab() override { return fTab; }

 protected:
  void* FindInterface(const MCGUID& riid) override;

 private:
  int32 fTab = 1;
};
