#pragma once
// The row grid shader: Engine2's rows drawn as a grid, by the rules of the first grid
// shader. On a crosswise piece of "Op11" the vector and the complete shading sample
// the relief with the UV derivatives turned a quarter, as the piece is.

#include "shaders/components/PMapGridShader2.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/Engine2.h"
#include "shaders/engines/TSuperSamplingBase.h"

class GridShader2 : public ShaderBase, public TSuperSamplingBase {
 public:
  GridShader2();

  // Every field but the seed and the unit length; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;
  // "SEED" stores a new seed and prepares again at the next call.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;

  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;

  float ComputeOneSample(float u, float v, float width) override;

  PMapGridShader2& GetRecord() { return fRecord; }
  const Engine2& GetEngine() const { return fEngine; }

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

  PMapGridShader2 fRecord;
  uint8 fPrepared = 0;
  Engine2 fEngine;
  TThreeShaders fSubShaders;

 private:
  void PreProcess();
};
