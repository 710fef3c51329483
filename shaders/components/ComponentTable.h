#pragma once
// The factory's table: class ids in the order they are tested, each with the
// constructor of its component (null for a component not made yet).

#include "host/MCGUID.h"

class TBasicUnknown;

using ComponentConstructor = TBasicUnknown* (*)();

struct ComponentTableEntry {
  MCGUID fClassId;
  ComponentConstructor fConstruct;
};

// The new component (count 1) of the first entry whose id equals `classId`, or null
// when no entry matches, the entry has no constructor, the allocation fails or the
// constructor throws (no exception leaves the factory; the allocation goes back to the
// memory service).
TBasicUnknown* MakeFromTable(const ComponentTableEntry* table, int count, const MCGUID& classId);
