#pragma once
// The host's data exchange with an extension component: its parameter buffer, its
// duplication and the events its panel sends.

#include "host/IMCUnknown.h"

struct IMFResponder;

struct IExDataExchanger : public IMCUnknown {
  // A copy aggregated under `outer`; `out` is a counted slot (null when no copy was made).
  virtual MCResult Clone(IExDataExchanger** out, IMCUnknown* outer) = 0;
  // The parameter record that the host reads and writes in place, or null for none.
  virtual void* GetExtensionDataBuffer() = 0;
  // The host wrote into the parameter record.
  virtual MCResult ExtensionDataChanged() = 0;
  // The host resets the component's data to its defaults.
  virtual MCResult InitComponent() = 0;
  virtual MCResult HandleEvent(int32 message, IMFResponder* source, void* data) = 0;
  // The resource that describes the parameter panel, or -1 for none.
  virtual int16 GetResID() = 0;
  // Size in bytes of the parameter record.
  virtual int32 GetParamsBufferSize() = 0;

 protected:
  ~IExDataExchanger() = default;
};
