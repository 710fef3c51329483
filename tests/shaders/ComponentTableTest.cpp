/*
 * Checks that MakeFromTable builds a new object for an id only if the whole id matches an entry
 * that has a constructor, and gives null otherwise, also when construction throws or memory runs
 * out.
 */
#include "shaders/components/ComponentTable.h"

#include <gtest/gtest.h>

#include "ShaderTestSupport.h"
#include "host/sdk/TBasicUnknown.h"

namespace {

class Throwing final : public TBasicUnknown {
 public:
  Throwing() { throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__); }
};

class Plain final : public TBasicUnknown {};

template <class T>
TBasicUnknown* Construct() {
  return new T();
}

constexpr MCGUID kPlainId{1, 2, 3, 4};
constexpr MCGUID kThrowingId{5, 6, 7, 8};
constexpr MCGUID kLaterId{9, 10, 11, 12};

// The last entry has an id but no constructor, so finding it must still give null.
constexpr ComponentTableEntry kTable[] = {
    {kPlainId, Construct<Plain>}, {kThrowingId, Construct<Throwing>}, {kLaterId, nullptr}};

using ComponentTableTest = BoundHostTest;

TEST_F(ComponentTableTest, AnswersOnlyAnExactMatchWithAConstructor) {
  TBasicUnknown* made = MakeFromTable(kTable, 3, kPlainId);
  ASSERT_NE(made, nullptr);
  TBasicUnknown* again = MakeFromTable(kTable, 3, kPlainId);
  EXPECT_NE(made, again);
  made->Release();
  again->Release();
  EXPECT_EQ(MakeFromTable(kTable, 3, kLaterId), nullptr);
  for (const MCGUID& partial : {MCGUID{1, 0, 0, 0}, MCGUID{1, 2, 3, 0}, MCGUID{0, 2, 3, 4}})
    EXPECT_EQ(MakeFromTable(kTable, 3, partial), nullptr);
}

TEST_F(ComponentTableTest, AThrowingConstructorGivesNullAndReturnsItsMemory) {
  // When a constructor throws inside a new expression, the language frees the memory, so the live
  // count must come back to this value.
  const int64_t before = fEnvironment.Memory().GetLiveAllocationCount();
  EXPECT_EQ(MakeFromTable(kTable, 3, kThrowingId), nullptr);
  EXPECT_EQ(fEnvironment.Memory().GetLiveAllocationCount(), before);
}

TEST_F(ComponentTableTest, AFailedAllocationGivesNull) {
  fEnvironment.Memory().FailAllocation(1);
  EXPECT_EQ(MakeFromTable(kTable, 3, kPlainId), nullptr);
}

}  // namespace
