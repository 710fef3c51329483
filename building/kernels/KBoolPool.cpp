#include "building/kernels/KBoolPool.h"

#include "host/MCMemory.h"
#include "host/TMCException.h"

namespace kbool {

namespace {
constexpr std::size_t kChunkHeader = 16;
}

KBoolPool::~KBoolPool() noexcept {
  while (fChunks) {
    Chunk* chunk = fChunks;
    fChunks = chunk->next;
    MCfree(chunk);
  }
}

void* KBoolPool::Allocate(std::size_t size, FreeList*& list) {
  const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
  list = &fFree[sizeClass];
  FreeBlock* block = fFree[sizeClass];
  if (block) {
    fFree[sizeClass] = block->next;
    return block;
  }
  const std::size_t bytes = sizeClass * kGranule;
  if (static_cast<std::size_t>(fEnd - fCursor) < bytes) {
    Chunk* chunk = static_cast<Chunk*>(MCmalloc(kChunkSize));
    if (!chunk) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    chunk->next = fChunks;
    fChunks = chunk;
    ++fChunkCount;
    // The rest of the old chunk is left unused (at most one largest block).
    fCursor = reinterpret_cast<char*>(chunk) + kChunkHeader;
    fEnd = reinterpret_cast<char*>(chunk) + kChunkSize;
  }
  void* result = fCursor;
  fCursor += bytes;
  return result;
}

}  // namespace kbool
