#pragma once
// The host's memory service: C-heap blocks, counted so that tests can see leaks, and
// able to refuse a chosen allocation so that failure paths can be driven.

#include <cstdint>

#include "host/interfaces/IMCMemoryService.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

class MemoryService final : public THostObject<IMCMemoryService> {
 public:
  MemoryService() : THostObject(IID_IMCMemoryService) {}

  void* Allocate(std::size_t size) override;
  void* Reallocate(void* block, std::size_t size) override;
  void Free(void* block) override;

  // Blocks handed out and not yet freed.
  int64_t GetLiveAllocationCount() const { return fLive; }
  // The bytes of the blocks handed out and not yet freed, and the most there were at
  // once since the last reset (what a document costs to hold).
  int64_t GetLiveBytes() const { return fLiveBytes; }
  int64_t GetPeakLiveBytes() const { return fPeakBytes; }
  void ResetPeak() { fPeakBytes = fLiveBytes; }
  // The n-th allocation from now (1 = the next) fails; 0 fails none.
  void FailAllocation(uint64_t n);
  // Allocations asked for so far (reallocations included), refused ones too.
  uint64_t GetAllocationCount() const { return fAllocations; }
  // Where the calls are counted (when it lists every call), or null.
  void SetLog(HostCallLog::Link log) { fLog = std::move(log); }

 private:
  bool ShouldFail();

  void Count(void* block, int64_t sign);

  int64_t fLive = 0;
  int64_t fLiveBytes = 0;
  int64_t fPeakBytes = 0;
  uint64_t fFailCountdown = 0;
  uint64_t fAllocations = 0;
  bool Listing() const { return fLog && *fLog && (*fLog)->ListsEveryCall(); }

  HostCallLog::Link fLog;
};
