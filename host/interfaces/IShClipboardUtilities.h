#pragma once
// gClipboardUtilities: the host's clipboard.

#include "host/IMCUnknown.h"

struct IShClipboardUtilities : public IMCUnknown {};
