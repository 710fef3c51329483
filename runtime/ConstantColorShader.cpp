/*
 * Answers each shading query from one stored colour, ignoring the shading input.
 */
#include "runtime/ConstantColorShader.h"

MCResult ConstantColorShader::GetShadingFlags(ShadingFlags&) { return MC_S_OK; }

MCResult ConstantColorShader::DoShade(ShadingOut& result, ShadingIn&) {
  result.fColor = fColor;
  return MC_S_OK;
}

float ConstantColorShader::GetValue(float& value, uint8&, ShadingIn&) {
  // Alpha is left out: red 0.2, green 0.4 and blue 0.9 give 0.5.
  value = (fColor.red + fColor.green + fColor.blue) / 3;
  return 1;
}

float ConstantColorShader::GetColor(TMCColorRGBA& color, uint8&, ShadingIn&) {
  color = fColor;
  return 1;
}

float ConstantColorShader::GetVector(TVector3& vector, ShadingIn&) {
  vector = TVector3();
  return 1;
}
