#include "TTransform.h"

#include <algorithm>

#include "TBBox.h"

namespace {

TMatrix33Template<float> RotationOf(const TVector3& angles) {
  using M = TMatrix33Template<float>;
  return M::Rotation(2, angles.z) * M::Rotation(1, angles.y) * M::Rotation(0, angles.x);
}

float SafeInverse(float s) { return s != 0 && std::isfinite(1 / s) ? 1 / s : 1.0f; }

}  // namespace

TTransform3DTemplate<float> TTreeTransform::ToTransform3D() const {
  TMatrix33Template<float> scale;
  for (int i = 0; i < 3; ++i) scale.m[i][i] = fScale[i] * fUniformScale;
  const TMatrix33Template<float> linear = RotationOf(fRotation) * scale;
  return {linear, fHotPoint + fTranslation - linear * fHotPoint};
}

TTreeTransform TTreeTransform::Inverse() const {
  // The inverse of R S is S^-1 R^T, which the decomposed form (rotation after scale)
  // holds exactly when the per-axis scales are equal, as they are for cameras; with
  // unequal ones each axis scale is inverted on its own.
  const TTransform3DTemplate<float> forward = ToTransform3D();
  const TMatrix33Template<float> back = RotationOf(fRotation).Transposed();
  TTreeTransform inverse;
  // Rotation of R^T = Rx^-1 Ry^-1 Rz^-1, as Euler angles of the x-y-z convention.
  const float sy = -back.m[2][0];
  inverse.fRotation.y = std::asin(std::clamp(sy, -1.0f, 1.0f));
  inverse.fRotation.x = std::atan2(back.m[2][1], back.m[2][2]);
  inverse.fRotation.z = std::atan2(back.m[1][0], back.m[0][0]);
  for (int i = 0; i < 3; ++i) inverse.fScale[i] = SafeInverse(fScale[i]);
  inverse.fUniformScale = SafeInverse(fUniformScale);
  TTreeTransform linearOnly = inverse;
  linearOnly.fTranslation = TVector3();
  inverse.fTranslation = linearOnly.ToTransform3D().TransformPoint(TVector3() - forward.fTranslation);
  return inverse;
}

TBBox3D TTreeTransform::TransformBBox(const TBBox3D& box) const {
  TBBox3D out;
  if (box.IsEmpty()) return out;
  const TTransform3DTemplate<float> t = ToTransform3D();
  for (int corner = 0; corner < 8; ++corner) {
    const TVector3 p((corner & 1) ? box.fMax.x : box.fMin.x, (corner & 2) ? box.fMax.y : box.fMin.y,
                     (corner & 4) ? box.fMax.z : box.fMin.z);
    out.AddPoint(t.TransformPoint(p));
  }
  return out;
}
