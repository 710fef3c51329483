#pragma once
// The cell grid shader: Engine4's cells drawn as a grid, by the rules of the first grid
// shader; the tint is read at the centre of the cell the point lies in.

#include "shaders/components/PMapGridShader4.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/Engine4.h"
#include "shaders/engines/TSuperSamplingBase.h"

class GridShader4 : public ShaderBase, public TSuperSamplingBase {
 public:
  GridShader4();

  // Every field, the seed included; false for another class.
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

  PMapGridShader4& GetRecord() { return fRecord; }
  const Engine4& GetEngine() const { return fEngine; }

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

  PMapGridShader4 fRecord;
  uint8 fPrepared = 0;
  Engine4 fEngine;
  TThreeShaders fSubShaders;

 private:
  void PreProcess();
};
