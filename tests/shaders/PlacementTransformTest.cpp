/*
 * Checks how the 2D and 3D placement blocks turn percentages, offsets and degrees into transforms,
 * and how the blocks compare. The 2D cases run a table of blocks through Get2DTransform and
 * compare every entry; the 3D cases push unit vectors through the result, which exposes the order
 * of rotations and scales. The two scale in opposite directions: a larger 2D scale enlarges su and
 * sv, a larger 3D scale shrinks the matrix rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shaders/components/T2DTransformBase.h"
#include "shaders/components/T3DTransformBase.h"

namespace {

struct UVCase {
  const char* name;
  T2DTransformBase block;
  TTransform2D expected;
};

TEST(T2DTransformBaseTest, BuildsTheUVTransformFromTheBlock) {
  // The scales multiply as percentages: 200 x 50 / 1000000 gives su = 0.01, and 200 x 100 /
  // 1000000 gives sv = 0.02. The tiny -4.371139e-8 is the float cosine of 90 degrees;
  // EXPECT_FLOAT_EQ allows four float steps, so a plain 0 there would fail.
  const UVCase cases[] = {
      {"defaults", {}, {1, -0.0f, 0, 0, 1, 0, 0.01f, 0.01f}},
      {"rotation 90", {100, 100, 100, 0, 0, 90}, {-4.371139e-8f, -1, 0, 1, -4.371139e-8f, 0, 0.01f, 0.01f}},
      {"scale 200, U scale 50", {200, 50, 100, 0, 0, 0}, {1, -0.0f, 0, 0, 1, 0, 0.01f, 0.02f}},
      {"offsets in hundredths", {100, 100, 100, 100, -50, 0}, {1, -0.0f, 1, 0, 1, -0.5f, 0.01f, 0.01f}},
  };
  for (const UVCase& c : cases) {
    TTransform2D t;
    c.block.Get2DTransform(t);
    EXPECT_FLOAT_EQ(t.m00, c.expected.m00) << c.name;
    EXPECT_FLOAT_EQ(t.m01, c.expected.m01) << c.name;
    EXPECT_FLOAT_EQ(t.m10, c.expected.m10) << c.name;
    EXPECT_FLOAT_EQ(t.m11, c.expected.m11) << c.name;
    EXPECT_FLOAT_EQ(t.tu, c.expected.tu) << c.name;
    EXPECT_FLOAT_EQ(t.tv, c.expected.tv) << c.name;
    EXPECT_FLOAT_EQ(t.su, c.expected.su) << c.name;
    EXPECT_FLOAT_EQ(t.sv, c.expected.sv) << c.name;
  }
}

TEST(T2DTransformBaseTest, ComparesAllSixFloatsAndNeverEqualsANaN) {
  float T2DTransformBase::*const fields[] = {&T2DTransformBase::fScale,   &T2DTransformBase::fUScale,
                                             &T2DTransformBase::fVScale,  &T2DTransformBase::fUOffset,
                                             &T2DTransformBase::fVOffset, &T2DTransformBase::fRotation};
  const T2DTransformBase a;
  for (float T2DTransformBase::*field : fields) {
    T2DTransformBase b;
    b.*field += 1;
    EXPECT_FALSE(a.IsEqualTo(&b));
    // The block is compared with itself, so a shortcut on equal addresses or equal bytes would
    // fail here.
    b.*field = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(b.IsEqualTo(&b));
  }
  T2DTransformBase c;
  EXPECT_TRUE(a.IsEqualTo(&c));
}

TEST(T3DTransformBaseTest, DefaultsGiveTheIdentity) {
  TTransform3D t;
  T3DTransformBase().Get3DTransform(t);
  EXPECT_EQ(t.fRotationAndScale, TMatrix33::Identity());
  EXPECT_EQ(t.fTranslation, TVector3());
}

TEST(T3DTransformBaseTest, RotatesZAfterYAfterXAndScalesRowsByTheInverseScales) {
  T3DTransformBase block;
  block.fZRotation = 90;
  block.fXScale = 200;
  block.fScale = 50;
  block.fXOffset = 3;
  TTransform3D t;
  block.Get3DTransform(t);
  // Rz(90) sends x to y; row 0 carries 100 / 200, every entry 100 / 50.
  const TVector3 x = t.TransformVector(TVector3(1, 0, 0));
  // Row 1 carries 100 / 50 alone, hence 2; y lands in row 0, where 0.5 x 2 leaves -1. The offset
  // of 3 is not scaled.
  EXPECT_NEAR(x.x, 0, 1e-6);
  EXPECT_NEAR(x.y, 2, 1e-6);
  const TVector3 y = t.TransformVector(TVector3(0, 1, 0));
  EXPECT_NEAR(y.x, -1, 1e-6);
  EXPECT_NEAR(y.y, 0, 1e-6);
  EXPECT_EQ(t.fTranslation, TVector3(3, 0, 0));

  // Turning about y first would send z along x, where the turn about x leaves it.
  T3DTransformBase tilted;
  tilted.fXRotation = 90;
  tilted.fYRotation = 90;
  tilted.Get3DTransform(t);
  // Rx first: z goes to -y; then Ry(90) leaves y alone.
  const TVector3 z = t.TransformVector(TVector3(0, 0, 1));
  EXPECT_NEAR(z.y, -1, 1e-6);
  EXPECT_NEAR(z.x, 0, 1e-6);
}

TEST(T3DTransformBaseTest, TheSpaceTakesNoPartInEquality) {
  T3DTransformBase a, b;
  // The shader that owns the block has to compare the space itself, as the 3D random-lines
  // comparison test expects.
  b.fSpace = MakeFourCC("Glob");
  EXPECT_TRUE(a.IsEqualTo(&b));
  b.fZRotation = 1;
  EXPECT_FALSE(a.IsEqualTo(&b));
}

}  // namespace
