/*
 * Serves C-heap blocks and keeps the live, peak and request counts in step with them. Requests
 * pass the failure countdown before the heap is touched, so a refusal leaves existing blocks and
 * live counts alone.
 */
#include "runtime/MemoryService.h"

#include <malloc.h>

#include <cstdlib>

bool MemoryService::ShouldFail() {
  ++fAllocations;
  if (fFailCountdown == 0) return false;
  // After FailAllocation(2) the next request takes the countdown to 1 and passes, the one after
  // takes it to 0 and fails, and later ones pass.
  return --fFailCountdown == 0;
}

void MemoryService::FailAllocation(uint64_t n) { fFailCountdown = n; }

void MemoryService::Count(void* block, int64_t sign) {
  fLiveBytes += sign * static_cast<int64_t>(malloc_usable_size(block));
  if (fLiveBytes > fPeakBytes) fPeakBytes = fLiveBytes;
}

namespace {
constexpr const char* kService = "gMemoryService";
}  // namespace

void* MemoryService::Allocate(std::size_t size) {
  if (Listing()) (*fLog)->Count(kService, "Allocate", size);
  if (ShouldFail()) {
    if (Listing()) (*fLog)->Count(kService, "refused", size);
    return nullptr;
  }
  // A size of 0 becomes 1, so null means failure only.
  void* block = std::malloc(size ? size : 1);
  if (block) {
    ++fLive;
    Count(block, 1);
  }
  return block;
}

void* MemoryService::Reallocate(void* block, std::size_t size) {
  if (!block) return Allocate(size);
  if (Listing()) (*fLog)->Count(kService, "Reallocate", size);
  if (ShouldFail()) {
    if (Listing()) (*fLog)->Count(kService, "refused", size);
    return nullptr;
  }
  // Measured first, since realloc may free the old block.
  const int64_t before = static_cast<int64_t>(malloc_usable_size(block));
  void* moved = std::realloc(block, size ? size : 1);
  if (moved) {
    fLiveBytes -= before;
    Count(moved, 1);
  }
  return moved;
}

void MemoryService::Free(void* block) {
  if (Listing()) (*fLog)->Count(kService, "Free");
  if (!block) return;
  Count(block, -1);
  std::free(block);
  --fLive;
}
