#pragma once

#include "host/ShadingRecords.h"
#include "host/interfaces/I3DShShader.h"

// A shader that reshapes one input shades with whatever its input needs; without an
// input it needs only the UV coordinates. Nothing it answers is constant.
inline void InputShadingFlags(I3DShShader* input, ShadingFlags& flags) {
  if (input)
    input->GetShadingFlags(flags);
  else
    flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
}
