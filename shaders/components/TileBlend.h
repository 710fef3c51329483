#pragma once
// The tiling shaders' blend of mortar and tile by the joint relief h in [0, D]: the
// mortar where h is exactly 0, the (tinted) tile from D on, and between them a blend
// by h / D.

#include "host/ShadingRecords.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/TSuperSamplingBase.h"

void BlendTileColor(const TThreeShaders& shaders, TMCColorRGBA& color, uint8& fullArea, ShadingIn& in,
                    ShadingIn& copy, const TVector2& centre, float h, float depth);
// An empty tile slot gives 1.
void BlendTileValue(const TThreeShaders& shaders, float& value, uint8& fullArea, ShadingIn& in, ShadingIn& copy,
                    float h, float depth);
// From the four samples s of the relief; on the flanks the relief's own bump (from the
// footprint of the sampling just done) is added.
void BlendTileVector(const TSuperSamplingBase& sampling, const TThreeShaders& shaders, TVector3& vector,
                     ShadingIn& in, ShadingIn& copy, const float* s, float depth);
