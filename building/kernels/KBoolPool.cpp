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

void* KBoolPool::AllocateFromNewChunk(std::size_t bytes) {
  Chunk* chunk = static_cast<Chunk*>(MCmalloc(kChunkSize));
  if (!chunk) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
  chunk->next = fChunks;
  fChunks = chunk;
  ++fChunkCount;
  // The rest of the old chunk is left unused (at most one largest block).
  fCursor = reinterpret_cast<char*>(chunk) + kChunkHeader;
  fEnd = reinterpret_cast<char*>(chunk) + kChunkSize;
  void* result = fCursor;
  fCursor += bytes;
  return result;
}

}  // namespace kbool
