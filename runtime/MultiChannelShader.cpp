/*
 * Shades by passing each request to the colour or value channel, with constants standing in for a
 * null channel. Complete shading takes its colour through GetColor, so it gets the same fallback,
 * and leaves the value channel out.
 */
#include "runtime/MultiChannelShader.h"

#include "host/interfaces/InterfaceIds.h"

MultiChannelShader::MultiChannelShader(IShParameterComponent* color, float factor, IShParameterComponent* value)
    : fFactor(factor) {
  // The channels are kept by their shader interface, not as the component passed in.
  if (color) color->QueryInterface(IID_I3DShShader, fColor.AsSlot());
  if (value) value->QueryInterface(IID_I3DShShader, fValue.AsSlot());
}

MCResult MultiChannelShader::GetShadingFlags(ShadingFlags& flags) {
  // Both channels get the same flags object, colour first; with neither present it stays as the
  // caller filled it.
  if (fColor) fColor->GetShadingFlags(flags);
  if (fValue) fValue->GetShadingFlags(flags);
  return MC_S_OK;
}

MCResult MultiChannelShader::DoShade(ShadingOut& result, ShadingIn& in) {
  uint8 fullArea = 0;
  GetColor(result.fColor, fullArea, in);
  result.fScalar68 = fFactor;
  return MC_S_OK;
}

float MultiChannelShader::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  if (fValue) return fValue->GetValue(value, fullArea, in);
  value = 0;
  return 1;
}

float MultiChannelShader::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  if (fColor) return fColor->GetColor(color, fullArea, in);
  color = TMCColorRGBA{0, 0, 0, 1};
  return 1;
}

float MultiChannelShader::GetVector(TVector3& vector, ShadingIn&) {
  vector = TVector3();
  return 1;
}
