/*
 * Checks a list that hands out one name object per distinct text, and the outline points that
 * carry such names. The list is filled through GetOrAdd, whose returned pointer is the identity
 * that later lookups are compared with, and is read back by index, newest first. Other cases fail
 * allocations while a name is added, count allocations around the list's lifetime, and follow an
 * outline point's flags through selection and copying.
 */
#include <gtest/gtest.h>

#include <vector>

#include "building/BuildingServicesFixture.h"
#include "building/primitive/PBuildingPrimData.h"

namespace {

using NameChainedListTest = BuildingServicesFixture;

TEST_F(NameChainedListTest, GetOrAddKeepsOneNamePerTextNewestFirst) {
  NameChainedList names;
  Name* a = names.GetOrAdd(TMCString15("A"));
  names.GetOrAdd(TMCString15("B"));
  EXPECT_EQ(names.GetOrAdd(TMCString15("A")), a);
  EXPECT_EQ(names.GetCount(), 2);
  EXPECT_EQ(names.GetNameStr(0), "B");
  // A negative index gives the newest name, as 0 does, while an index past the oldest gives an
  // empty text.
  EXPECT_EQ(names.GetNameStr(-3), "B");
  EXPECT_EQ(names.GetNameStr(1), "A");
  EXPECT_EQ(names.GetNameStr(2), "");
}

TEST_F(NameChainedListTest, TextsThatDifferInLetterCaseAreTwoNames) {
  NameChainedList names;
  EXPECT_NE(names.GetOrAdd(TMCString15("Attic")), names.GetOrAdd(TMCString15("attic")));
  EXPECT_EQ(names.GetCount(), 2);
}

TEST_F(NameChainedListTest, ManyNamesAreEachFoundAgainAndKeepTheirOrder) {
  NameChainedList names;
  std::vector<Name*> added;
  TMCString15 text;
  for (int i = 0; i < 5000; ++i) {
    text.Format("n%d", i);
    added.push_back(names.GetOrAdd(text));
  }
  for (int i = 0; i < 5000; ++i) {
    text.Format("n%d", i);
    ASSERT_EQ(names.GetOrAdd(text), added[static_cast<size_t>(i)]) << i;
  }
  EXPECT_EQ(names.GetCount(), 5000);
  EXPECT_EQ(names.GetNameStr(0), "n4999");
  EXPECT_EQ(names.GetNameStr(4999), "n0");
  EXPECT_EQ(names.GetNameStr(5000), "");
}

TEST_F(NameChainedListTest, ANameThatCannotBeMadeLeavesTheChainAsItWas) {
  NameChainedList names;
  Name* first = names.GetOrAdd(TMCString15("first"));
  for (uint64 n = 1; n <= 3; ++n) {
    fEnvironment->Memory().FailAllocation(n);
    try {
      names.GetOrAdd(TMCString15("second"));
    } catch (TMCException& e) {
      EXPECT_EQ(e.GetCode(), MC_E_OUTOFMEMORY);
    }
    fEnvironment->Memory().FailAllocation(0);
  }
  EXPECT_EQ(names.GetOrAdd(TMCString15("first")), first);
  // Adding may need fewer allocations than the loop fails, so "second" may have got in or not;
  // either is accepted, but if present it must be the newest.
  EXPECT_EQ(names.GetNameStr(0), names.GetCount() == 2 ? "second" : "first");
  EXPECT_EQ(names.GetOrAdd(TMCString15("second")), names.GetOrAdd(TMCString15("second")));
}

TEST_F(NameChainedListTest, DestroyedChainFreesEveryName) {
  const int64_t before = LiveAllocations();
  {
    NameChainedList names;
    TMCString15 text;
    for (int i = 0; i < 2000; ++i) {
      text.Format("n%d", i);
      names.GetOrAdd(text);
    }
  }
  EXPECT_EQ(LiveAllocations(), before);
}

TEST_F(NameChainedListTest, SelectingLeavesTheExtendedSelectionAndDeselectingKeepsIt) {
  BuildingPrimData data;
  TMCCountedPtr<OutlinePoint> point;
  OutlinePoint::CreatePoint(&point, nullptr, TVector2(), nullptr);
  EXPECT_EQ(point->GetName(), "");
  point->SetFlags(kExtendedSelectionFlag);
  point->SetSelection(1);
  // Selecting swaps the extended flag for the selected one, so the flags equal kSelectedFlag
  // exactly.
  EXPECT_EQ(point->GetFlags(), kSelectedFlag);
  point->SetFlags(kSelectedFlag | kExtendedSelectionFlag);
  point->SetSelection(0);
  EXPECT_EQ(point->GetFlags(), kExtendedSelectionFlag);
}

TEST_F(NameChainedListTest, CopiedOutlinePointsKeepTheSourceFlagsNameAndPosition) {
  // Declared before the arrays, so it is destroyed after the points that refer to it.
  BuildingPrimData data;
  TMCCountedPtrArray<OutlinePoint> source;
  data.AddPoint(source, TVector2(1, 2));
  source[0]->SetFlags(0x5);
  source[0]->SetNameObject(data.GetNames().GetOrAdd(TMCString15("Sill")));
  TMCCountedPtrArray<OutlinePoint> target;
  data.AddPoint(target, TVector2(9, 9));
  // The target's own point at (9, 9) is replaced, not kept beside the copy: the count stays 1 and
  // the copy is a new object.
  CopyPointArray(source, target);
  ASSERT_EQ(target.GetElemCount(), 1u);
  EXPECT_NE(target[0], source[0]);
  EXPECT_EQ(target[0]->GetFlags(), 0x5u);
  EXPECT_EQ(target[0]->GetName(), "Sill");
  EXPECT_EQ(target[0]->GetPosition(), TVector2(1, 2));
  EXPECT_EQ(target[0]->GetData(), &data);
}

}  // namespace
