// TMCClassArray: every element is constructed once and destroyed once, growth moves
// elements bytewise (no constructor runs), and the operations keep order and contents.

#include "host/TMCArray.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Every probe carries an identity that copies do not share; the registry of living
// identities catches a destruction of a dead or never-built probe and any leak.
struct Probe {
  static constexpr uint32 kAlive = 0x600dcafe;
  static std::set<int>& Living() {
    static std::set<int> living;
    return living;
  }
  static int& NextId() {
    static int next = 0;
    return next;
  }
  static int& Constructions() {
    static int count = 0;
    return count;
  }
  static int& Destructions() {
    static int count = 0;
    return count;
  }
  static int& CopiesBeforeThrow() {  // < 0: never throw
    static int count = -1;
    return count;
  }
  static void Reset() {
    Living().clear();
    Constructions() = 0;
    Destructions() = 0;
    CopiesBeforeThrow() = -1;
  }

  Probe() { Born(); }
  explicit Probe(int value) : fValue(value) { Born(); }
  Probe(const Probe& other) : fValue(other.fValue) {
    if (CopiesBeforeThrow() == 0) throw 17;
    if (CopiesBeforeThrow() > 0) --CopiesBeforeThrow();
    Born();
  }
  Probe(Probe&& other) noexcept : fValue(other.fValue) { Born(); }
  Probe& operator=(const Probe& other) {
    fValue = other.fValue;
    return *this;
  }
  ~Probe() {
    EXPECT_EQ(fAlive, kAlive) << "destroyed a probe that was not alive";
    EXPECT_EQ(Living().erase(fId), 1u) << "probe " << fId << " destroyed twice";
    fAlive = 0;
    ++Destructions();
  }
  bool operator==(const Probe& other) const { return fValue == other.fValue; }

  void Born() {
    fId = NextId()++;
    fAlive = kAlive;
    Living().insert(fId);
    ++Constructions();
  }

  int fValue = 0;
  int fId = 0;
  uint32 fAlive = 0;
};

class TMCClassArrayTest : public ::testing::Test {
 protected:
  void SetUp() override { Probe::Reset(); }
  void TearDown() override {
    EXPECT_TRUE(Probe::Living().empty()) << Probe::Living().size() << " probes leaked";
    EXPECT_EQ(Probe::Constructions(), Probe::Destructions());
  }
};

std::vector<int> Values(const TMCClassArray<Probe>& array) {
  std::vector<int> values;
  for (const Probe& p : array) values.push_back(p.fValue);
  return values;
}

std::size_t Living() { return Probe::Living().size(); }

TEST_F(TMCClassArrayTest, SetElemCountConstructsAndDestroysTheDifference) {
  TMCClassArray<Probe> array;
  array.SetElemCount(5);
  EXPECT_EQ(Living(), 5u);
  EXPECT_EQ(Probe::Constructions(), 5);
  array.SetElemCount(2);
  EXPECT_EQ(Living(), 2u);
  EXPECT_EQ(Probe::Destructions(), 3);
  array.SetElemCount(2);
  EXPECT_EQ(Probe::Constructions(), 5);
  TMCClassArray<Probe> sized(3);
  EXPECT_EQ(Living(), 5u);
}

TEST_F(TMCClassArrayTest, GrowingMovesElementsWithoutConstructingThem) {
  TMCClassArray<Probe> array;
  const Probe value(1);
  for (int i = 0; i < 100; ++i) {
    const int before = Probe::Constructions();
    const bool full = array.GetElemCount() == array.GetCapacity();
    array.AddElem(value);
    // A copy of the value; when full, a copy made before the block moves and moved in.
    EXPECT_EQ(Probe::Constructions() - before, full ? 2 : 1) << i;
    EXPECT_EQ(Living(), array.GetElemCount() + 1u);
  }
  EXPECT_EQ(Probe::Destructions(), Probe::Constructions() - 101);
}

TEST_F(TMCClassArrayTest, EachElementIsDestroyedOnce) {
  {
    TMCClassArray<Probe> array;
    for (int i = 0; i < 20; ++i) array.AddElem(Probe(i));
    EXPECT_EQ(Living(), 20u);
    array.InsertElem(0, Probe(-1));
    array.InsertElem(10, Probe(-2));
    EXPECT_EQ(Living(), 22u);
    array.RemoveElem(5, 4);
    EXPECT_EQ(Living(), 18u);
    array.RemoveElemSwapLast(0);
    EXPECT_EQ(Living(), 17u);
    array.SwapElems(1, 2);
    EXPECT_EQ(Living(), 17u);
    TMCClassArray<Probe> copy(array);
    EXPECT_EQ(Living(), 34u);
    TMCClassArray<Probe> assigned;
    assigned.AddElem(Probe(99));
    assigned = copy;
    EXPECT_EQ(Living(), 51u);
    TMCClassArray<Probe> moved(std::move(copy));
    EXPECT_EQ(Living(), 51u);
    assigned = std::move(moved);
    EXPECT_EQ(Living(), 34u);
    assigned.ArrayFree();
    EXPECT_EQ(Living(), 17u);
  }
  EXPECT_EQ(Living(), 0u);
}

TEST_F(TMCClassArrayTest, OperationsKeepOrderAndContents) {
  TMCClassArray<Probe> array;
  for (int i = 0; i < 6; ++i) array.AddElem(Probe(i));
  array.InsertElem(0, Probe(10));
  array.InsertElem(7, Probe(11));
  array.InsertElem(3, Probe(12));
  EXPECT_EQ(Values(array), (std::vector<int>{10, 0, 1, 12, 2, 3, 4, 5, 11}));
  array.RemoveElem(1, 2);
  EXPECT_EQ(Values(array), (std::vector<int>{10, 12, 2, 3, 4, 5, 11}));
  array.RemoveElemSwapLast(2);
  EXPECT_EQ(Values(array), (std::vector<int>{10, 12, 11, 3, 4, 5}));
  array.SwapElems(0, 5);
  EXPECT_EQ(Values(array), (std::vector<int>{5, 12, 11, 3, 4, 10}));
  EXPECT_EQ(array.FindElem(Probe(3)), 3);
  EXPECT_EQ(array.FindElem(Probe(42)), -1);
  const TMCClassArray<Probe> copy(array);
  EXPECT_EQ(Values(copy), Values(array));
}

TEST_F(TMCClassArrayTest, AddingAnElementOfTheArrayWhileItGrows) {
  TMCClassArray<Probe> array;
  array.AddElem(Probe(1));
  array.AddElem(Probe(2));
  ASSERT_EQ(array.GetElemCount(), array.GetCapacity());
  array.AddElem(array[0]);
  array.InsertElem(0, array[2]);
  EXPECT_EQ(Values(array), (std::vector<int>{1, 1, 2, 1}));
}

// A copy that throws part way must not leak the elements already copied.
// Disabled: TMCArrayBase::CopyFrom runs inside the copy constructor, whose own
// destructor does not run when it throws, so the copied elements are never destroyed
// (reported to the lead; enable once CopyFrom destroys what it built before rethrowing).
TEST_F(TMCClassArrayTest, ThrowingCopyLeaksNothing) {
  TMCClassArray<Probe> array;
  for (int i = 0; i < 5; ++i) array.AddElem(Probe(i));
  Probe::CopiesBeforeThrow() = 3;
  EXPECT_THROW(TMCClassArray<Probe> copy(array), int);
  Probe::CopiesBeforeThrow() = -1;
  EXPECT_EQ(Living(), 5u);
}

}  // namespace
