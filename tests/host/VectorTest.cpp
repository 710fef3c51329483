// TVector2Template and TVector3Template: arithmetic, products, and normalisation that
// leaves vectors shorter than kRealEpsilon (2^-14) alone.

#include "host/TVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A power of two is exact in float, so == is a sound comparison here.
static_assert(kRealEpsilon == 1.0f / 16384.0f);
// Pins the layout to two, three and four packed floats; padding, an added member or a virtual
// function would stop the build.
static_assert(sizeof(TVector2) == 8 && sizeof(TVector3) == 12 && sizeof(TVector4) == 16);
static_assert(sizeof(TVector3d) == 24);

TEST(Vector, RealEpsilonIsTwoToTheMinusFourteen) { EXPECT_EQ(kRealEpsilon, std::ldexp(1.0f, -14)); }

TEST(Vector, DefaultIsZero) {
  EXPECT_EQ(TVector2(), TVector2(0, 0));
  EXPECT_EQ(TVector3(), TVector3(0, 0, 0));
  EXPECT_EQ(TVector4(), (TVector4{0, 0, 0, 0}));
}

TEST(Vector, Arithmetic) {
  const TVector3 a(1, 2, 3);
  const TVector3 b(4, -5, 6);
  EXPECT_EQ(a + b, TVector3(5, -3, 9));
  EXPECT_EQ(a - b, TVector3(-3, 7, -3));
  EXPECT_EQ(-a, TVector3(-1, -2, -3));
  EXPECT_EQ(a * 2.0f, TVector3(2, 4, 6));
  EXPECT_EQ(2.0f * a, TVector3(2, 4, 6));
  EXPECT_EQ(b / 2.0f, TVector3(2, -2.5f, 3));
  TVector3 c = a;
  c += b;
  c -= a;
  // The sum (5, -3, 9) less a is b again; small whole numbers carry no rounding error, so ==
  // holds.
  EXPECT_EQ(c, b);
  c *= 3.0f;
  c /= 3.0f;
  EXPECT_EQ(c, b);
  EXPECT_TRUE(a != b);
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_EQ(a[1], 2.0f);
  EXPECT_EQ(a[2], 3.0f);
  c[1] = 10;
  EXPECT_EQ(c.y, 10.0f);

  const TVector2 p(1, 2);
  const TVector2 q(3, 5);
  EXPECT_EQ(p + q, TVector2(4, 7));
  EXPECT_EQ(q - p, TVector2(2, 3));
  EXPECT_EQ(-p, TVector2(-1, -2));
  EXPECT_EQ(p * 3.0f, TVector2(3, 6));
  EXPECT_EQ(3.0f * p, TVector2(3, 6));
  EXPECT_EQ(p[0], 1.0f);
  EXPECT_EQ(p[1], 2.0f);
}

TEST(Vector, Products) {
  EXPECT_EQ(DotProduct(TVector3(1, 2, 3), TVector3(4, -5, 6)), 12.0f);
  // The products are right-handed, x cross y being z, and swapping the operands flips the sign.
  EXPECT_EQ(CrossProduct(TVector3(1, 0, 0), TVector3(0, 1, 0)), TVector3(0, 0, 1));
  EXPECT_EQ(CrossProduct(TVector3(0, 1, 0), TVector3(1, 0, 0)), TVector3(0, 0, -1));
  EXPECT_EQ(CrossProduct(TVector3(0, 1, 0), TVector3(0, 0, 1)), TVector3(1, 0, 0));
  EXPECT_EQ(DotProduct(TVector2(1, 2), TVector2(3, 4)), 11.0f);
  // In two dimensions the cross product is a scalar, positive when the second vector lies
  // counter-clockwise of the first.
  EXPECT_EQ(CrossProduct(TVector2(1, 0), TVector2(0, 1)), 1.0f);
  EXPECT_EQ(CrossProduct(TVector2(0, 1), TVector2(1, 0)), -1.0f);
}

TEST(Vector, Lengths) {
  // The components are chosen for a whole root: 4 + 9 + 36 = 49, whose root is 7.
  EXPECT_EQ(TVector3(2, 3, 6).GetLength(), 7.0f);
  EXPECT_EQ(TVector3(2, 3, 6).GetSquaredLength(), 49.0f);
  EXPECT_EQ(TVector2(3, 4).GetLength(), 5.0f);
  EXPECT_EQ(TVector2(3, 4).GetSquaredLength(), 25.0f);
}

TEST(Vector, NormalizeMakesUnitLength) {
  TVector3 v(0, 3, 4);
  EXPECT_TRUE(v.Normalize());
  EXPECT_FLOAT_EQ(v.GetLength(), 1.0f);
  EXPECT_FLOAT_EQ(v.y, 0.6f);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
  TVector2 w(-5, 0);
  EXPECT_TRUE(w.Normalize());
  EXPECT_EQ(w, TVector2(-1, 0));
  // The limit is inclusive: a length of exactly kRealEpsilon is still normalised, while the next
  // test shows half of it refused.
  TVector3 atEpsilon(kRealEpsilon, 0, 0);
  EXPECT_TRUE(atEpsilon.Normalize());
  EXPECT_EQ(atEpsilon, TVector3(1, 0, 0));
}

TEST(Vector, NormalizeLeavesShortVectorsAlone) {
  const float tiny = kRealEpsilon * 0.5f;
  TVector3 v(tiny, 0, 0);
  // A refusal is reported by false and must leave the components as they were, so a caller can go
  // on using the vector.
  EXPECT_FALSE(v.Normalize());
  EXPECT_EQ(v, TVector3(tiny, 0, 0));
  TVector3 zero;
  EXPECT_FALSE(zero.Normalize());
  EXPECT_EQ(zero, TVector3());
  TVector2 v2(0, tiny);
  EXPECT_FALSE(v2.Normalize());
  EXPECT_EQ(v2, TVector2(0, tiny));
  // Every ordered comparison with NaN is false, so a check for "length < epsilon" would let this
  // vector through. Only the answer is tested, since NaN never equals itself.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TVector3 bad(nan, 0, 0);
  EXPECT_FALSE(bad.Normalize());
}

TEST(Vector, DoubleVectorsAndConversions) {
  TVector3d d(1.0, 2.0, 2.0);
  EXPECT_EQ(d.GetLength(), 3.0);
  EXPECT_TRUE(d.Normalize());
  const TVector3 f(d);
  // The double 1/3 is rounded to float on conversion, hence the tolerant comparison; 1.5 and -2
  // below are exact in both types and are compared with ==.
  EXPECT_FLOAT_EQ(f.x, 1.0f / 3.0f);
  const TVector2d d2(TVector2(1.5f, -2.0f));
  EXPECT_EQ(d2, TVector2d(1.5, -2.0));
}

}  // namespace
