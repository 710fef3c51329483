// Helpers the modeler takes from the SDK: number texts and where a line meets a plane.

#include <gtest/gtest.h>

#include <cmath>

#include "host/Intersection3D.h"
#include "host/TMCString.h"

namespace {

TEST(TMCString, FromReal32WritesFixedDecimals) {
  struct Case {
    float value;
    int32 decimals;
    const char* text;
  };
  for (const Case& c : {Case{2.5f, 2, "2.50"}, Case{-0.125f, 2, "-0.12"}, Case{3.0f, 0, "3"}, Case{1.0f, -4, "1"},
                        Case{0.5f, 30, "0.500000000"}, Case{INFINITY, 2, "inf"}}) {
    TMCString31 text;
    text.FromReal32(c.value, c.decimals);
    EXPECT_STREQ(text.StrGet(), c.text) << c.value;
  }
}

TEST(IntersectLinePlane2, MeetsThePlaneAlongTheDirectionAndNotWhenParallel) {
  TVector3 out(9, 9, 9);
  ASSERT_TRUE(IntersectLinePlane2({1, 2, 10}, {0, 0, -1}, {0, 0, 1}, {5, 5, 3}, out));
  EXPECT_EQ(out, TVector3(1, 2, 3));
  // Behind the start point counts too: the line is infinite.
  ASSERT_TRUE(IntersectLinePlane2({0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, -4, 0}, out));
  EXPECT_EQ(out, TVector3(0, -4, 0));
  out = TVector3(7, 7, 7);
  EXPECT_FALSE(IntersectLinePlane2({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 5}, out));
  EXPECT_EQ(out, TVector3(7, 7, 7));
}

}  // namespace
