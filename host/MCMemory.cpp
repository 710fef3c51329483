/*
 * Each call picks the bound service or the C heap afresh, so a block must be resized and freed
 * under the binding that allocated it.
 */
#include "MCMemory.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "interfaces/IMCMemoryService.h"

namespace {
// The service outlives every allocation of the bundle: MCDllCleanUp unbinds it last.
IMCMemoryService* gBoundService = nullptr;
}  // namespace

void MCBindMemoryService(IMCMemoryService* service) { gBoundService = service; }

IMCMemoryService* MCBoundMemoryService() { return gBoundService; }

void* MCmalloc(std::size_t size) {
  if (gBoundService) return gBoundService->Allocate(size);
  return std::malloc(size ? size : 1);
}

void* MCcalloc(std::size_t count, std::size_t size) {
  // Dividing the maximum by size catches a product that would wrap around; a zero size skips the
  // division.
  if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) return nullptr;
  void* block = MCmalloc(count * size);
  if (block) std::memset(block, 0, count * size);
  return block;
}

void* MCrealloc(void* block, std::size_t size) {
  if (gBoundService) return gBoundService->Reallocate(block, size);
  // A zero size becomes 1, since realloc with 0 may free the block and return null.
  return std::realloc(block, size ? size : 1);
}

void MCfree(void* block) {
  if (!block) return;
  if (gBoundService) {
    gBoundService->Free(block);
    return;
  }
  std::free(block);
}
