/*
 * Checks that the shell service makes working shaders: a plain colour, a plain value, and a
 * multi-channel shader that draws on other components. The service hands out parameter components,
 * so the tests ask each for its shader interface before evaluating it. The multi-channel shader
 * gets the colour and value components as inputs, and its answers are compared with theirs.
 */
#include <gtest/gtest.h>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShShader.h"
#include "host/interfaces/IShParameterComponent.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/ChangeService.h"
#include "runtime/HostCallLog.h"
#include "runtime/Shell3DService.h"

namespace {

// Gives a null pointer when the component is null or has no shader interface; otherwise the
// counted pointer holds the reference that QueryInterface gave.
TMCCountedPtr<I3DShShader> ShaderOf(IShParameterComponent* component) {
  TMCCountedPtr<I3DShShader> shader;
  if (component) component->QueryInterface(IID_I3DShShader, shader.AsSlot());
  return shader;
}

// The makers want a typed out-pointer, so the counted pointer's slot is cast to that type and
// takes over what they write.
IShParameterComponent** Slot(TMCCountedPtr<IShParameterComponent>& made) {
  return reinterpret_cast<IShParameterComponent**>(made.AsSlot());
}

TEST(HostShaderMakersTest, ColourValueAndMultiChannelShadersAreMadeForReal) {
  HostCallLog log;
  TMCCountedPtr<ChangeService> changes;
  changes.Adopt(new ChangeService(log));
  TMCCountedPtr<Shell3DService> service;
  service.Adopt(new Shell3DService(*changes, log));
  TMCCountedPtr<IShParameterComponent> color, value, combined;
  EXPECT_EQ(service->CreateColorShader(TMCColorRGB{0.2f, 0.4f, 0.6f}, Slot(color)), MC_S_OK);
  EXPECT_EQ(service->CreateValueShader(Slot(value), 0.75f), MC_S_OK);
  EXPECT_EQ(service->CreateMultiChannelShader(color, nullptr, nullptr, nullptr, nullptr, 1.0f, value, nullptr, nullptr,
                                              Slot(combined), nullptr),
            MC_S_OK);
  ShadingIn in;
  uint8 fullArea = 0;
  TMCColorRGBA seen;
  ShaderOf(color)->GetColor(seen, fullArea, in);
  // The maker got three components; alpha reads as 1.
  EXPECT_EQ(seen, (TMCColorRGBA{0.2f, 0.4f, 0.6f, 1}));
  float level = 0;
  ShaderOf(value)->GetValue(level, fullArea, in);
  EXPECT_EQ(level, 0.75f);

  TMCCountedPtr<I3DShShader> multi = ShaderOf(combined);
  ASSERT_NE(multi.get(), nullptr);
  multi->GetColor(seen, fullArea, in);
  EXPECT_EQ(seen, (TMCColorRGBA{0.2f, 0.4f, 0.6f, 1}));
  multi->GetValue(level, fullArea, in);
  EXPECT_EQ(level, 0.75f);
  ShadingOut out;
  // Shading goes through the colour channel too, so the output matches GetColor.
  EXPECT_EQ(multi->DoShade(out, in), MC_S_OK);
  EXPECT_EQ(out.fColor, (TMCColorRGBA{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(out.fScalar68, 1);

  // Without channels the multi-channel shader is black with value 0.
  TMCCountedPtr<IShParameterComponent> empty;
  service->CreateMultiChannelShader(nullptr, nullptr, nullptr, nullptr, nullptr, 0.5f, nullptr, nullptr, nullptr,
                                    Slot(empty), nullptr);
  ShaderOf(empty)->GetColor(seen, fullArea, in);
  EXPECT_EQ(seen, (TMCColorRGBA{0, 0, 0, 1}));
  ShaderOf(empty)->GetValue(level, fullArea, in);
  EXPECT_EQ(level, 0);
  // With no slot to return the shader in, the call is refused.
  EXPECT_EQ(service->CreateValueShader(nullptr, 1), MC_E_INVALIDARG);
}

}  // namespace
