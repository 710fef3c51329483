#pragma once
// A shader component of the headless host, as the host hands it to a shader's record:
// one counted object answering IShParameterComponent (the record's reference) and
// I3DShShader (what the plug-in queries it for).

#include "host/interfaces/I3DShShader.h"
#include "host/interfaces/IShParameterComponent.h"

class HostShaderComponent : public IShParameterComponent, public I3DShShader {
 public:
  HostShaderComponent() = default;
  HostShaderComponent(const HostShaderComponent&) = delete;
  HostShaderComponent& operator=(const HostShaderComponent&) = delete;
  virtual ~HostShaderComponent() = default;

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override;
  uint32 AddRef() override { return ++fRefCount; }
  uint32 Release() override;
  // The host's shaders answer all four outputs (30).
  uint32 GetImplementedOutput() override;

  // The record's handle of this component (no reference added).
  IShParameterComponent* AsParameterComponent() { return this; }

 private:
  uint32 fRefCount = 1;
};
