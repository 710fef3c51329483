#pragma once
// The host's memory service: every allocation of a bundle goes through it.

#include <cstddef>

#include "../IMCUnknown.h"

struct IMCMemoryService : public IMCUnknown {
  // Null when the memory cannot be had; never throws.
  virtual void* Allocate(std::size_t size) = 0;
  // Null keeps `block` untouched; a null `block` allocates.
  virtual void* Reallocate(void* block, std::size_t size) = 0;
  virtual void Free(void* block) = 0;
};
