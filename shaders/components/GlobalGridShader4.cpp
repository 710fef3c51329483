/*
 * Builds a black default mortar from host shaders and shades each point by its relief height.
 * Height 0 shows the plain tile, a height of at least the depth shows the mortar, and the range
 * between keeps the tile but tilts its normal.
 */
#include "shaders/components/GlobalGridShader4.h"

#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

GlobalGridShader4::GlobalGridShader4() {
  // Without the host's service the constructor adds no mortar.
  if (!gShell3DUtilities) return;
  TMCCountedPtr<IShParameterComponent> color, value, combined;
  gShell3DUtilities->CreateColorShader(TMCColorRGB{0, 0, 0}, reinterpret_cast<IShParameterComponent**>(color.AsSlot()));
  gShell3DUtilities->CreateValueShader(reinterpret_cast<IShParameterComponent**>(value.AsSlot()), 1.0f);
  gShell3DUtilities->CreateMultiChannelShader(color, nullptr, nullptr, nullptr, nullptr, 1.0f, value, nullptr, nullptr,
                                              reinterpret_cast<IShParameterComponent**>(combined.AsSlot()), nullptr);
  // The query gives the record its own reference, by COM convention, before the local pointers
  // release theirs.
  if (combined) combined->QueryInterface(IID_IShParameterComponent, fRecord.fMortar.AsSlot());
}

uint32 GlobalGridShader4::GetImplementedOutput() { return kShaderOutputFullShading; }

MCResult GlobalGridShader4::DoShade(ShadingOut& out, ShadingIn& in) {
  const Relief relief = Locate(in, true);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.DoTileShade(out, in, fEngine.GetTileCenter());
  } else if (relief.h >= depth) {
    fSubShaders.DoMortarShade(out, in);
  } else {
    fSubShaders.DoTileShade(out, in, fEngine.GetTileCenter());
    // At half depth the tile's normal counts 0.5 beside the relief's bump.
    out.fNormal = ReliefBump(relief, in) + out.fNormal * (1 - relief.h / depth);
  }
  return MC_S_OK;
}
