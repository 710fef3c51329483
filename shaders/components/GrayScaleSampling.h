#pragma once
// The sampling protocol of the one-value shaders, shared by those over UV pattern space
// and those over 3D pattern space: a value is one sample under the one-sample guard and
// the mean of four otherwise, a bump vector comes from four samples, and every sample
// goes through the levels of the shader's record.

#include "shaders/components/GrayScaleBase.h"
#include "shaders/engines/TSuperSamplingBase.h"

// The levelled value at the 2D pattern point p.
float LevelledValue(TSuperSamplingBase& sampler, const GrayScaleBase& levels, const GrayScaleBasePMap& block,
                    const TVector2& p, ShadingIn& in);
// The bump vector of four levelled samples around p.
TVector3 LevelledBump(TSuperSamplingBase& sampler, const GrayScaleBase& levels, const GrayScaleBasePMap& block,
                      const TVector2& p, ShadingIn& in);
// The same at the 3D pattern point q, reached from the global point or the local one.
float LevelledValue(TSuperSamplingBase& sampler, const GrayScaleBase& levels, const GrayScaleBasePMap& block,
                    const TVector3& q, bool global, ShadingIn& in);
TVector3 LevelledBump(TSuperSamplingBase& sampler, const GrayScaleBase& levels, const GrayScaleBasePMap& block,
                      const TVector3& q, bool global, ShadingIn& in);
