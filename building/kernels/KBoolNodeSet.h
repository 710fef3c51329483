#pragma once
// NodeSet: a set of nodes by address (open addressing, linear probing), for the membership
// tests of long node lists. Growing it throws the host's TMCException 0x80010002 when no
// memory can be had, and leaves it as it was.

#include <cstdint>

#include "host/TMCArray.h"

namespace kbool {

class Node;

class NodeSet {
 public:
  bool IsEmpty() const { return fCount == 0; }
  void Clear() noexcept {
    fSlots.ArrayFree();
    fCount = 0;
  }
  bool Contains(const Node* node) const {
    if (fSlots.IsEmpty()) return false;
    for (uint32 i = Home(node);; i = (i + 1) & Mask()) {
      if (fSlots[i] == node) return true;
      if (!fSlots[i]) return false;
    }
  }
  // Room for one more node, so that the next Insert cannot fail.
  void ReserveOne() {
    if (2 * (fCount + 1) <= fSlots.GetElemCount()) return;
    TMCArray<const Node*> grown;
    grown.SetElemCount(fSlots.IsEmpty() ? 64 : 2 * fSlots.GetElemCount());
    fSlots.SwapWith(grown);
    fCount = 0;
    for (const Node* node : grown)
      if (node) Insert(node);
  }
  // After ReserveOne; `node` is not in the set yet.
  void Insert(const Node* node) noexcept {
    uint32 i = Home(node);
    while (fSlots[i]) i = (i + 1) & Mask();
    fSlots[i] = node;
    ++fCount;
  }

 private:
  uint32 Mask() const { return fSlots.GetElemCount() - 1; }
  uint32 Home(const Node* node) const {
    const uint64_t key = reinterpret_cast<uintptr_t>(node) >> 4;
    return static_cast<uint32>((key * 0x9E3779B97F4A7C15ull) >> 32) & Mask();
  }

  TMCArray<const Node*> fSlots;  // a power of two of slots, at most half of them used
  uint32 fCount = 0;
};

}  // namespace kbool
