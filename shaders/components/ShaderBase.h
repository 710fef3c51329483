#pragma once
// The base of every shader component: a host shader and a parameterised component in
// one object, with the default event handling.

#include "host/sdk/TBasicDataExchanger.h"
#include "host/sdk/TBasicShader.h"

class ShaderBase : public TBasicShader, public TBasicDataExchanger {
 public:
  MC_FORWARD_UNKNOWN(TBasicDataExchanger)

  // Answers 1 (not handled) for every event.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;

 protected:
  void* GetInterface(const MCGUID& riid) override;
  // For a seedable shader: when the event came from the "SEED" button, stores a new
  // seed from the host's random source and answers true.
  static bool TakeNewSeed(IMFResponder* source, int32& seed);
};
