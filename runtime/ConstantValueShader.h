#pragma once
// The host's constant value shader: the same value everywhere, as an opaque grey in
// colour; its bump vector is zero.

#include "runtime/HostShaderComponent.h"

class ConstantValueShader final : public HostShaderComponent {
 public:
  explicit ConstantValueShader(float value) : fValue(value) {}

  MCResult GetShadingFlags(ShadingFlags& flags) override;
  MCResult DoShade(ShadingOut& result, ShadingIn& in) override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

 private:
  float fValue;
};
