#pragma once
// KBoolPool: the engine's allocator of small objects. One operation of the engine makes
// and frees some ten small objects per corner (nodes, links, list nodes, beam records);
// the pool takes chunks from the host's memory service and recycles freed blocks by size,
// so that an operation costs a handful of service calls instead of thousands. Every chunk
// goes back to the service when the pool is destroyed; the pool must outlive every block
// it handed out (the engine destroys its graphs before its pool).

#include <cstddef>

#include "host/MCTypes.h"

namespace kbool {

class KBoolPool {
 public:
  struct FreeBlock {
    FreeBlock* next;
  };
  // The free list of one size class; a block remembers it, so that giving the block
  // back needs neither the pool nor the size.
  using FreeList = FreeBlock*;

  static constexpr std::size_t kGranule = 8;
  static constexpr std::size_t kLargest = 512;  // larger blocks come from the service
  static constexpr std::size_t kChunkSize = 32768;

  KBoolPool() noexcept = default;
  KBoolPool(const KBoolPool&) = delete;
  KBoolPool& operator=(const KBoolPool&) = delete;
  ~KBoolPool() noexcept;

  // A block of at least `size` bytes (size <= kLargest), aligned to 8, and the free list
  // it goes back to; throws the host's TMCException 0x80010002 when no chunk can be had.
  // The common cases (a recycled block, or room left in the current chunk) are inline:
  // the engine asks for a block several times per corner.
  void* Allocate(std::size_t size, FreeList*& list) {
    const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
    list = &fFree[sizeClass];
    FreeBlock* block = fFree[sizeClass];
    if (block) {
      fFree[sizeClass] = block->next;
      return block;
    }
    const std::size_t bytes = sizeClass * kGranule;
    ++fCarved[sizeClass];
    if (static_cast<std::size_t>(fEnd - fCursor) < bytes) return AllocateFromNewChunk(bytes, sizeClass);
    void* result = fCursor;
    fCursor += bytes;
    return result;
  }
  // Gives a block back to the free list it came from.
  static void Free(void* block, FreeList* list) noexcept {
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = *list;
    *list = freed;
  }
  // Whether `list` is one of this pool's (a block that names it came from this pool).
  bool HoldsList(const FreeList* list) const { return list >= fFree && list < fFree + kClasses; }
  // Number of blocks handed out and not given back (a walk of the free blocks).
  int64 LiveBlocks() const;
  // Takes back every block at once, without destructors: for when every block still
  // handed out belongs to objects that are dropped and own nothing outside the pool. The
  // chunks are kept for the blocks to come.
  void Recycle() noexcept;
  // Number of chunks taken from the service (for tests).
  int32 ChunkCount() const { return fChunkCount; }

 private:
  struct Chunk {
    Chunk* next;
  };
  static constexpr std::size_t kClasses = kLargest / kGranule + 1;

  // Takes a new chunk from the service and carves the first block of `bytes` from it.
  // (The block is counted as carved by the caller; it is not when this throws.)
  void* AllocateFromNewChunk(std::size_t bytes, std::size_t sizeClass);

  FreeList fFree[kClasses] = {};
  int64 fCarved[kClasses] = {};  // blocks of each size carved from chunks
  Chunk* fChunks = nullptr;      // in use, the newest first
  Chunk* fSpare = nullptr;       // kept by Recycle, taken before the service is asked
  char* fCursor = nullptr;
  char* fEnd = nullptr;
  int32 fChunkCount = 0;
};

}  // namespace kbool
