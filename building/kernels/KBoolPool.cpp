/*
 * Supplies the pool with chunks to carve and frees them all at destruction. Chunks in use and
 * spare ones form two lists: Recycle moves the first onto the second, and the service is asked
 * only when no spare is left.
 */
#include "building/kernels/KBoolPool.h"

#include "host/MCMemory.h"
#include "host/TMCException.h"

namespace kbool {

namespace {
constexpr std::size_t kChunkHeader = 16;
}

KBoolPool::~KBoolPool() noexcept {
  for (Chunk* chunks : {fChunks, fSpare}) {
    while (chunks) {
      Chunk* chunk = chunks;
      chunks = chunk->next;
      MCfree(chunk);
    }
  }
}

int64 KBoolPool::LiveBlocks() const {
  int64 live = 0;
  for (std::size_t c = 0; c < kClasses; ++c) {
    live += fCarved[c];
    for (const FreeBlock* block = fFree[c]; block; block = block->next) --live;
  }
  return live;
}

void KBoolPool::Recycle() noexcept {
  // The free blocks lie in chunks that will be carved again, so their lists must be dropped.
  for (std::size_t c = 0; c < kClasses; ++c) {
    fFree[c] = nullptr;
    fCarved[c] = 0;
  }
  while (fChunks) {
    Chunk* chunk = fChunks;
    fChunks = chunk->next;
    chunk->next = fSpare;
    fSpare = chunk;
  }
  fCursor = fEnd = nullptr;
}

void* KBoolPool::AllocateFromNewChunk(std::size_t bytes, std::size_t sizeClass) {
  Chunk* chunk = fSpare;
  if (chunk) {
    fSpare = chunk->next;
  } else {
    chunk = static_cast<Chunk*>(MCmalloc(kChunkSize));
    if (!chunk) {
      // Undoes the count Allocate made before the call, which LiveBlocks would otherwise report as
      // a live block.
      --fCarved[sizeClass];
      throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    }
    ++fChunkCount;
  }
  chunk->next = fChunks;
  fChunks = chunk;
  // The rest of the old chunk is left unused (at most one largest block).
  fCursor = reinterpret_cast<char*>(chunk) + kChunkHeader;
  fEnd = reinterpret_cast<char*>(chunk) + kChunkSize;
  void* result = fCursor;
  fCursor += bytes;
  return result;
}

}  // namespace kbool
