#pragma once
// The stored block of any point: "Poin" with its position ("Posi") and the common
// element entries.

#include "building/primitive/PCommonPoint.h"

struct IShTokenStream;

MCResult WritePointBlock(const CommonPoint& point, IShTokenStream* stream);
// Called right after the "Poin" keyword: 1 when no block follows, else the stream's code.
// A stored position that is no finite number leaves the point where it was and, when
// `placed` is given, sets it to false (the caller drops the point); otherwise true.
MCResult ReadPointBlock(CommonPoint& point, IShTokenStream* stream, bool* placed = nullptr);
