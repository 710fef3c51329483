// TMCCountedPtrArray: the array holds one reference to each non-null element; adding,
// setting, removing, copying and freeing take and give back exactly those references.

#include "host/TMCArray.h"

#include <gtest/gtest.h>

#include "host/TMCCountedPtr.h"
#include "host/TMCObject.h"

namespace {


// An element that keeps a tally of living instances and, when given an array to watch, looks into
// that array from its own destructor. This shows whether the array had already let go of the
// element when the last reference went.
class Counted : public TMCCountedObject {
 public:
  static int& Living() {
    static int living = 0;
    return living;
  }
  explicit Counted(int value = 0) : fValue(value) { ++Living(); }
  ~Counted() override {
    --Living();
    if (fWatched) {
      // What the array looks like while its element is being destroyed.
      fSeenCount = static_cast<int>(fWatched->GetElemCount());
      fSeenSelf = fWatched->FindElem(this);
      // The members die with the object, so what was seen is copied out to the test's own struct.
      if (fReport) *fReport = {fSeenCount, fSeenSelf};
    }
  }
  // -2 means no destructor has reported yet; it cannot be mistaken for a count of 0 or for
  // FindElem's -1.
  struct Seen {
    int count = -2;
    int self = -2;
  };

  int fValue;
  // Not owned. Both the watched array and the report must still exist when this object is
  // destroyed.
  const TMCCountedPtrArray<Counted>* fWatched = nullptr;
  Seen* fReport = nullptr;
  int fSeenCount = -2;
  int fSeenSelf = -2;
};

// One storage core, as the host lays out the arrays it hands over.
static_assert(sizeof(TMCCountedPtrArray<Counted>) == 24);

// A fresh object whose creation reference the caller holds.
Counted* Fresh(int value = 0) {
  Counted* object = new Counted(value);
  EXPECT_NE(object, nullptr);
  return object;
}

// The tally is cleared before each test and must be back at 0 after it, so a reference too many in
// a test shows up as a leak there and does not spoil the next one.
class TMCCountedPtrArrayTest : public ::testing::Test {
 protected:
  void SetUp() override { Counted::Living() = 0; }
  void TearDown() override { EXPECT_EQ(Counted::Living(), 0) << "objects leaked"; }
};


TEST_F(TMCCountedPtrArrayTest, AddTakesAReference) {
  Counted* a = Fresh(1);
  {
    TMCCountedPtrArray<Counted> array;
    EXPECT_EQ(array.AddElem(a), 0u);
    EXPECT_EQ(a->GetRefCount(), 2u);
    EXPECT_EQ(array.AddElem(a), 1u);  // the same object twice: two references
    EXPECT_EQ(a->GetRefCount(), 3u);
    // Null takes a place in the array but has no reference to count.
    EXPECT_EQ(array.AddElem(nullptr), 2u);
    EXPECT_EQ(array.GetElemCount(), 3u);
    EXPECT_EQ(array[2], nullptr);
  }
  // The destructor gave back the array's references.
  EXPECT_EQ(a->GetRefCount(), 1u);
  a->Release();
}

TEST_F(TMCCountedPtrArrayTest, ArrayAloneKeepsItsElementsAlive) {
  TMCCountedPtrArray<Counted> array;
  for (int i = 0; i < 50; ++i) {
    Counted* object = Fresh(i);
    array.AddElem(object);
    // Comes after AddElem on purpose: released earlier, the count would reach 0 and the array
    // would be given a dead object.
    object->Release();  // the array is the only owner now
  }
  EXPECT_EQ(Counted::Living(), 50);
  for (uint32 i = 0; i < array.GetElemCount(); ++i) {
    EXPECT_EQ(array[i]->fValue, static_cast<int>(i));
    EXPECT_EQ(array[i]->GetRefCount(), 1u);
  }
  array.ArrayFree();
  EXPECT_EQ(Counted::Living(), 0);
}

TEST_F(TMCCountedPtrArrayTest, InsertTakesAReferenceAndKeepsOrder) {
  Counted* a = Fresh(1);
  Counted* b = Fresh(2);
  Counted* c = Fresh(3);
  TMCCountedPtrArray<Counted> array;
  array.AddElem(c);
  array.InsertElem(0, a);
  array.InsertElem(1, b);
  EXPECT_EQ(array[0], a);
  EXPECT_EQ(array[1], b);
  EXPECT_EQ(array[2], c);
  EXPECT_EQ(array.LastElem(), c);
  EXPECT_EQ(b->GetRefCount(), 2u);
  array.ArrayFree();
  // The array has given back its references, so these drop the creation references and destroy the
  // objects.
  a->Release();
  b->Release();
  c->Release();
}

TEST_F(TMCCountedPtrArrayTest, SetReleasesTheOldAndTakesTheNew) {
  Counted* a = Fresh(1);
  Counted* b = Fresh(2);
  TMCCountedPtrArray<Counted> array;
  array.AddElem(a);
  array.SetElem(0, b);
  EXPECT_EQ(a->GetRefCount(), 1u);
  EXPECT_EQ(b->GetRefCount(), 2u);
  EXPECT_EQ(array[0], b);
  // Setting null releases the old object but keeps the slot, so the element count stays at 1.
  array.SetElem(0, nullptr);
  EXPECT_EQ(b->GetRefCount(), 1u);
  EXPECT_EQ(array.GetElemCount(), 1u);
  a->Release();
  b->Release();
}

TEST_F(TMCCountedPtrArrayTest, SettingTheSameObjectItAloneHoldsIsSafe) {
  Counted* a = Fresh(1);
  TMCCountedPtrArray<Counted> array;
  array.AddElem(a);
  a->Release();  // only the array holds it
  // The old and the new element are the same object with a count of 1. The new reference must be
  // taken before the old one is released; the other way round, the count would touch 0 and destroy
  // the object being stored.
  array.SetElem(0, array[0]);
  EXPECT_EQ(Counted::Living(), 1);
  EXPECT_EQ(array[0]->GetRefCount(), 1u);
  EXPECT_EQ(array[0]->fValue, 1);
}

TEST_F(TMCCountedPtrArrayTest, RemoveReleasesAndKeepsOrder) {
  TMCCountedPtrArray<Counted> array;
  for (int i = 0; i < 6; ++i) {
    Counted* object = Fresh(i);
    array.AddElem(object);
    object->Release();
  }
  // From {0, 1, 2, 3, 4, 5} this leaves {0, 2, 3, 4, 5}; removing two at index 1 then takes 2 and
  // 3 and leaves {0, 4, 5}.
  array.RemoveElem(1);
  EXPECT_EQ(Counted::Living(), 5);
  array.RemoveElem(1, 2);
  EXPECT_EQ(Counted::Living(), 3);
  ASSERT_EQ(array.GetElemCount(), 3u);
  EXPECT_EQ(array[0]->fValue, 0);
  EXPECT_EQ(array[1]->fValue, 4);
  EXPECT_EQ(array[2]->fValue, 5);
  // The last element, 5, moves into index 0. Its reference moves with it, so only the removed
  // object dies.
  array.RemoveElemSwapLast(0);
  EXPECT_EQ(Counted::Living(), 2);
  EXPECT_EQ(array[0]->fValue, 5);
  EXPECT_EQ(array[1]->fValue, 4);
  EXPECT_EQ(array.FindElem(array[1]), 1);
}

TEST_F(TMCCountedPtrArrayTest, RemovedElementIsOutOfTheArrayWhenItDies) {
  TMCCountedPtrArray<Counted> array;
  Counted::Seen seen;
  for (int i = 0; i < 3; ++i) {
    Counted* object = Fresh(i);
    array.AddElem(object);
    object->Release();
  }
  array[1]->fWatched = &array;
  array[1]->fReport = &seen;
  // The array must close the gap before it releases the element. A destructor that looks back then
  // finds two elements and not itself; releasing first would let it find a pointer to an object
  // half destroyed.
  array.RemoveElem(1);
  EXPECT_EQ(seen.count, 2);
  EXPECT_EQ(seen.self, -1);

  Counted::Seen swapped;
  array[0]->fWatched = &array;
  array[0]->fReport = &swapped;
  // The same order holds for the swapping removal: of the two elements left, the dying one sees a
  // count of 1.
  array.RemoveElemSwapLast(0);
  EXPECT_EQ(swapped.count, 1);
  EXPECT_EQ(swapped.self, -1);
}

TEST_F(TMCCountedPtrArrayTest, FreedArrayIsEmptyWhenItsElementsDie) {
  TMCCountedPtrArray<Counted> array;
  Counted::Seen seen;
  Counted* object = Fresh(0);
  array.AddElem(object);
  object->Release();
  array[0]->fWatched = &array;
  array[0]->fReport = &seen;
  // The array has to be empty before the first release, so a destructor looking into it sees no
  // elements, not even those still waiting to be released.
  array.ArrayFree();
  EXPECT_EQ(seen.count, 0);
  EXPECT_EQ(seen.self, -1);
  EXPECT_TRUE(array.IsEmpty());
}

TEST_F(TMCCountedPtrArrayTest, SetElemCountReleasesWhatItDropsAndAddsNulls) {
  TMCCountedPtrArray<Counted> array;
  for (int i = 0; i < 4; ++i) {
    Counted* object = Fresh(i);
    array.AddElem(object);
    object->Release();
  }
  // Dropping the two last elements releases them, and the array was their only owner.
  array.SetElemCount(2);
  EXPECT_EQ(Counted::Living(), 2);
  // New slots are null, so raising the count creates no objects and the tally stays at 2.
  array.SetElemCount(5);
  EXPECT_EQ(array.GetElemCount(), 5u);
  EXPECT_EQ(array[0]->fValue, 0);
  EXPECT_EQ(array[1]->fValue, 1);
  EXPECT_EQ(array[2], nullptr);
  EXPECT_EQ(array[4], nullptr);
  EXPECT_EQ(Counted::Living(), 2);
}

TEST_F(TMCCountedPtrArrayTest, CopyTakesItsOwnReferences) {
  Counted* a = Fresh(1);
  Counted* b = Fresh(2);
  TMCCountedPtrArray<Counted> array;
  array.AddElem(a);
  array.AddElem(nullptr);
  array.AddElem(b);
  {
    TMCCountedPtrArray<Counted> copy(array);
    // One reference each for the test, the array and the copy.
    EXPECT_EQ(a->GetRefCount(), 3u);
    EXPECT_EQ(b->GetRefCount(), 3u);
    EXPECT_EQ(copy.GetElemCount(), 3u);
    EXPECT_EQ(copy[1], nullptr);

    TMCCountedPtrArray<Counted> assigned;
    assigned.AddElem(b);
    EXPECT_EQ(b->GetRefCount(), 4u);
    // For b the count stays at 4, one given back and one taken; for a it rises from 3 to 4.
    assigned = array;  // releases its b, takes a and b
    EXPECT_EQ(a->GetRefCount(), 4u);
    EXPECT_EQ(b->GetRefCount(), 4u);
    // Assigning an array to itself must leave the counts as they are and must not destroy an
    // element on the way.
    assigned = assigned;
    EXPECT_EQ(a->GetRefCount(), 4u);
  }
  EXPECT_EQ(a->GetRefCount(), 2u);
  EXPECT_EQ(b->GetRefCount(), 2u);

  // A move hands over the references with the block, so the counts do not change.
  TMCCountedPtrArray<Counted> moved(std::move(array));
  EXPECT_EQ(a->GetRefCount(), 2u);
  EXPECT_TRUE(array.IsEmpty());
  TMCCountedPtrArray<Counted> target;
  // Raises a to 3, so the drop back to 2 after the move shows that the target released its old
  // content.
  target.AddElem(a);
  target = std::move(moved);  // gives back target's own reference to a
  EXPECT_EQ(a->GetRefCount(), 2u);
  EXPECT_EQ(target.GetElemCount(), 3u);

  target.ArrayFree();
  EXPECT_EQ(a->GetRefCount(), 1u);
  EXPECT_EQ(b->GetRefCount(), 1u);
  a->Release();
  b->Release();
}

TEST_F(TMCCountedPtrArrayTest, SwapsKeepReferences) {
  Counted* a = Fresh(1);
  Counted* b = Fresh(2);
  TMCCountedPtrArray<Counted> first;
  TMCCountedPtrArray<Counted> second;
  first.AddElem(a);
  first.AddElem(b);
  // Swapping exchanges pointers only and touches no count; the same goes for SwapWith, which
  // exchanges the whole contents of two arrays.
  first.SwapElems(0, 1);
  EXPECT_EQ(first[0], b);
  EXPECT_EQ(first[1], a);
  first.SwapWith(second);
  EXPECT_TRUE(first.IsEmpty());
  EXPECT_EQ(second[0], b);
  EXPECT_EQ(a->GetRefCount(), 2u);
  // The references now belong to second, so freeing it is what gives them back.
  second.ArrayFree();
  a->Release();
  b->Release();
}

}  // namespace
