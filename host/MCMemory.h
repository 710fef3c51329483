#pragma once
// Allocation through the host's memory service. Until a service is bound (before
// MCDllInit, or in a process that is its own host) the C heap serves directly.

#include <cstddef>

struct IMCMemoryService;

void MCBindMemoryService(IMCMemoryService* service);
IMCMemoryService* MCBoundMemoryService();

// Null on failure; they never throw.
void* MCmalloc(std::size_t size);
void* MCcalloc(std::size_t count, std::size_t size);
void* MCrealloc(void* block, std::size_t size);
void MCfree(void* block);
