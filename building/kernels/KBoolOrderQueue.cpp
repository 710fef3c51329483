#include "building/kernels/KBoolOrderQueue.h"

#include "building/kernels/KBoolRecord.h"
#include "host/MCMemory.h"
#include "host/TMCException.h"

namespace kbool {

OrderQueue::~OrderQueue() noexcept {
  if (fRecords != fInline) MCfree(fRecords);
}

void OrderQueue::Reserve(uint32 count) {
  if (count <= fCapacity) return;
  uint32 capacity = fCapacity;
  while (capacity < count) capacity *= 2;
  Record** records = static_cast<Record**>(MCmalloc(capacity * sizeof(Record*)));
  if (!records) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
  for (uint32 i = 0; i < fCount; ++i) records[i] = fRecords[i];
  if (fRecords != fInline) MCfree(fRecords);
  fRecords = records;
  fCapacity = capacity;
}

void OrderQueue::Place(uint32 slot, Record* record) noexcept {
  fRecords[slot] = record;
  record->SetQueueSlot(slot);
}

void OrderQueue::SiftUp(uint32 slot) noexcept {
  Record* record = fRecords[slot];
  const B_INT until = record->OrderUntil();
  while (slot > 0) {
    const uint32 parent = (slot - 1) / 2;
    if (fRecords[parent]->OrderUntil() <= until) break;
    Place(slot, fRecords[parent]);
    slot = parent;
  }
  Place(slot, record);
}

void OrderQueue::SiftDown(uint32 slot) noexcept {
  Record* record = fRecords[slot];
  const B_INT until = record->OrderUntil();
  for (;;) {
    uint32 child = 2 * slot + 1;
    if (child >= fCount) break;
    if (child + 1 < fCount && fRecords[child + 1]->OrderUntil() < fRecords[child]->OrderUntil()) ++child;
    if (fRecords[child]->OrderUntil() >= until) break;
    Place(slot, fRecords[child]);
    slot = child;
  }
  Place(slot, record);
}

void OrderQueue::Add(Record* record, B_INT until) noexcept {
  record->SetOrderUntil(until);
  Place(fCount, record);
  SiftUp(fCount++);
}

void OrderQueue::Update(Record* record, B_INT until) noexcept {
  const B_INT was = record->OrderUntil();
  record->SetOrderUntil(until);
  if (until < was)
    SiftUp(record->QueueSlot());
  else
    SiftDown(record->QueueSlot());
}

void OrderQueue::Remove(Record* record) noexcept {
  const uint32 slot = record->QueueSlot();
  Record* last = fRecords[--fCount];
  if (slot == fCount) return;
  Place(slot, last);
  if (slot > 0 && fRecords[(slot - 1) / 2]->OrderUntil() > last->OrderUntil())
    SiftUp(slot);
  else
    SiftDown(slot);
}

}  // namespace kbool
