#pragma once
// The support library's data exchanger: a component with no parameter record of its own
// until a derived class hands one out.
//
// Defaults: no copy (Clone answers MC_E_NOTIMPL and empties the slot), no buffer (null,
// size 0, resource -1), change notifications, resets and events accepted with 0. Queries answer
// IID_IExDataExchanger besides what TBasicUnknown answers.

#include "host/interfaces/IExDataExchanger.h"
#include "host/sdk/TBasicUnknown.h"

class TBasicDataExchanger : public TBasicUnknown, public IExDataExchanger {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  MCResult Clone(IExDataExchanger** out, IMCUnknown* outer) override;
  void* GetExtensionDataBuffer() override;
  MCResult ExtensionDataChanged() override;
  MCResult InitComponent() override;
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;
  int16 GetResID() override;
  int32 GetParamsBufferSize() override;

 protected:
  void* GetInterface(const MCGUID& riid) override;
};
