#include "runtime/MemoryService.h"

#include <cstdlib>

bool MemoryService::ShouldFail() {
  if (fFailCountdown == 0) return false;
  return --fFailCountdown == 0;
}

void MemoryService::FailAllocation(uint64_t n) { fFailCountdown = n; }

void* MemoryService::Allocate(std::size_t size) {
  if (ShouldFail()) return nullptr;
  void* block = std::malloc(size ? size : 1);
  if (block) ++fLive;
  return block;
}

void* MemoryService::Reallocate(void* block, std::size_t size) {
  if (!block) return Allocate(size);
  if (ShouldFail()) return nullptr;
  return std::realloc(block, size ? size : 1);
}

void MemoryService::Free(void* block) {
  if (!block) return;
  std::free(block);
  --fLive;
}
