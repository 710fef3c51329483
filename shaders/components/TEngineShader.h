#pragma once
// What the pattern shaders built over a tile engine share: the record by value, the
// prepared flag, the engine and the tile, mortar and tint sub-shaders, the record's
// buffer for the host, and the preparation that hands the placement to the engine and
// the supersampling base.

#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/TSuperSamplingBase.h"

template <class Engine, class Record>
class TEngineShader : public ShaderBase, public TSuperSamplingBase {
 public:
  TEngineShader();

  bool WantsTransform() override;
  // Value, colour and vector.
  uint32 GetImplementedOutput() override;
  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;
  // The engine's joint relief at a point of pattern space.
  float ComputeOneSample(float u, float v, float width) override;

  Record& GetRecord() { return fRecord; }
  const Engine& GetEngine() const { return fEngine; }

 protected:
  void PreProcess();

  Record fRecord;
  uint8 fPrepared = 0;
  Engine fEngine;
  TThreeShaders fSubShaders;
};
