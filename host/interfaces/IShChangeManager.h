#pragma once
// gChangeManager: change channels and the messages posted on them.

#include "host/IMCUnknown.h"

struct IShChangeManager : public IMCUnknown {};
