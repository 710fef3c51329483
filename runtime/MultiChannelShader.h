#pragma once
// The host's multi-channel shader as the headless host makes it: a complete shading
// from a colour channel and a value channel (the channels it has no use for are not
// kept). Its colour is the colour channel's, its value the value channel's, its bump
// vector zero; its complete shading sets the colour and, to the factor, the scalar the
// host's default complete shading sets to 1.

#include "host/TMCCountedPtr.h"
#include "runtime/HostShaderComponent.h"

class MultiChannelShader final : public HostShaderComponent {
 public:
  // Null channels shade black (colour) and 0 (value).
  MultiChannelShader(IShParameterComponent* color, float factor, IShParameterComponent* value);

  MCResult GetShadingFlags(ShadingFlags& flags) override;
  MCResult DoShade(ShadingOut& result, ShadingIn& in) override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

 private:
  TMCCountedPtr<I3DShShader> fColor;
  TMCCountedPtr<I3DShShader> fValue;
  float fFactor;
};
