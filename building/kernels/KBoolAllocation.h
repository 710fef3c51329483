#pragma once
// Allocation of the engine's objects through the host's memory service, either straight
// from the service or from an engine's pool (KBoolPool) when one is given:
// `new (pool) Node(...)`. Each block starts with an 8-byte header that names the free list
// of the pool it came from (or none), so that `delete` gives it back to where it came
// from.
// Unlike the host SDK's TMCObject, whose `new` answers null, a failed allocation throws
// the host's TMCException 0x80010002, so no engine code ever sees a null object.

#include <cstddef>
#include <new>

#include "building/kernels/KBoolPool.h"
#include "host/MCMemory.h"
#include "host/MCTypes.h"
#include "host/TMCException.h"

namespace kbool {

class KBoolAllocation {
 public:
  static void* operator new(std::size_t size) { return Allocate(size, nullptr); }
  static void* operator new(std::size_t size, KBoolPool* pool) { return Allocate(size, pool); }
  static void operator delete(void* block) noexcept { Release(block); }
  // Matches the pool form when a constructor throws.
  static void operator delete(void* block, KBoolPool*) noexcept { Release(block); }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
  static void* operator new[](std::size_t) = delete;
  static void operator delete[](void*) = delete;

  // A raw block of `size` bytes with the same header (for arrays an engine object holds),
  // given back with Release.
  static void* Allocate(std::size_t size, KBoolPool* pool) {
    const std::size_t bytes = size + sizeof(Header);
    Header* header;
    if (pool && bytes <= KBoolPool::kLargest) {
      KBoolPool::FreeList* list = nullptr;
      header = static_cast<Header*>(pool->Allocate(bytes, list));
      header->list = list;
    } else {
      header = static_cast<Header*>(MCmalloc(bytes));
      if (!header) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
      header->list = nullptr;
    }
    return header + 1;
  }
  // Whether `block` (one of Allocate's) came from `pool`.
  static bool IsFrom(const void* block, const KBoolPool& pool) {
    return pool.HoldsList(static_cast<const Header*>(block)[-1].list);
  }
  static void Release(void* block) noexcept {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    if (header->list)
      KBoolPool::Free(header, header->list);
    else
      MCfree(header);
  }

 private:
  // The free list the block goes back to, or null for a block of the memory service.
  struct Header {
    KBoolPool::FreeList* list;
  };
  static_assert(sizeof(Header) == 8);
};

}  // namespace kbool
