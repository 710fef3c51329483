#pragma once
// The stored block of any point: "Poin" with its position ("Posi") and the common
// element entries.

#include "building/primitive/PCommonPoint.h"

struct IShTokenStream;

// `transient`: the marks of the point's kind that are never stored.
MCResult WritePointBlock(const CommonPoint& point, IShTokenStream* stream, uint32 transient = kTransientFlags);
// Called right after the "Poin" keyword: 1 when no block follows, else the stream's code.
// The kind's `transient` marks are cleared, whatever the block held. A stored position
// that is no finite number leaves the point where it was and, when `placed` is given,
// sets it to false (the caller drops the point); otherwise true.
MCResult ReadPointBlock(CommonPoint& point, IShTokenStream* stream, uint32 transient = kTransientFlags,
                        bool* placed = nullptr);
