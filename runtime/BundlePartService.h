#pragma once
// gPartUtilities as one bundle sees it: messages go to the host's PartService, parts are
// built from this bundle's resource file.

#include "host/interfaces/IMFPartUtilities.h"
#include "runtime/HostObject.h"
#include "runtime/HostPart.h"
#include "runtime/PartService.h"

class BundlePartService final : public THostObject<IMFPartUtilities> {
 public:
  BundlePartService(PartService& messages, PartContextPtr context)
      : THostObject(IID_IMFPartUtilities), fMessages(messages), fContext(std::move(context)) {}

  MCResult ShowMessage(const TMCString& message) override;
  MCResult CreatePartFromResource(IMFPart** part, uint32 type, int16 id) override;
  MCResult CreatePartByClassName(IMFPart** part, const TMCString& className, uint8 visible, uint8 enabled) override;

  const PartContextPtr& GetContext() const { return fContext; }

 private:
  PartService& fMessages;
  TMCCountedPtr<PartService> fKeepMessages{&fMessages};
  PartContextPtr fContext;
};
