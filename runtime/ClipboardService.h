#pragma once
// gClipboardUtilities: one clipping, kept counted until another replaces it.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IMFClipping.h"
#include "host/interfaces/IShClipboardUtilities.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

class ClipboardService final : public THostObject<IShClipboardUtilities> {
 public:
  explicit ClipboardService(HostCallLog& log) : THostObject(IID_IShClipboardUtilities), fLog(log) {}

  MCResult PutClipping(IMFClipping* clipping) override;
  MCResult GetClipping(IMFClipping** clipping, uint32 type) override;

  // The document closes: what it put there goes.
  void Clear() { fClipping = nullptr; }

 private:
  HostCallLog& fLog;
  TMCCountedPtr<IMFClipping> fClipping;
};
