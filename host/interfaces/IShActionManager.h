#pragma once
// gActionManager: posts the modeler's commands and tracks its drag tools.

#include "host/IMCUnknown.h"

struct IShActionManager : public IMCUnknown {};
