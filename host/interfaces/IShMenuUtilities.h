#pragma once
// gMenuUtilities: tools and menu items of the host.

#include "host/IMCUnknown.h"

struct IShMenuUtilities : public IMCUnknown {};
