#pragma once
// The stored block of any point: "Poin" with its position ("Posi") and the common
// element entries.

#include "building/primitive/PCommonPoint.h"

struct IShTokenStream;

MCResult WritePointBlock(const CommonPoint& point, IShTokenStream* stream);
// Called right after the "Poin" keyword: 1 when no block follows, else the stream's code.
MCResult ReadPointBlock(CommonPoint& point, IShTokenStream* stream);
