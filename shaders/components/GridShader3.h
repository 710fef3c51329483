#pragma once
// The brick grid shader: Engine3's bricks drawn as a grid, by the rules of the first
// grid shader. On a mirrored brick the vector and the complete shading sample the
// relief with the UV derivatives turned a quarter, as the brick's frame is.

#include "shaders/components/PMapGridShader3.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/Engine3.h"
#include "shaders/engines/TSuperSamplingBase.h"

class GridShader3 : public ShaderBase, public TSuperSamplingBase {
 public:
  GridShader3();

  // Every field; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;

  float ComputeOneSample(float u, float v, float width) override;

  PMapGridShader3& GetRecord() { return fRecord; }
  const Engine3& GetEngine() const { return fEngine; }

 protected:
  // The relief at a shading point, one sample under the guard or the mean of four; the
  // four samples are kept for the bump. A NaN relief counts as 0. With four samples a
  // turned piece is sampled with the UV derivatives turned a quarter, which are put
  // back before the call returns.
  struct Relief {
    float h = 0;
    float s[4] = {0, 0, 0, 0};
  };
  Relief Locate(ShadingIn& in, bool fourSamples);
  // The relief's own bump: that of the four samples turned over, as the grid's joints
  // are raised where the tiling's are sunk.
  TVector3 ReliefBump(const Relief& relief, const ShadingIn& in) const;

  PMapGridShader3 fRecord;
  uint8 fPrepared = 0;
  Engine3 fEngine;
  TThreeShaders fSubShaders;

 private:
  void PreProcess();
};
