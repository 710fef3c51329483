#pragma once
// The host's interface of a shader component: what a shader calls on the sub-shaders
// that its parameter record names. The arguments are those of the same operations of
// I3DExShader.

#include "host/IMCUnknown.h"
#include "host/ShadingRecords.h"

struct I3DShShader : public IMCUnknown {
  virtual MCResult GetShadingFlags(ShadingFlags& flags) = 0;
  virtual MCResult DoShade(ShadingOut& result, ShadingIn& in) = 0;
  // Each answers the coverage of the point.
  virtual float GetValue(float& value, uint8& fullArea, ShadingIn& in) = 0;
  virtual float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) = 0;
  virtual float GetVector(TVector3& vector, ShadingIn& in) = 0;
  // The outputs the shader computes, as the bits of I3DExShader::GetImplementedOutput.
  virtual uint32 GetImplementedOutput() = 0;
};
