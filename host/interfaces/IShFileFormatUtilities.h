#pragma once
// gFileFormatUtilities: the host's importers, used to locate and read reference images.

#include "host/IMCUnknown.h"

struct IShFileFormatUtilities : public IMCUnknown {};
