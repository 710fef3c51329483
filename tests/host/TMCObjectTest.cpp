// TMCObject and the counted bases: storage from the host's memory service, null from
// `new` when it fails, counts that start at 1 and delete at 0.

#include "host/TMCObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "host/MCMemory.h"
#include "host/interfaces/IMCMemoryService.h"

namespace {

// Counts its calls and hands the work to the C heap. A failing Allocate is counted too, so a test
// can see that the service was asked.
struct FakeMemoryService : IMCMemoryService {
  MCResult QueryInterface(const MCGUID&, void**) override { return MC_E_NOINTERFACE; }
  uint32 AddRef() override { return 1; }
  uint32 Release() override { return 1; }
  void* Allocate(std::size_t size) override {
    ++fAllocations;
    fLastSize = size;
    // malloc(0) may return null, which would look like a failure, so at least one byte is
    // requested.
    return fFail ? nullptr : std::malloc(size ? size : 1);
  }
  void* Reallocate(void* block, std::size_t size) override {
    return fFail ? nullptr : std::realloc(block, size ? size : 1);
  }
  void Free(void* block) override {
    ++fFrees;
    std::free(block);
  }
  bool fFail = false;
  int fAllocations = 0;
  int fFrees = 0;
  std::size_t fLastSize = 0;
};

// Must be declared after the service it binds, so the old binding is back before that service is
// destroyed.
class BoundService {
 public:
  explicit BoundService(IMCMemoryService* service) : fPrevious(MCBoundMemoryService()) {
    MCBindMemoryService(service);
  }
  ~BoundService() { MCBindMemoryService(fPrevious); }

 private:
  IMCMemoryService* fPrevious;
};

// Shared by the three classes below and reset in SetUp.
int gConstructed = 0;
int gDestroyed = 0;

class Plain : public TMCObject {
 public:
  Plain() { ++gConstructed; }
  ~Plain() override { ++gDestroyed; }
  double fPayload[8] = {};
};

class Counted : public TMCCountedObject {
 public:
  Counted() { ++gConstructed; }
  ~Counted() override { ++gDestroyed; }
};

class SharedCounted : public TMCSMPCountedObject {
 public:
  SharedCounted() { ++gConstructed; }
  ~SharedCounted() override { ++gDestroyed; }
};

class TMCObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gConstructed = 0;
    gDestroyed = 0;
  }
};

TEST_F(TMCObjectTest, NewReturnsNullWhenTheMemoryServiceFails) {
  FakeMemoryService service;
  service.fFail = true;
  {
    BoundService bound(&service);
    // A `new` expression skips the constructor on null only when operator new is declared
    // non-throwing. Three single objects and one array give the four calls counted below.
    Plain* plain = new Plain;
    EXPECT_EQ(plain, nullptr);
    Counted* counted = new Counted;
    EXPECT_EQ(counted, nullptr);
    SharedCounted* shared = new SharedCounted;
    EXPECT_EQ(shared, nullptr);
    Plain* many = new Plain[4];
    EXPECT_EQ(many, nullptr);
  }
  EXPECT_EQ(service.fAllocations, 4);
  EXPECT_EQ(gConstructed, 0);  // no constructor ran on a null block
  // Unbound again: the C heap serves.
  Plain* plain = new Plain;
  ASSERT_NE(plain, nullptr);
  delete plain;
  EXPECT_EQ(service.fAllocations, 4);
}

TEST_F(TMCObjectTest, StorageComesFromTheBoundService) {
  FakeMemoryService service;
  {
    BoundService bound(&service);
    Plain* plain = new Plain;
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(service.fAllocations, 1);
    EXPECT_GE(service.fLastSize, sizeof(Plain));
    delete plain;
    EXPECT_EQ(service.fFrees, 1);
    Counted* counted = new Counted;
    ASSERT_NE(counted, nullptr);
    // The count falls from 1 to 0, which deletes the object and returns its storage while the
    // service is still bound.
    counted->Release();
    EXPECT_EQ(service.fAllocations, 2);
    EXPECT_EQ(service.fFrees, 2);
  }
  EXPECT_EQ(gConstructed, 2);
  EXPECT_EQ(gDestroyed, 2);
}

TEST_F(TMCObjectTest, CountStartsAtOneAndReleaseDeletesAtZero) {
  Counted* counted = new Counted;
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(counted->GetRefCount(), 1u);
  EXPECT_EQ(counted->AddRef(), 2u);
  EXPECT_EQ(counted->Release(), 1u);
  EXPECT_EQ(gDestroyed, 0);
  EXPECT_EQ(counted->Release(), 0u);
  EXPECT_EQ(gDestroyed, 1);
}

TEST_F(TMCObjectTest, ACopyStartsItsOwnCount) {
  Counted* original = new Counted;
  original->AddRef();
  // The copy starts at 1 although the original stands at 2, and assignment leaves the count alone.
  // Each object therefore needs Releases for its own references only: one for the copy, two for
  // the original.
  Counted* copy = new Counted(*original);
  EXPECT_EQ(copy->GetRefCount(), 1u);
  *copy = *original;
  EXPECT_EQ(copy->GetRefCount(), 1u);
  copy->Release();
  original->Release();
  original->Release();
}

TEST_F(TMCObjectTest, SharedCountStartsAtOneAndReleaseDeletesAtZero) {
  SharedCounted* shared = new SharedCounted;
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->GetRefCount(), 1u);
  EXPECT_EQ(shared->AddRef(), 2u);
  EXPECT_EQ(shared->Release(), 1u);
  EXPECT_EQ(shared->Release(), 0u);
  EXPECT_EQ(gDestroyed, 1);
}

TEST_F(TMCObjectTest, SharedCountIsExactAcrossThreads) {
  SharedCounted* shared = new SharedCounted;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([shared] {
      for (int i = 0; i < 20000; ++i) {
        // Each round nets one reference: +1, -1, +1. Four threads of 20000 rounds add 80000 to the
        // initial 1.
        shared->AddRef();
        shared->Release();
        shared->AddRef();
      }
    });
  }
  // The total is settled only once every thread has finished, so joining comes before the read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared->GetRefCount(), 1u + 4u * 20000u);
  // Joined threads must leave the vector, because joining them again below would throw.
  threads.clear();
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([shared] {
      // These 80000 Releases leave the creation reference, so deletion waits for the test thread.
      for (int i = 0; i < 20000; ++i) shared->Release();
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared->GetRefCount(), 1u);
  EXPECT_EQ(gDestroyed, 0);
  shared->Release();
  EXPECT_EQ(gDestroyed, 1);
}

}  // namespace
