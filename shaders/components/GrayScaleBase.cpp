/*
 * Remaps a shader's raw value through its levels and searches for the levels that spread its
 * output over [0, 1]. PreProcess derives the working numbers from the block and PostProcess
 * applies them, so PreProcess has to run again after a change to min, max, gain or bias. The range
 * search overwrites the same working numbers, then clears fPrepared so that they are rebuilt.
 */
#include "shaders/components/GrayScaleBase.h"

#include <cmath>
#include <cstring>
#include <typeinfo>

#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/IMFResponder.h"
#include "host/interfaces/InterfaceIds.h"
#include "shaders/components/DefaultShadingIn.h"
#include "shaders/engines/MCRandom.h"
#include "shaders/engines/TSuperSamplingBase.h"

namespace {

// Keeps HalfExponent away from the logarithm of zero, which a gain of 1 or a bias of 0 would ask
// for.
float ClampLevel(float value) {
  if (value < 0.0001f) return 0.0001f;
  if (value > 0.9999f) return 0.9999f;
  return value;
}

// ln x / -ln 2: the exponent that maps 0.5 to x.
float HalfExponent(float x) { return static_cast<float>(std::log(static_cast<double>(x))) / -0.6931472f; }

float Power(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

}  // namespace

bool GrayScaleBase::WantsTransform() { return false; }

uint32 GrayScaleBase::GetImplementedOutput() { return kShaderOutputValue; }

bool GrayScaleBase::IsEqualTo(I3DExShader* other) {
  if (other == this) return true;
  GrayScaleBase* that = dynamic_cast<GrayScaleBase*>(other);
  // The cast alone would accept a class derived from this one, whose record may differ.
  if (!that || typeid(*that) != typeid(*this)) return false;
  const int32 size = GetParamsBufferSize();
  if (size != that->GetParamsBufferSize()) return false;
  return size <= 0 || std::memcmp(GetExtensionDataBuffer(), that->GetExtensionDataBuffer(), static_cast<std::size_t>(size)) == 0;
}

MCResult GrayScaleBase::HandleEvent(int32 message, IMFResponder* source, void* data) {
  if (!source || source->GetSourceID() != MakeFourCC("Sear")) return ShaderBase::HandleEvent(message, source, data);
  ResearchMinMax();
  return MC_S_OK;
}

void GrayScaleBase::PreProcess(const GrayScaleBasePMap& block) {
  fRange = block.fMax - block.fMin;
  fCentre = (block.fMax + block.fMin) * 0.5f;
  fGain = ClampLevel(block.fGain);
  fBias = ClampLevel(block.fBias);
  fGainExponent = HalfExponent(1 - fGain);
  fBiasExponent = HalfExponent(fBias);
}

void GrayScaleBase::PostProcess(float& v, const GrayScaleBasePMap& block) const {
  // With min 0.2 and max 0.6 the range is 0.4 and the centre 0.4, so a raw 1 gives 0.6.
  v = static_cast<float>(fCentre + static_cast<double>(fRange) * (static_cast<double>(v) - 0.5));
  // Written as a negation so that NaN also becomes 0. The clamp must precede the curves, where a
  // negative base would give NaN.
  if (!(v > 0)) v = 0;
  if (v > 1) v = 1;
  if (fGain != 0.5f) {
    if (v < 0.5f)
      v = 0.5f * Power(2 * v, fGainExponent);
    else
      v = 1 - 0.5f * Power(2 - 2 * v, fGainExponent);
  }
  if (fBias != 0.5f) v = Power(v, fBiasExponent);
  if (block.fInvert) v = 1 - v;
}

void GrayScaleBase::ResearchMinMaxImp(GrayScaleBasePMap& block) {
  const float gain = block.fGain, bias = block.fBias;
  block.fGain = 0.5f;
  block.fBias = 0.5f;
  const float oldMin = block.fMin, oldMax = block.fMax;
  block.fMin = 0;
  block.fMax = 1;
  // The working values are made neutral along with the block, so the samples are the same whether
  // or not GetValue prepares first.
  fRange = 1;
  fCentre = 0.5f;
  fGain = fBias = 0.5f;
  fGainExponent = fBiasExponent = 1;
  float lo = 16384.0f, hi = -16384.0f;
  for (int k = 0; k < 16000; ++k) {
    const float r0 = MCRandomCoordinate(), r1 = MCRandomCoordinate(), r2 = MCRandomCoordinate();
    ShadingIn in = DefaultShadingIn();
    in.fPoint = TVector3(1234 * r0, 1234 * r1, 1234 * r2);
    in.fPointLoc = in.fPoint;
    in.fUV = TVector2(r0, r1);
    TSuperSamplingBase::SetOneSampleGuard(in, true);
    float value = 0;
    uint8 fullArea = 1;
    GetValue(value, fullArea, in);
    if (value < lo) lo = value;
    if (value > hi) hi = value;
  }
  const float spread = hi - lo;
  if (std::isfinite(spread) && spread != 0) {
    // A lowest value of 0.2 and a highest of 0.6 give min -0.5 and max 2; with invert off, raw 0.2
    // then maps to 0 and raw 0.6 to 1.
    block.fMin = -lo / spread;
    block.fMax = (1 - lo) / spread;
  } else {
    block.fMin = oldMin;
    block.fMax = oldMax;
  }
  block.fGain = gain;
  block.fBias = bias;
  fPrepared = 0;
}
