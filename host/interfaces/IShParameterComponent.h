#pragma once
// The host's handle of a component plugged into a parameter record (a sub-shader): the
// record holds a counted reference to it, and the plug-in queries it for the
// interface it needs (I3DShShader for shaders).

#include "host/IMCUnknown.h"

struct IShParameterComponent : public IMCUnknown {};
