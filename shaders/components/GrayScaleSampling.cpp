/*
 * Samples a pattern and applies the levels, for a value or for a bump vector, in 2D or 3D pattern
 * space. A value is levelled once, after its samples are combined, while a bump has each of its
 * four samples levelled before they are compared. The levels object must already have run
 * PreProcess on the same block, since PostProcess reads the numbers stored there.
 */
#include "shaders/components/GrayScaleSampling.h"

float LevelledValue(TSuperSamplingBase& sampler, const GrayScaleBase& levels, const GrayScaleBasePMap& block,
                    const TVector2& p, ShadingIn& in) {
  float h = 0;
  if (TSuperSamplingBase::IsOneSampleGuardSet(in)) {
    h = sampler.ComputeOneSample(p.x, p.y, TSuperSamplingBase::OneSampleWidth(in));
  } else {
    float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    sampler.SuperSampling(p.x, p.y, in, s0, s1, s2, s3);
    h = (s0 + s1 + s2 + s3) * 0.25f;
  }
  levels.PostProcess(h, block);
  return h;
}

TVector3 LevelledBump(TSuperSamplingBase& sampler, const GrayScaleBase& levels, const GrayScaleBasePMap& block,
                      const TVector2& p, ShadingIn& in) {
  float s[4] = {0, 0, 0, 0};
  sampler.SuperSampling(p.x, p.y, in, s[0], s[1], s[2], s[3]);
  for (float& sample : s) levels.PostProcess(sample, block);
  TVector3 bump;
  sampler.GetPerturbationVector(bump, in, s[0], s[1], s[2], s[3]);
  return bump;
}

float LevelledValue(TSuperSamplingBase& sampler, const GrayScaleBase& levels, const GrayScaleBasePMap& block,
                    const TVector3& q, bool global, ShadingIn& in) {
  // The one-sample guard is not tested here, unlike in the 2D form; the sampler's own call settles
  // how many samples are taken.
  float h = global ? sampler.GetGlobalSample(q.x, q.y, q.z, in) : sampler.GetLocalSample(q.x, q.y, q.z, in);
  levels.PostProcess(h, block);
  return h;
}

TVector3 LevelledBump(TSuperSamplingBase& sampler, const GrayScaleBase& levels, const GrayScaleBasePMap& block,
                      const TVector3& q, bool global, ShadingIn& in) {
  float s[4] = {0, 0, 0, 0};
  if (global)
    sampler.GlobalSuperSampling(q.x, q.y, q.z, in, s[0], s[1], s[2], s[3]);
  else
    sampler.LocalSuperSampling(q.x, q.y, q.z, in, s[0], s[1], s[2], s[3]);
  // Levelling first lets the bump follow the clamp: with min 0 and max 2, raw 0.6 and 0.8 both
  // become 1 and no longer differ.
  for (float& sample : s) levels.PostProcess(sample, block);
  TVector3 bump;
  if (global)
    sampler.GetGlobalPerturbationVector(bump, in, s[0], s[1], s[2], s[3]);
  else
    sampler.GetLocalPerturbationVector(bump, in, s[0], s[1], s[2], s[3]);
  return bump;
}
