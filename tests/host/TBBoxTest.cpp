// TBBox2D and TBBox3D: a new box is empty (minimum +1e20, maximum -1e20); the first point
// added makes it that point.

#include "host/TBBox.h"

#include <gtest/gtest.h>

namespace {

TEST(TBBox3D, NewBoxIsEmptyWithTheHostsSentinels) {
  const TBBox3D box;
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(box.fMin, TVector3(1e20f, 1e20f, 1e20f));
  EXPECT_EQ(box.fMax, TVector3(-1e20f, -1e20f, -1e20f));
  // An empty box reports size zero, not the -2e20 per axis that maximum minus minimum would give.
  EXPECT_EQ(box.GetSize(), TVector3());
}

// A single point lowers the minimum from 1e20 and raises the maximum from -1e20, so both land on
// it. The size is zero as for an empty box, so emptiness must be asked through IsEmpty, not judged
// by size.
TEST(TBBox3D, FirstPointMakesTheBoxThatPoint) {
  TBBox3D box;
  box.AddPoint({1, -2, 3});
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_EQ(box.fMin, TVector3(1, -2, 3));
  EXPECT_EQ(box.fMax, TVector3(1, -2, 3));
  EXPECT_EQ(box.GetSize(), TVector3());
  EXPECT_TRUE(box.Contains({1, -2, 3}));
}

TEST(TBBox3D, PointsWidenTheBox) {
  TBBox3D box;
  box.AddPoint({1, 1, 1});
  box.AddPoint({-1, 4, 0});
  box.AddPoint({0, 0, 5});
  // Each axis is widened separately: x spans 1, -1, 0, y spans 1, 4, 0 and z spans 1, 0, 5, so
  // neither corner is one of the added points.
  EXPECT_EQ(box.fMin, TVector3(-1, 0, 0));
  EXPECT_EQ(box.fMax, TVector3(1, 4, 5));
  EXPECT_EQ(box.GetSize(), TVector3(2, 4, 5));
  EXPECT_EQ(box.GetCenter(), TVector3(0, 2, 2.5f));
  EXPECT_TRUE(box.Contains({0, 1, 1}));
  // Outside on one axis is enough: z is 6 and the maximum is 5.
  EXPECT_FALSE(box.Contains({0, 1, 6}));
  box.AddPoint({0, 1, 1});  // inside: no change
  EXPECT_EQ(box.fMin, TVector3(-1, 0, 0));
  EXPECT_EQ(box.fMax, TVector3(1, 4, 5));
}

TEST(TBBox3D, AddingAnEmptyBoxChangesNothing) {
  TBBox3D box;
  box.AddBox(TBBox3D());
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(box.fMin.x, 1e20f);
  box.AddPoint({1, 2, 3});
  box.AddBox(TBBox3D());
  EXPECT_EQ(box.fMin, TVector3(1, 2, 3));
  EXPECT_EQ(box.fMax, TVector3(1, 2, 3));
  TBBox3D other;
  other.AddPoint({-1, 5, 0});
  // The union takes the smaller minimum and the larger maximum per axis: y runs from min(2, 5) = 2
  // to max(2, 5) = 5.
  box.AddBox(other);
  EXPECT_EQ(box.fMin, TVector3(-1, 2, 0));
  EXPECT_EQ(box.fMax, TVector3(1, 5, 3));
  box.SetEmpty();
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(box.fMax.z, -1e20f);
}

TEST(TBBox2D, NewBoxIsEmptyAndPointsWidenIt) {
  TBBox2D box;
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(box.fMin, TVector2(1e20f, 1e20f));
  EXPECT_EQ(box.fMax, TVector2(-1e20f, -1e20f));
  EXPECT_EQ(box.GetSize(), TVector2());
  box.AddPoint({2, 3});
  EXPECT_EQ(box.fMin, TVector2(2, 3));
  EXPECT_EQ(box.fMax, TVector2(2, 3));
  box.AddPoint({-2, 5});
  EXPECT_EQ(box.fMin, TVector2(-2, 3));
  EXPECT_EQ(box.fMax, TVector2(2, 5));
  // The middle of the corners: (-2 + 2) / 2 = 0 and (3 + 5) / 2 = 4.
  EXPECT_EQ(box.GetCenter(), TVector2(0, 4));
  EXPECT_TRUE(box.Contains({0, 4}));
  EXPECT_FALSE(box.Contains({3, 4}));
  TBBox2D empty;
  box.AddBox(empty);
  EXPECT_EQ(box.GetSize(), TVector2(4, 2));
  box.SetEmpty();
  EXPECT_TRUE(box.IsEmpty());
}

}  // namespace
