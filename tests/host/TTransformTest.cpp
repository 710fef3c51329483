// TMatrix33Template, TTransform3DTemplate and TUnitQuaternionTemplate.

#include "host/TTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Nearest float to half pi. It is not exact, so its cosine comes out tiny rather than 0.
constexpr float kHalfPi = 1.57079632679f;

// Compares each component within 1e-5. Exact equality would fail where a quarter turn should give
// 0 and leaves a rounding residue.
void ExpectNear(const TVector3& got, const TVector3& expected) {
  EXPECT_NEAR(got.x, expected.x, 1e-5f);
  EXPECT_NEAR(got.y, expected.y, 1e-5f);
  EXPECT_NEAR(got.z, expected.z, 1e-5f);
}

TEST(TMatrix33, DefaultIsIdentity) {
  const TMatrix33 m;
  EXPECT_EQ(m, TMatrix33::Identity());
  EXPECT_EQ(m * TVector3(1, 2, 3), TVector3(1, 2, 3));
  EXPECT_EQ(m.Determinant(), 1.0f);
}

TEST(TMatrix33, RotationsAreCounterClockwiseSeenFromTheAxis) {
  // Axis index 2 is z, 0 is x and 1 is y. Each case turns one basis vector into the next in the
  // cycle x, y, z, x, so a flipped sign in a single axis shows up.
  ExpectNear(TMatrix33::Rotation(2, kHalfPi) * TVector3(1, 0, 0), {0, 1, 0});
  ExpectNear(TMatrix33::Rotation(0, kHalfPi) * TVector3(0, 1, 0), {0, 0, 1});
  ExpectNear(TMatrix33::Rotation(1, kHalfPi) * TVector3(0, 0, 1), {1, 0, 0});
  EXPECT_NEAR(TMatrix33::Rotation(1, 0.3f).Determinant(), 1.0f, 1e-6f);
}

TEST(TMatrix33, ProductAndTranspose) {
  const TMatrix33 r = TMatrix33::Rotation(2, 0.7f);
  // The transpose of a rotation is its inverse, so the product must be the identity.
  const TMatrix33 back = r * r.Transposed();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(back.m[i][j], i == j ? 1.0f : 0.0f, 1e-6f);
  const TMatrix33 a = TMatrix33::Rotation(0, 0.4f);
  const TMatrix33 b = TMatrix33::Rotation(1, 0.9f);
  const TVector3 v(1, 2, 3);
  ExpectNear((a * b) * v, a * (b * v));
}

TEST(TTransform3D, PointsAreMovedVectorsAreNot) {
  TTransform3D t;
  t.fRotationAndScale = TMatrix33::Rotation(2, kHalfPi);
  t.fTranslation = {10, 0, 0};
  // The rotation comes before the translation: (1, 0, 0) turns to (0, 1, 0), then (10, 0, 0) is
  // added. The other order would give (0, 11, 0).
  ExpectNear(t.TransformPoint({1, 0, 0}), {10, 1, 0});
  ExpectNear(t.TransformVector({1, 0, 0}), {0, 1, 0});
}

TEST(TTransform3D, CompositionAppliesTheRightOneFirst) {
  TTransform3D a;
  a.fRotationAndScale = TMatrix33::Rotation(2, kHalfPi);
  a.fTranslation = {1, 2, 3};
  // Both transforms turn and move, about different axes, so swapping the operands would change the
  // result.
  TTransform3D b;
  b.fRotationAndScale = TMatrix33::Rotation(0, 0.5f);
  b.fTranslation = {-4, 5, 0.5f};
  const TVector3 p(0.3f, -0.7f, 2);
  ExpectNear((a * b).TransformPoint(p), a.TransformPoint(b.TransformPoint(p)));
}

TEST(TUnitQuaternion, DefaultIsIdentity) {
  const TUnitQuaternion q;
  EXPECT_EQ(q.ToMatrix(), TMatrix33::Identity());
  EXPECT_EQ(q.Rotate({1, 2, 3}), TVector3(1, 2, 3));
}

TEST(TUnitQuaternion, AxisAngleMatchesTheMatrixRotation) {
  const TUnitQuaternion q = TUnitQuaternion::FromAxisAngle({0, 0, 5}, kHalfPi);  // axis need not be unit
  ExpectNear(q.Rotate({1, 0, 0}), {0, 1, 0});
  const TMatrix33 m = TMatrix33::Rotation(1, 0.8f);
  const TMatrix33 fromQ = TUnitQuaternion::FromAxisAngle({0, 1, 0}, 0.8f).ToMatrix();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(fromQ.m[i][j], m.m[i][j], 1e-6f);
}

// A zero axis has no direction to normalise; the angle of 1.0 is then ignored and the identity
// comes back exactly.
TEST(TUnitQuaternion, ZeroAxisGivesTheIdentity) {
  const TUnitQuaternion q = TUnitQuaternion::FromAxisAngle({0, 0, 0}, 1.0f);
  EXPECT_EQ(q.w, 1.0f);
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.Rotate({1, 2, 3}), TVector3(1, 2, 3));
}

TEST(TUnitQuaternion, ProductComposesRotations) {
  const TUnitQuaternion a = TUnitQuaternion::FromAxisAngle({1, 0, 0}, 0.6f);
  // An axis of length sqrt(2): without normalisation, the product would not be a pure rotation.
  const TUnitQuaternion b = TUnitQuaternion::FromAxisAngle({0, 1, 1}, 1.1f);
  const TVector3 v(0.5f, -1, 2);
  ExpectNear((a * b).Rotate(v), a.Rotate(b.Rotate(v)));
}

TEST(TTransform2D, AppliesTheMatrixAndTheOffset) {
  TTransform2D t;
  EXPECT_EQ(t.Transform({2, 3}), TVector2(2, 3));
  t.m00 = 0;
  t.m01 = -1;
  t.m10 = 1;
  t.m11 = 0;
  t.tu = 5;
  t.tv = 6;
  // The first index of m selects the output component: 0*2 - 1*3 + 5 = 2 and 1*2 + 0*3 + 6 = 8.
  // Reading the matrix transposed would give (8, 4).
  EXPECT_EQ(t.Transform({2, 3}), TVector2(5 - 3, 6 + 2));
}

}  // namespace
