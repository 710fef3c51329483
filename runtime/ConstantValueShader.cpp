/*
 * Answers each shading query from one stored number, ignoring the shading input.
 */
#include "runtime/ConstantValueShader.h"

// The caller's flags stay as they were passed in.
MCResult ConstantValueShader::GetShadingFlags(ShadingFlags&) { return MC_S_OK; }

MCResult ConstantValueShader::DoShade(ShadingOut& result, ShadingIn&) {
  // Alpha is fixed at 1, whatever the value.
  result.fColor = {fValue, fValue, fValue, 1};
  return MC_S_OK;
}

float ConstantValueShader::GetValue(float& value, uint8&, ShadingIn&) {
  value = fValue;
  return 1;
}

float ConstantValueShader::GetColor(TMCColorRGBA& color, uint8&, ShadingIn&) {
  color = {fValue, fValue, fValue, 1};
  return 1;
}

float ConstantValueShader::GetVector(TVector3& vector, ShadingIn&) {
  vector = TVector3();
  return 1;
}
