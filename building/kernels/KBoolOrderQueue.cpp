/*
 * Keeps the records in an array heap with the least bound at slot 0, and only a count of those at
 * or past kForEver. Add and Update choose the side by the bound, while Remove goes by the slot the
 * record remembers. Insert does not check the capacity, so Reserve has to come first. Both sifts
 * finish in Place, which keeps the remembered slots in step with the array.
 */
#include "building/kernels/KBoolOrderQueue.h"

#include "building/kernels/KBoolRecord.h"
#include "host/MCMemory.h"
#include "host/TMCException.h"

namespace kbool {

OrderQueue::~OrderQueue() noexcept {
  if (fEntries != fInline) MCfree(fEntries);
}

void OrderQueue::Grow(uint32 count) {
  uint32 capacity = fCapacity;
  while (capacity < count) capacity *= 2;
  Entry* entries = static_cast<Entry*>(MCmalloc(capacity * sizeof(Entry)));
  if (!entries) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
  // Entries keep their indices, so the slots held by the records stay valid.
  for (uint32 i = 0; i < fCount; ++i) entries[i] = fEntries[i];
  if (fEntries != fInline) MCfree(fEntries);
  fEntries = entries;
  fCapacity = capacity;
}

void OrderQueue::Place(uint32 slot, const Entry& entry) noexcept {
  fEntries[slot] = entry;
  entry.record->SetQueueSlot(slot);
}

void OrderQueue::SiftUp(uint32 slot) noexcept {
  const Entry entry = fEntries[slot];
  while (slot > 0) {
    const uint32 parent = (slot - 1) / 2;
    if (fEntries[parent].until <= entry.until) break;
    Place(slot, fEntries[parent]);
    slot = parent;
  }
  // Runs even when nothing moved: this is where a record just inserted learns its slot.
  Place(slot, entry);
}

void OrderQueue::SiftDown(uint32 slot) noexcept {
  const Entry entry = fEntries[slot];
  for (;;) {
    uint32 child = 2 * slot + 1;
    if (child >= fCount) break;
    if (child + 1 < fCount && fEntries[child + 1].until < fEntries[child].until) ++child;
    if (fEntries[child].until >= entry.until) break;
    Place(slot, fEntries[child]);
    slot = child;
  }
  Place(slot, entry);
}

void OrderQueue::Insert(Record* record, B_INT until) noexcept {
  fEntries[fCount] = Entry{until, record};
  SiftUp(fCount++);
}

void OrderQueue::Take(uint32 slot) noexcept {
  const Entry last = fEntries[--fCount];
  if (slot == fCount) return;
  // The last entry may come from another branch and be earlier than the hole's parent. With bounds
  // 1, 10, 2, 11, 12, 3, taking slot 3 puts 3 under 10, and sifting up gives 1, 3, 2, 10, 12.
  if (slot > 0 && fEntries[(slot - 1) / 2].until > last.until) {
    Place(slot, last);
    SiftUp(slot);
    return;
  }
  // The last entry is one of the latest known, and would sink to the bottom again: the
  // hole goes down by the earlier child first, and the entry up from where it stops.
  for (uint32 child = 2 * slot + 1; child < fCount; child = 2 * slot + 1) {
    if (child + 1 < fCount && fEntries[child + 1].until < fEntries[child].until) ++child;
    Place(slot, fEntries[child]);
    slot = child;
  }
  Place(slot, last);
  SiftUp(slot);
}

void OrderQueue::Add(Record* record, B_INT until) noexcept {
  record->SetOrderUntil(until);
  if (until >= kForEver) {
    record->SetQueueSlot(kOutside);
    ++fForEver;
  } else {
    Insert(record, until);
  }
}

void OrderQueue::Update(Record* record, B_INT until) noexcept {
  const B_INT was = record->OrderUntil();
  if (until == was) return;  // sifting would leave every entry where it is
  record->SetOrderUntil(until);
  const uint32 slot = record->QueueSlot();
  if (slot == kOutside) {
    if (until >= kForEver) return;
    --fForEver;
    Insert(record, until);
  } else if (until >= kForEver) {
    Take(slot);
    // Take leaves the removed record's own slot as it was, so it is marked here.
    record->SetQueueSlot(kOutside);
    ++fForEver;
  } else {
    fEntries[slot].until = until;
    if (until < was)
      SiftUp(slot);
    else
      SiftDown(slot);
  }
}

void OrderQueue::Remove(Record* record) noexcept {
  const uint32 slot = record->QueueSlot();
  if (slot == kOutside)
    --fForEver;
  else
    Take(slot);
}

}  // namespace kbool
