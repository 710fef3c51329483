#pragma once
// OrderQueue: the beam's records by the last x up to which the order of each and the
// record below it is known (the pair's proof or its compared ysps), least first, so that
// the check of the beam's order at a new x looks only at the pairs known no further. A
// binary heap of records, each remembering its slot (Record::QueueSlot), so that a record
// can be moved or taken out wherever it stands. A record known for ever (kForEver and
// beyond, past every x) stays out of the heap: among many holes most pairs lie apart in
// y for good, and keeping them in would only deepen every sift. Up to kInline records are
// held in place (a beam of a few dozen records costs no allocation); more grow by
// doubling through the host memory service.

#include "building/kernels/KBoolTypes.h"

namespace kbool {

class Record;

class OrderQueue {
 public:
  OrderQueue() noexcept = default;
  OrderQueue(const OrderQueue&) = delete;
  OrderQueue& operator=(const OrderQueue&) = delete;
  ~OrderQueue() noexcept;

  // Bounds from kForEver on lie past every x (|x| <= kMaxCoordinate).
  static constexpr B_INT kForEver = static_cast<B_INT>(1) << 62;
  // Room for `count` records, so that neither Add nor Update can fail; throws
  // TMCException when memory runs out (the queue is then unchanged).
  void Reserve(uint32 count) {
    if (count > fCapacity) Grow(count);
  }
  // Adds a record not in the queue, known up to `until` (after Reserve).
  void Add(Record* record, B_INT until) noexcept;
  // A record in the queue, now known up to `until`.
  void Update(Record* record, B_INT until) noexcept;
  void Remove(Record* record) noexcept;
  // Forgets every record (their slots are left as they were: the queue is refilled
  // with Add before it is used again).
  void Clear() noexcept {
    fCount = 0;
    fForEver = 0;
  }
  // The record known the least far, or null when every record in the queue (or none) is
  // known for ever.
  Record* First() const noexcept { return fCount == 0 ? nullptr : fEntries[0].record; }
  uint32 Count() const noexcept { return fCount + fForEver; }

 private:
  // A record with its bound, so that the sifts compare without reading the records.
  struct Entry {
    B_INT until;
    Record* record;
  };
  // The slot of a record known for ever.
  static constexpr uint32 kOutside = ~0u;
  void Grow(uint32 count);
  void Place(uint32 slot, const Entry& entry) noexcept;
  void Insert(Record* record, B_INT until) noexcept;
  void Take(uint32 slot) noexcept;
  void SiftUp(uint32 slot) noexcept;
  void SiftDown(uint32 slot) noexcept;

  static constexpr uint32 kInline = 64;
  Entry fInline[kInline] = {};
  Entry* fEntries = fInline;
  uint32 fCapacity = kInline;
  uint32 fCount = 0;    // in the heap
  uint32 fForEver = 0;  // outside it
};

}  // namespace kbool
