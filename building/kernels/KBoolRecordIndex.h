#pragma once
// RecordIndex: the beam records of the links in the beam, found by link. An open-address
// table with linear probing (deletion shifts the following entries back, so no tombstones
// are left). A table of up to kInline entries is held in place (a beam of a few dozen
// records costs no allocation); a larger one grows by doubling through the host memory
// service.

#include "building/kernels/KBoolTypes.h"

namespace kbool {

class KBoolLink;
class Record;

class RecordIndex {
 public:
  RecordIndex() noexcept = default;
  RecordIndex(const RecordIndex&) = delete;
  RecordIndex& operator=(const RecordIndex&) = delete;
  ~RecordIndex() noexcept;

  // Throws TMCException when memory runs out; the index is then unchanged.
  void Add(const KBoolLink* link, Record* record);
  void Remove(const KBoolLink* link) noexcept;
  // The record of `link`, or null.
  Record* Find(const KBoolLink* link) const noexcept;

 private:
  struct Entry {
    const KBoolLink* link;
    Record* record;
  };
  uint32 Slot(const KBoolLink* link) const noexcept;
  void Grow();

  static constexpr uint32 kInline = 64;
  Entry fInline[kInline] = {};
  Entry* fEntries = fInline;
  uint32 fCapacity = kInline;  // a power of two
  uint32 fCount = 0;
};

}  // namespace kbool
