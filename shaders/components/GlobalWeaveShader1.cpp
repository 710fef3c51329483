#include "shaders/components/GlobalWeaveShader1.h"

#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

GlobalWeaveShader1::GlobalWeaveShader1() {
  if (!gShell3DUtilities) return;
  TMCCountedPtr<IShParameterComponent> color, value, combined;
  gShell3DUtilities->CreateColorShader(TMCColorRGB{0, 0, 0}, reinterpret_cast<IShParameterComponent**>(color.AsSlot()));
  gShell3DUtilities->CreateValueShader(reinterpret_cast<IShParameterComponent**>(value.AsSlot()), 1.0f);
  gShell3DUtilities->CreateMultiChannelShader(color, nullptr, nullptr, nullptr, nullptr, 1.0f, value, nullptr, nullptr,
                                              reinterpret_cast<IShParameterComponent**>(combined.AsSlot()), nullptr);
  if (combined) combined->QueryInterface(IID_IShParameterComponent, fRecord.fGap.AsSlot());
}

uint32 GlobalWeaveShader1::GetImplementedOutput() { return kShaderOutputFullShading; }

MCResult GlobalWeaveShader1::DoShade(ShadingOut& out, ShadingIn& in) {
  const Look at = Lookup(in);
  if (!HasThread()) {
    fSubShaders.DoMortarShade(out, in);
    return MC_S_OK;
  }
  ShadingIn copy = ThreadCopy(in);
  fSubShaders.DoTileShade(out, copy, GetThreadCenter());
  out.fNormal = out.fNormal + ReliefBump(at, copy);
  return MC_S_OK;
}
