#include "runtime/Shell3DService.h"

#include "runtime/ConstantColorShader.h"
#include "runtime/ConstantValueShader.h"
#include "runtime/MultiChannelShader.h"

namespace {

// Hands a new component (count 1) to the caller's slot, releasing what it held.
MCResult Hand(IShParameterComponent** made, IShParameterComponent* component) {
  if (!made) {
    component->Release();
    return MC_E_INVALIDARG;
  }
  if (*made) (*made)->Release();
  *made = component;
  return MC_S_OK;
}

}  // namespace

MCResult Shell3DService::CreateColorShader(const TMCColorRGB& color, IShParameterComponent** made) {
  return Hand(made, (new ConstantColorShader(TMCColorRGBA{color.red, color.green, color.blue, 1}))->AsParameterComponent());
}

MCResult Shell3DService::CreateValueShader(IShParameterComponent** made, float value) {
  return Hand(made, (new ConstantValueShader(value))->AsParameterComponent());
}

MCResult Shell3DService::CreateMultiChannelShader(IShParameterComponent* color, IShParameterComponent*,
                                                  IShParameterComponent*, IShParameterComponent*,
                                                  IShParameterComponent*, float factor, IShParameterComponent* value,
                                                  IShParameterComponent*, IShParameterComponent*,
                                                  IShParameterComponent** made, IShParameterComponent*) {
  return Hand(made, (new MultiChannelShader(color, factor, value))->AsParameterComponent());
}
