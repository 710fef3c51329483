#pragma once
// The first grid shader: Engine1's layouts drawn as a grid. The tile sub-shader fills
// the cells where the joint relief is 0, the mortar sub-shader the joints at full
// relief, and in between the tile result is darkened (colour), scaled down (value) or
// given the relief's bump (vector, complete shading). No texture is mapped per tile;
// only the tint is read at the tile centre.

#include "shaders/components/PMapGridShader1.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/Engine1.h"
#include "shaders/engines/TSuperSamplingBase.h"

class GridShader1 : public ShaderBase, public TSuperSamplingBase {
 public:
  GridShader1();

  // False for a shader of another class.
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

  PMapGridShader1& GetRecord() { return fRecord; }
  const Engine1& GetEngine() const { return fEngine; }

 protected:
  // The relief at a shading point, one sample under the guard or the mean of four; the
  // four samples are kept for the bump. A NaN relief counts as 0.
  struct Relief {
    float h = 0;
    float s[4] = {0, 0, 0, 0};
  };
  Relief Locate(ShadingIn& in, bool fourSamples);
  // The relief's own bump: that of the four samples turned over, as the grid's joints
  // are raised where the tiling's are sunk.
  TVector3 ReliefBump(const Relief& relief, const ShadingIn& in) const;

  PMapGridShader1 fRecord;
  uint8 fPrepared = 0;
  Engine1 fEngine;
  TThreeShaders fSubShaders;

 private:
  void PreProcess();
};
