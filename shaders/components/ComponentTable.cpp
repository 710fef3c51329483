/*
 * Walks the table from the front and lets the first matching id settle the result, so a later
 * duplicate is never reached.
 */
#include "shaders/components/ComponentTable.h"

TBasicUnknown* MakeFromTable(const ComponentTableEntry* table, int count, const MCGUID& classId) {
  for (int index = 0; index < count; ++index) {
    if (!IsEqualGUID(table[index].fClassId, classId)) continue;
    // A known id without a constructor ends the search here, with no look at later entries.
    if (!table[index].fConstruct) return nullptr;
    try {
      return table[index].fConstruct();
    } catch (...) {
      return nullptr;
    }
  }
  return nullptr;
}
