#pragma once
// The host's constant colour shader: the same colour everywhere; its value is the mean
// of the three channels, its bump vector zero.

#include "runtime/HostShaderComponent.h"

class ConstantColorShader final : public HostShaderComponent {
 public:
  explicit ConstantColorShader(const TMCColorRGBA& color) : fColor(color) {}

  MCResult GetShadingFlags(ShadingFlags& flags) override;
  MCResult DoShade(ShadingOut& result, ShadingIn& in) override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

 private:
  TMCColorRGBA fColor;
};
