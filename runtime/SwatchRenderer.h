#pragma once
// Renders a shader swatch over UV [0, 1]^2, as the host's shader editor previews it:
// one fresh ShadingIn per pixel centre on a flat square facing +z, with both UV
// derivatives and the matching point derivatives filled.

#include <string>
#include <vector>

#include "host/MCTypes.h"

struct I3DExShader;

enum class SwatchChannel { kColor, kValue, kBump, kShade };

// "color", "value", "bump" or "shade"; throws std::invalid_argument.
SwatchChannel ParseSwatchChannel(const std::string& text);

// size x size RGB pixels, top row first (v = 1 at the top). The bump channel is lit from
// the upper left; the shade channel is the colour of the complete shading (DoShade),
// started as the host starts it.
std::vector<uint8> RenderSwatch(I3DExShader& shader, int size, SwatchChannel channel);
