#pragma once
// gDragAndDropUtilities: the host's drop candidates and drop areas.

#include "host/IMCUnknown.h"

struct IShDragAndDropUtilities : public IMCUnknown {};
