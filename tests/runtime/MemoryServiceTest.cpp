/*
 * Checks the bookkeeping of the memory service behind MCmalloc, MCrealloc and MCfree: live blocks,
 * live bytes, their peak, and failures made on request. The fixture binds a new service before
 * each test, so counts start from nothing. Containers allocate through the same functions and are
 * counted as well.
 */
#include "runtime/MemoryService.h"

#include <gtest/gtest.h>

#include "host/MCMemory.h"
#include "host/TMCArray.h"

namespace {

class MemoryServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { MCBindMemoryService(fService); }
  // Unbinding comes first, so the memory functions no longer point to the service when its
  // reference is released.
  void TearDown() override {
    MCBindMemoryService(nullptr);
    fService->Release();
  }
  MemoryService* fService = new MemoryService();
};

TEST_F(MemoryServiceTest, CountsLiveBlocksUntilTheyAreFreed) {
  void* a = MCmalloc(16);
  // A request for no bytes still yields a block that counts and must be freed.
  void* b = MCmalloc(0);
  EXPECT_EQ(fService->GetLiveAllocationCount(), 2);
  b = MCrealloc(b, 4096);
  EXPECT_EQ(fService->GetLiveAllocationCount(), 2);
  MCfree(a);
  MCfree(b);
  MCfree(nullptr);
  EXPECT_EQ(fService->GetLiveAllocationCount(), 0);
}

TEST_F(MemoryServiceTest, CountsLiveBytesAndTheirPeakUntilReset) {
  void* a = MCmalloc(1000);
  void* b = MCmalloc(10);
  b = MCrealloc(b, 5000);
  // A lower bound, 1000 + 5000, because the service may count more than was asked for.
  EXPECT_GE(fService->GetLiveBytes(), 6000);
  const int64_t held = fService->GetLiveBytes();
  MCfree(b);
  EXPECT_LT(fService->GetLiveBytes(), held - 4000);
  // The peak equals what was held after the reallocation, so the old and new sizes were not
  // counted together.
  EXPECT_EQ(fService->GetPeakLiveBytes(), held);
  fService->ResetPeak();
  EXPECT_EQ(fService->GetPeakLiveBytes(), fService->GetLiveBytes());
  MCfree(a);
  EXPECT_EQ(fService->GetLiveBytes(), 0);
}

TEST_F(MemoryServiceTest, SdkContainersAllocateThroughTheService) {
  {
    TMCArray<int> values;
    for (int i = 0; i < 100; ++i) values.AddElem(i);
    // The array has grown to 100 elements, yet it owns a single block.
    EXPECT_EQ(fService->GetLiveAllocationCount(), 1);
  }
  EXPECT_EQ(fService->GetLiveAllocationCount(), 0);
}

TEST_F(MemoryServiceTest, FailsExactlyTheChosenAllocation) {
  // Counting starts at this call; the third allocation fails and the fourth works again.
  fService->FailAllocation(3);
  void* first = MCmalloc(8);
  void* second = MCmalloc(8);
  void* third = MCmalloc(8);
  void* fourth = MCmalloc(8);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(third, nullptr);
  EXPECT_NE(fourth, nullptr);
  EXPECT_EQ(fService->GetLiveAllocationCount(), 3);
  MCfree(first);
  MCfree(second);
  MCfree(fourth);
}

TEST_F(MemoryServiceTest, FailedReallocationKeepsTheBlock) {
  char* block = static_cast<char*>(MCmalloc(4));
  block[0] = 'k';
  fService->FailAllocation(1);
  // Reallocations count as allocations here. On null the caller still owns the old block and has
  // to free it.
  EXPECT_EQ(MCrealloc(block, 1 << 20), nullptr);
  EXPECT_EQ(block[0], 'k');
  MCfree(block);
  EXPECT_EQ(fService->GetLiveAllocationCount(), 0);
}

TEST_F(MemoryServiceTest, ArrayGrowthFailureThrowsOutOfMemoryAndKeepsContents) {
  TMCArray<int> values;
  values.AddElem(7);
  fService->FailAllocation(1);
  try {
    values.SetElemCount(1000);
    FAIL() << "growth should have failed";
  } catch (const TMCException& e) {
    EXPECT_EQ(e.GetCode(), MC_E_OUTOFMEMORY);
  }
  // The failed growth left count and element as they were.
  ASSERT_EQ(values.GetElemCount(), 1u);
  EXPECT_EQ(values[0], 7);
}

}  // namespace
