#pragma once
// Root and reference-counted base classes. Their storage comes from the host's memory
// service; a failed allocation yields null from `new` instead of throwing.

#include <atomic>
#include <cstddef>
#include <new>

#include "MCMemory.h"
#include "TMCException.h"

class TMCObject {
 public:
  static void* operator new(std::size_t size) noexcept { return MCmalloc(size); }
  static void* operator new(std::size_t size, void* place) noexcept { (void)size; return place; }
  static void* operator new[](std::size_t size) noexcept { return MCmalloc(size); }
  static void operator delete(void* block) noexcept { MCfree(block); }
  static void operator delete(void*, void*) noexcept {}
  static void operator delete[](void* block) noexcept { MCfree(block); }

  virtual ~TMCObject() = default;
};

// Count starts at 1; Release deletes at 0. A Release past zero is a caller's fault
// that must not reach the host as an exception: it is answered with 0 and ignored.
class TMCCountedObject : public TMCObject {
 public:
  TMCCountedObject() = default;
  TMCCountedObject(const TMCCountedObject&) : TMCObject() {}
  TMCCountedObject& operator=(const TMCCountedObject&) { return *this; }

  uint32 AddRef() { return ++fRefCount; }
  uint32 Release() {
    if (fRefCount == 0) return 0;
    if (--fRefCount == 0) {
      delete this;
      return 0;
    }
    return fRefCount;
  }
  uint32 GetRefCount() const { return fRefCount; }

 private:
  uint32 fRefCount = 1;
};

// The same count, kept atomically for objects shared between render threads.
class TMCSMPCountedObject : public TMCObject {
 public:
  TMCSMPCountedObject() = default;
  TMCSMPCountedObject(const TMCSMPCountedObject&) : TMCObject() {}
  TMCSMPCountedObject& operator=(const TMCSMPCountedObject&) { return *this; }

  uint32 AddRef() { return fRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32 Release() {
    uint32 current = fRefCount.load(std::memory_order_relaxed);
    do {
      if (current == 0) return 0;
    } while (!fRefCount.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel));
    if (current == 1) {
      delete this;
      return 0;
    }
    return current - 1;
  }
  uint32 GetRefCount() const { return fRefCount.load(std::memory_order_relaxed); }

 private:
  std::atomic<uint32> fRefCount{1};
};
