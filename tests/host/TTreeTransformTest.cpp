/*
 * Checks how a tree transform maps points and boxes, and how it is inverted. The inverse is
 * composed with the transform in both orders and must return each sample point. A scale factor of
 * zero must still yield an inverse with finite results, and a transformed box must be the bounds
 * of the turned corners.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/TBBox.h"
#include "host/TTransform.h"

namespace {

void ExpectNear(const TVector3& a, const TVector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TTreeTransform, InverseUndoesTheTransformForEqualScales) {
  struct Case {
    const char* name;
    TTreeTransform transform;
  };
  TTreeTransform turned;
  turned.fRotation = {0.3f, -0.7f, 1.9f};
  turned.fTranslation = {4, -2, 7};
  turned.fHotPoint = {1, 1, 0};
  TTreeTransform scaled = turned;
  // The uniform and the per-axis scale are set together, so the inverse has to undo both.
  scaled.fUniformScale = 2.5f;
  scaled.fScale = {0.5f, 0.5f, 0.5f};
  TTreeTransform shifted;
  shifted.fTranslation = {-3, 8, 0.25f};
  for (const Case& c : {Case{"turned", turned}, Case{"scaled", scaled}, Case{"shifted", shifted}}) {
    SCOPED_TRACE(c.name);
    const TTreeTransform inverse = c.transform.Inverse();
    for (const TVector3& p : {TVector3(0, 0, 0), TVector3(1, 2, 3), TVector3(-5, 0.5f, 9)}) {
      ExpectNear(inverse.TransformPoint(c.transform.TransformPoint(p)), p);
      ExpectNear(c.transform.TransformPoint(inverse.TransformPoint(p)), p);
    }
  }
}

TEST(TTreeTransform, AZeroScaleIsNotInvertedIntoInfinity) {
  TTreeTransform flat;
  flat.fScale = {1, 0, 1};
  const TTreeTransform inverse = flat.Inverse();
  // Zero has no reciprocal, so the inverse carries 1 for that axis and the y it computes stays
  // finite.
  EXPECT_EQ(inverse.fScale.y, 1.0f);
  EXPECT_TRUE(std::isfinite(inverse.TransformPoint({1, 1, 1}).y));
}

TEST(TTreeTransform, TransformBBoxHoldsTheEightTransformedCorners) {
  TTreeTransform quarter;
  quarter.fRotation = {0, 0, static_cast<float>(M_PI / 2)};
  quarter.fTranslation = {10, 0, 0};
  TBBox3D box;
  box.AddPoint({0, 0, 0});
  box.AddPoint({2, 1, 3});
  const TBBox3D moved = quarter.TransformBBox(box);
  // The quarter turn and the shift take (x, y) to (10 - y, x). With x in 0..2 and y in 0..1 that
  // gives x in 9..10 and y in 0..2, while z is kept.
  ExpectNear(moved.fMin, {9, 0, 0});
  ExpectNear(moved.fMax, {10, 2, 3});
  EXPECT_TRUE(quarter.TransformBBox(TBBox3D()).IsEmpty());
}

}  // namespace
