/*
 * Builds the mortar through gShell3DUtilities in three steps: a colour, a value, and the
 * multi-channel shader that takes both.
 */
#include "shaders/components/BlackMortar.h"

#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

void MakeBlackMortar(TMCCountedPtr<IShParameterComponent>& mortar) {
  if (!gShell3DUtilities) return;
  TMCCountedPtr<IShParameterComponent> color, value, combined;
  gShell3DUtilities->CreateColorShader(TMCColorRGB{0, 0, 0}, reinterpret_cast<IShParameterComponent**>(color.AsSlot()));
  gShell3DUtilities->CreateValueShader(reinterpret_cast<IShParameterComponent**>(value.AsSlot()), 1.0f);
  gShell3DUtilities->CreateMultiChannelShader(color, nullptr, nullptr, nullptr, nullptr, 1.0f, value, nullptr, nullptr,
                                              reinterpret_cast<IShParameterComponent**>(combined.AsSlot()), nullptr);
  // If the host produced no combined shader, `mortar` is left untouched; otherwise the query
  // writes the interface into its slot.
  if (combined) combined->QueryInterface(IID_IShParameterComponent, mortar.AsSlot());
}
