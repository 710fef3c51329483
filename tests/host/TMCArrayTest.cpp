// TMCArray and TMCPtrArray: the growth rule, and that moves, inserts and removals keep
// the order and the contents.

#include "host/TMCArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Plain bytes, so sizeof(Blob<Size>) is Size and a test can choose the divisor in the growth rule.
template <std::size_t Size>
struct Blob {
  unsigned char bytes[Size];
};

struct CapacityAfter {
  std::size_t appends;
  std::size_t capacity;
};

// Appends to one array throughout and checks the capacity at each row, so rows must be in
// ascending order of appends. T must be plain data, since its bytes are overwritten with memset.
template <class T>
void ExpectCapacities(const std::vector<CapacityAfter>& table) {
  TMCArray<T> array;
  EXPECT_EQ(array.GetCapacity(), 0u);
  std::size_t appended = 0;
  for (const CapacityAfter& row : table) {
    while (appended < row.appends) {
      T value{};
      // Each append gets its own byte pattern, cut to 8 bits so it repeats after 256.
      std::memset(&value, static_cast<int>(appended & 0xff), sizeof(T));
      array.AddElem(value);
      ++appended;
    }
    EXPECT_EQ(array.GetCapacity(), row.capacity) << "after " << row.appends << " appends of " << sizeof(T) << " bytes";
  }
  EXPECT_EQ(array.GetElemCount(), appended);
}

// A full array grows by the smaller of 131072 / element size and count / 5 + 1.
TEST(TMCArray, GrowthOfASmallElementFollowsTheCount) {
  // 4 bytes: 131072 / 4 = 32768, so count / 5 + 1 decides: 1 2 3 4 5 7 9 11 14 17 21 26 32.
  ExpectCapacities<int32>({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 7}, {7, 7}, {8, 9}, {9, 9}, {10, 11},
                           {11, 11}, {12, 14}, {14, 14}, {15, 17}, {18, 21}, {22, 26}, {27, 32}});
}

TEST(TMCArray, GrowthOfASmallElementIsCappedAtLargeCounts) {
  TMCArray<int32> array;
  // Setting the count directly reaches a large full array without going through the growth steps,
  // so the next append shows one step alone: 200000 / 5 + 1 = 40001 is over the cap of 32768.
  array.SetElemCount(200000);  // exact: capacity 200000, full
  EXPECT_EQ(array.GetCapacity(), 200000u);
  array.AddElem(7);
  EXPECT_EQ(array.GetCapacity(), 200000u + 32768u);  // 131072 / 4 < 200000 / 5 + 1
  EXPECT_EQ(array.LastElem(), 7);

  TMCArray<int32> middle;
  middle.SetElemCount(100000);
  middle.AddElem(1);
  EXPECT_EQ(middle.GetCapacity(), 100000u + 20001u);  // 100000 / 5 + 1 < 32768
}

// At 5 elements both limits give 2, so the capacity goes from 5 to 7. At 11 elements 11 / 5 + 1 =
// 3 is over the cap, so it goes to 13 and not 14.
TEST(TMCArray, GrowthOfAHugeElementFollowsTheByteLimit) {
  // 65536 bytes: 131072 / 65536 = 2 once count / 5 + 1 passes it.
  ExpectCapacities<Blob<65536>>({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13},
                                 {14, 15}});
}

TEST(TMCArray, GrowthOfAnElementLargerThanTheByteLimitIsOneAtATime) {
  // 131072 / 262144 = 0: the array still grows by one element.
  ExpectCapacities<Blob<262144>>({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
}

TEST(TMCArray, GrownArrayKeepsItsContents) {
  TMCArray<int32> array;
  // The block is outgrown many times on the way, and each element has a distinct value, so a lost
  // or shifted one is noticed.
  for (int32 i = 0; i < 10000; ++i) array.AddElem(i * 3);
  ASSERT_EQ(array.GetElemCount(), 10000u);
  for (int32 i = 0; i < 10000; ++i) ASSERT_EQ(array[i], i * 3);
}

TEST(TMCArray, SetElemCountAndReserveAreExact) {
  TMCArray<int32> array;
  array.SetElemCount(10);
  EXPECT_EQ(array.GetCapacity(), 10u);
  // Elements added by raising the count are zeroed, not left with whatever the memory held.
  for (int32 v : array) EXPECT_EQ(v, 0);
  array.Reserve(25);
  EXPECT_EQ(array.GetCapacity(), 25u);
  EXPECT_EQ(array.GetElemCount(), 10u);
  // Lowering the count keeps the block: the capacity stays at the 25 reserved above.
  array.SetElemCount(3);
  EXPECT_EQ(array.GetElemCount(), 3u);
  EXPECT_EQ(array.GetCapacity(), 25u);
  const TMCArray<int32> sized(4);
  EXPECT_EQ(sized.GetElemCount(), 4u);
}

TEST(TMCArray, AddingAnElementOfTheArrayWhileItGrows) {
  TMCArray<int32> array;
  array.AddElem(41);
  array.AddElem(42);  // full now (capacity 2)
  ASSERT_EQ(array.GetElemCount(), array.GetCapacity());
  // The argument refers into the block that growth is about to replace, so its value must be taken
  // before the old block is given up. The array goes from {41, 42} to {41, 42, 42}, with capacity
  // 2 + (2 / 5 + 1) = 3, so it is full again.
  array.AddElem(array[1]);
  // Full once more, and here the insert also shifts the elements: the value must be the 42 that
  // stood at index 2 before either happens.
  array.InsertElem(0, array[2]);
  EXPECT_EQ(array.GetElemCount(), 4u);
  EXPECT_EQ(array[0], 42);
  EXPECT_EQ(array[1], 41);
  EXPECT_EQ(array[2], 42);
  EXPECT_EQ(array[3], 42);
}

std::vector<int32> Values(const TMCArray<int32>& array) { return std::vector<int32>(array.begin(), array.end()); }

TEST(TMCArray, InsertKeepsOrder) {
  TMCArray<int32> array;
  array.InsertElem(0, 2);
  array.InsertElem(0, 0);
  array.InsertElem(1, 1);
  // An index equal to the count is allowed and appends: three elements are there and 4 goes in at
  // index 3. The next insert at 3 pushes it back.
  array.InsertElem(3, 4);
  array.InsertElem(3, 3);
  EXPECT_EQ(Values(array), (std::vector<int32>{0, 1, 2, 3, 4}));
  EXPECT_EQ(array.AddElem(5), 5u);
  EXPECT_EQ(Values(array), (std::vector<int32>{0, 1, 2, 3, 4, 5}));
}

TEST(TMCArray, RemoveKeepsOrder) {
  TMCArray<int32> array;
  for (int32 i = 0; i < 10; ++i) array.AddElem(i);
  array.RemoveElem(0);
  EXPECT_EQ(Values(array), (std::vector<int32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The second argument is how many to remove: from {1, ..., 9} the three elements at indexes 3 to
  // 5 go, which are 4, 5 and 6.
  array.RemoveElem(3, 3);
  EXPECT_EQ(Values(array), (std::vector<int32>{1, 2, 3, 7, 8, 9}));
  array.RemoveElem(5);
  EXPECT_EQ(Values(array), (std::vector<int32>{1, 2, 3, 7, 8}));
  // Removing the full range is valid and leaves an empty array.
  array.RemoveElem(0, 5);
  EXPECT_TRUE(array.IsEmpty());
}

TEST(TMCArray, RemoveSwapLastMovesTheLastIntoTheGap) {
  TMCArray<int32> array;
  for (int32 i = 0; i < 5; ++i) array.AddElem(i);
  // The last element, 4, fills index 1, so nothing else moves but the order is not kept.
  array.RemoveElemSwapLast(1);
  EXPECT_EQ(Values(array), (std::vector<int32>{0, 4, 2, 3}));
  // When the removed element is itself the last, there is no gap to fill and the array just gets
  // shorter.
  array.RemoveElemSwapLast(3);
  EXPECT_EQ(Values(array), (std::vector<int32>{0, 4, 2}));
  array.RemoveElemSwapLast(0);
  EXPECT_EQ(Values(array), (std::vector<int32>{2, 4}));
}

TEST(TMCArray, FindAndSwap) {
  TMCArray<int32> array;
  for (int32 i = 0; i < 5; ++i) array.AddElem(i * 10);
  EXPECT_EQ(array.FindElem(30), 3);
  // A value that is absent gives -1, so the result has to be kept signed.
  EXPECT_EQ(array.FindElem(31), -1);
  array.SwapElems(0, 4);
  // Swapping an element with itself must leave it as it was.
  array.SwapElems(2, 2);
  EXPECT_EQ(Values(array), (std::vector<int32>{40, 10, 20, 30, 0}));
  EXPECT_EQ(array.LastElem(), 0);
}

TEST(TMCArray, CopiesAndMovesKeepContents) {
  TMCArray<int32> array;
  for (int32 i = 0; i < 7; ++i) array.AddElem(i);
  TMCArray<int32> copy(array);
  EXPECT_EQ(Values(copy), Values(array));
  // Writing to the copy must not reach the original, which shows the two have separate blocks.
  copy[0] = 100;
  EXPECT_EQ(array[0], 0);

  TMCArray<int32> assigned;
  assigned.AddElem(99);
  assigned = array;
  EXPECT_EQ(Values(assigned), Values(array));
  // Self-assignment must not free or clear the block before reading from it.
  assigned = assigned;
  EXPECT_EQ(Values(assigned), Values(array));

  // The address is noted before the move, because afterwards the source no longer has the block.
  const int32* block = array.Pointer();
  TMCArray<int32> moved(std::move(array));
  EXPECT_EQ(moved.Pointer(), block);  // the block itself changes hands
  EXPECT_TRUE(array.IsEmpty());
  EXPECT_EQ(Values(moved), (std::vector<int32>{0, 1, 2, 3, 4, 5, 6}));

  TMCArray<int32> target;
  target.AddElem(1);
  // The target's earlier element, 1, is dropped and not merged with the incoming ones.
  target = std::move(moved);
  EXPECT_EQ(Values(target), (std::vector<int32>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(moved.IsEmpty());

  TMCArray<int32> other;
  other.AddElem(-1);
  other.SwapWith(target);
  EXPECT_EQ(Values(other), (std::vector<int32>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Values(target), (std::vector<int32>{-1}));

  other.ArrayFree();
  EXPECT_TRUE(other.IsEmpty());
  // Freeing gives up the block too, unlike lowering the count, which keeps the capacity.
  EXPECT_EQ(other.GetCapacity(), 0u);
}

TEST(TMCPtrArray, HoldsPointersWithoutOwningThem) {
  int32 a = 1, b = 2, c = 3;
  TMCPtrArray<int32> array;
  array.AddElem(&a);
  array.AddElem(&c);
  array.InsertElem(1, &b);
  // Null is an ordinary element and counts towards the size.
  array.AddElem(nullptr);
  EXPECT_EQ(array.GetElemCount(), 4u);
  EXPECT_EQ(array[0], &a);
  EXPECT_EQ(array[1], &b);
  EXPECT_EQ(array[2], &c);
  EXPECT_EQ(array[3], nullptr);
  EXPECT_EQ(array.FindElem(&c), 2);
  array.RemoveElem(0);
  EXPECT_EQ(array[0], &b);
  array.ArrayFree();
  // The pointed-to integers still add up to 1 + 2 + 3 = 6 after a removal and a free.
  EXPECT_EQ(a + b + c, 6);  // untouched
}

}  // namespace
