#pragma once
// The base of the one-value shaders: a derived shader computes a raw value for a point
// and passes it through PostProcess, the levels stage of its record's
// GrayScaleBasePMap block. The "Sear" button runs the range search, which rewrites the
// block's min and max so that the values the shader really produces fill [0, 1].

#include "shaders/components/GrayScaleBasePMap.h"
#include "shaders/components/ShaderBase.h"

class GrayScaleBase : public ShaderBase {
 public:
  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  // A shader of the same class whose record holds the same bytes compares equal (the
  // generic comparison answers only for the shader itself).
  bool IsEqualTo(I3DExShader* other) override;
  // "Sear" runs the range search and answers 0; any other event is ShaderBase's.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;
  // Each derived shader runs ResearchMinMaxImp on its own record's block.
  virtual void ResearchMinMax() = 0;

  // The working values of the levels stage from the block.
  void PreProcess(const GrayScaleBasePMap& block);
  // The levels stage applied to v in place; NaN gives 0.
  void PostProcess(float& v, const GrayScaleBasePMap& block) const;
  // 16000 one-sample values of the shader at seeded random points with neutral levels;
  // min and max are then set so that the lowest maps to 0 and the highest to 1. When
  // every value is the same (or none is a number), min and max are left as they were.
  // Gain, bias and invert are kept. The next shading call prepares again.
  void ResearchMinMaxImp(GrayScaleBasePMap& block);

 protected:
  // Cleared by the derived shader on every change, and by the range search.
  uint8 fPrepared = 0;

 private:
  float fRange = 1, fCentre = 0.5f, fGain = 0.5f, fBias = 0.5f;
  // The exponents of the gain and bias curves, which depend on the block only.
  float fGainExponent = 1, fBiasExponent = 1;
};
