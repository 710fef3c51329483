#pragma once
// gComponentUtilities: makes the host's standard scene components (groups, instances).

#include "host/IMCUnknown.h"

struct IShComponentUtilities : public IMCUnknown {};
