#pragma once
// What the shader tests share: the headless host's services bound for the test, and
// shading records and sub-shaders as the host would hand them in.

#include <gtest/gtest.h>

#include "host/TMCCountedPtr.h"
#include "host/sdk/HostServices.h"
#include "runtime/ConstantColorShader.h"
#include "runtime/ConstantValueShader.h"
#include "runtime/HostEnvironment.h"

// Binds the services of a fresh headless host for the test's lifetime; every shader
// object must be gone before the fixture is.
class BoundHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fRoot = fEnvironment.MakeRoot(nullptr);
    MCAcquireHostServices(fRoot);
  }
  void TearDown() override {
    MCReleaseHostServices();
    fRoot->Release();
  }

  HostEnvironment fEnvironment{::testing::TempDir() + "velmora-host"};
  IMCUnknown* fRoot = nullptr;
};

// A host record for one point, fresh as the host makes it.
inline ShadingIn MakeShadingIn(float u, float v) {
  ShadingIn in;
  in.fUV = TVector2(u, v);
  in.fNormalLoc = TVector3(0, 0, 1);
  return in;
}

inline TMCCountedPtr<IShParameterComponent> MakeColorShader(float r, float g, float b, float a) {
  TMCCountedPtr<IShParameterComponent> made;
  made.Adopt((new ConstantColorShader(TMCColorRGBA{r, g, b, a}))->AsParameterComponent());
  return made;
}

inline TMCCountedPtr<IShParameterComponent> MakeValueShader(float value) {
  TMCCountedPtr<IShParameterComponent> made;
  made.Adopt((new ConstantValueShader(value))->AsParameterComponent());
  return made;
}
