#pragma once
// Makes a plug-in shader (its I3DExShader) another shader's sub-shader, as the host does
// when the user plugs one shader into another's record.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DExShader.h"
#include "runtime/HostShaderComponent.h"

class SubShaderAdapter final : public HostShaderComponent {
 public:
  explicit SubShaderAdapter(I3DExShader* shader) : fShader(shader) {}

  MCResult GetShadingFlags(ShadingFlags& flags) override { return fShader->GetShadingFlags(flags); }
  MCResult DoShade(ShadingOut& result, ShadingIn& in) override { return fShader->DoShade(result, in); }
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override {
    return fShader->GetValue(value, fullArea, in);
  }
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override {
    return fShader->GetColor(color, fullArea, in);
  }
  float GetVector(TVector3& vector, ShadingIn& in) override { return fShader->GetVector(vector, in); }
  uint32 GetImplementedOutput() override { return fShader->GetImplementedOutput(); }

 private:
  TMCCountedPtr<I3DExShader> fShader;
};
