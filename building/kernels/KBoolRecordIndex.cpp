/*
 * Stores, finds and removes the record kept for a link, keyed by the link's address. Searches
 * start at the slot computed by Slot and step forward, wrapping at the end, until they meet the
 * link or a null link, which marks a free slot. Add keeps at least half the slots free, so every
 * search ends. Records are neither read nor freed here, only the table is.
 */
#include "building/kernels/KBoolRecordIndex.h"

#include <cstdint>

#include "host/MCMemory.h"
#include "host/TMCException.h"

namespace kbool {

RecordIndex::~RecordIndex() noexcept {
  if (fEntries != fInline) MCfree(fEntries);
}

uint32 RecordIndex::Slot(const KBoolLink* link) const noexcept {
  // Links are pooled objects: the low bits of their addresses carry little, a multiply
  // spreads the rest.
  const uint64 bits = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(link)) * 0x9E3779B97F4A7C15ull;
  return static_cast<uint32>(bits >> 32) & (fCapacity - 1);
}

void RecordIndex::Grow() {
  const uint32 capacity = 2 * fCapacity;
  Entry* entries = static_cast<Entry*>(MCmalloc(capacity * sizeof(Entry)));
  if (!entries) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
  for (uint32 i = 0; i < capacity; ++i) entries[i] = Entry{nullptr, nullptr};
  Entry* old = fEntries;
  const uint32 oldCapacity = fCapacity;
  fEntries = entries;
  // Slot masks with fCapacity, so the new size has to be set before the old entries are placed
  // again.
  fCapacity = capacity;
  for (uint32 i = 0; i < oldCapacity; ++i) {
    if (!old[i].link) continue;
    uint32 slot = Slot(old[i].link);
    while (fEntries[slot].link) slot = (slot + 1) & (fCapacity - 1);
    fEntries[slot] = old[i];
  }
  if (old != fInline) MCfree(old);
}

void RecordIndex::Add(const KBoolLink* link, Record* record) {
  // The 33rd entry in 64 slots doubles the table to 128. The test precedes the search, so adding a
  // held link again at 32 entries grows it too.
  if (2 * (fCount + 1) > fCapacity) Grow();
  uint32 slot = Slot(link);
  while (fEntries[slot].link && fEntries[slot].link != link) slot = (slot + 1) & (fCapacity - 1);
  // A link already held keeps its slot and only has its record replaced, so the count stays.
  if (!fEntries[slot].link) ++fCount;
  fEntries[slot] = Entry{link, record};
}

Record* RecordIndex::Find(const KBoolLink* link) const noexcept {
  if (fCount == 0) return nullptr;
  for (uint32 slot = Slot(link);; slot = (slot + 1) & (fCapacity - 1)) {
    if (fEntries[slot].link == link) return fEntries[slot].record;
    if (!fEntries[slot].link) return nullptr;
  }
}

void RecordIndex::Remove(const KBoolLink* link) noexcept {
  if (fCount == 0) return;
  const uint32 mask = fCapacity - 1;
  uint32 hole = Slot(link);
  while (fEntries[hole].link != link) {
    if (!fEntries[hole].link) return;
    hole = (hole + 1) & mask;
  }
  // Backward-shift deletion: an entry after the hole moves into it when its home slot
  // does not lie (cyclically) between the hole and the entry.
  for (uint32 next = (hole + 1) & mask; fEntries[next].link; next = (next + 1) & mask) {
    const uint32 home = Slot(fEntries[next].link);
    // With the hole at 62 and an entry at 1 in 64 slots, home 63 stays, as its search never passes
    // 62; home 62 moves, or the search would stop at the hole.
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    fEntries[hole] = fEntries[next];
    hole = next;
  }
  // Only the last hole is cleared, as each earlier one was refilled by the entry moved into it.
  fEntries[hole] = Entry{nullptr, nullptr};
  --fCount;
}

}  // namespace kbool
