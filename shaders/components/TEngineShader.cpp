/*
 * Supplies what pattern shaders share whatever their engine: access to the record, and the
 * preparation that derives the engine, sampling and sub-shader state from it. The host edits the
 * record through the exposed buffer, and ExtensionDataChanged then marks the derived state as
 * stale. PreProcess has to run again before the engine is next used.
 */
#include "shaders/components/TEngineShader.h"

#include "shaders/components/PMapGridShader1.h"
#include "shaders/components/PMapGridShader2.h"
#include "shaders/components/PMapGridShader3.h"
#include "shaders/components/PMapGridShader4.h"
#include "shaders/components/PMapTilingShader2.h"
#include "shaders/components/PMapTilingShader3.h"
#include "shaders/engines/Engine1.h"
#include "shaders/engines/Engine2.h"
#include "shaders/engines/Engine3.h"
#include "shaders/engines/Engine4.h"

template <class Engine, class Record>
TEngineShader<Engine, Record>::TEngineShader() {
  SetWidthSwitch(0);
}

template <class Engine, class Record>
bool TEngineShader<Engine, Record>::WantsTransform() {
  return false;
}

template <class Engine, class Record>
uint32 TEngineShader<Engine, Record>::GetImplementedOutput() {
  return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector;
}

template <class Engine, class Record>
void* TEngineShader<Engine, Record>::GetExtensionDataBuffer() {
  return &fRecord;
}

template <class Engine, class Record>
int32 TEngineShader<Engine, Record>::GetParamsBufferSize() {
  return sizeof(Record);
}

template <class Engine, class Record>
MCResult TEngineShader<Engine, Record>::ExtensionDataChanged() {
  // Just clears the flag; the next TGridShader::Locate prepares once, however many edits came
  // before it.
  fPrepared = 0;
  return MC_S_OK;
}

template <class Engine, class Record>
float TEngineShader<Engine, Record>::ComputeOneSample(float u, float v, float width) {
  return fEngine.ComputeOneSample(u, v, width);
}

template <class Engine, class Record>
void TEngineShader<Engine, Record>::PreProcess() {
  // The placement goes into the engine first, as the sampling quality below is set from the
  // engine's placement.
  fRecord.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(fRecord);
  SetSuperSamplingQuality(fEngine.GetPlacement(), 100, 100);
  fSubShaders.Fill(fRecord.fTile, fRecord.fMortar, fRecord.fTint);
  fPrepared = 1;
}

// The bodies live in this source file, so a new engine and record pair must be added here or its
// users fail to link.
template class TEngineShader<Engine1, PMapGridShader1>;
template class TEngineShader<Engine2, PMapGridShader2>;
template class TEngineShader<Engine3, PMapGridShader3>;
template class TEngineShader<Engine4, PMapGridShader4>;
template class TEngineShader<Engine2, PMapTilingShader2>;
template class TEngineShader<Engine3, PMapTilingShader3>;
