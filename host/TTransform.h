#pragma once
// Matrix, transform and quaternion templates of the host SDK.

#include <cmath>

#include "TVector.h"

// Row-major 3x3 matrix; applied to column vectors.
template <class T>
struct TMatrix33Template {
  T m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static TMatrix33Template Identity() { return {}; }
  // Rotation about one axis (0 x, 1 y, 2 z) by `radians`, counter-clockwise seen from +axis.
  static TMatrix33Template Rotation(int axis, T radians) {
    TMatrix33Template r;
    const T c = std::cos(radians), s = std::sin(radians);
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    r.m[a][a] = c;
    r.m[a][b] = -s;
    r.m[b][a] = s;
    r.m[b][b] = c;
    return r;
  }

  TVector3Template<T> operator*(const TVector3Template<T>& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  TMatrix33Template operator*(const TMatrix33Template& o) const {
    TMatrix33Template r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }
  TMatrix33Template Transposed() const {
    TMatrix33Template r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
  }
  T Determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  }
  bool operator==(const TMatrix33Template& o) const {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (m[i][j] != o.m[i][j]) return false;
    return true;
  }
};

// Affine transform: p' = fRotationAndScale * p + fTranslation.
template <class T>
struct TTransform3DTemplate {
  TMatrix33Template<T> fRotationAndScale;
  TVector3Template<T> fTranslation;

  TVector3Template<T> TransformPoint(const TVector3Template<T>& p) const { return fRotationAndScale * p + fTranslation; }
  TVector3Template<T> TransformVector(const TVector3Template<T>& v) const { return fRotationAndScale * v; }
  TTransform3DTemplate operator*(const TTransform3DTemplate& o) const {
    return {fRotationAndScale * o.fRotationAndScale, fRotationAndScale * o.fTranslation + fTranslation};
  }
};

template <class T>
struct TUnitQuaternionTemplate {
  T w = 1;
  T x = 0;
  T y = 0;
  T z = 0;

  // `axis` need not be unit length; a zero axis gives the identity.
  static TUnitQuaternionTemplate FromAxisAngle(const TVector3Template<T>& axis, T radians) {
    TVector3Template<T> a = axis;
    if (!a.Normalize()) return {};
    const T s = std::sin(radians / 2);
    return {std::cos(radians / 2), a.x * s, a.y * s, a.z * s};
  }
  TUnitQuaternionTemplate operator*(const TUnitQuaternionTemplate& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
  }
  TMatrix33Template<T> ToMatrix() const {
    TMatrix33Template<T> r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - w * z);
    r.m[0][2] = 2 * (x * z + w * y);
    r.m[1][0] = 2 * (x * y + w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - w * x);
    r.m[2][0] = 2 * (x * z - w * y);
    r.m[2][1] = 2 * (y * z + w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
  }
  TVector3Template<T> Rotate(const TVector3Template<T>& v) const { return ToMatrix() * v; }
};

// The host's 2D placement transform: (u, v) -> (m00 u + m01 v + tu, m10 u + m11 v + tv),
// with the scales su and sv that built it.
struct TTransform2D {
  float m00 = 1, m01 = 0, tu = 0;
  float m10 = 0, m11 = 1, tv = 0;
  float su = 1, sv = 1;

  TVector2 Transform(const TVector2& p) const { return {m00 * p.x + m01 * p.y + tu, m10 * p.x + m11 * p.y + tv}; }
};
static_assert(sizeof(TTransform2D) == 32);

struct TBBox3D;

// The host's decomposed transform of a scene element: p' = R (s S (p - hot)) + hot + t,
// with R = Rz Ry Rx from the rotation angles, S the per-axis scales and s the uniform one.
struct TTreeTransform {
  TVector3 fHotPoint;
  TVector3 fRotation;  // radians about x, y, z
  TVector3 fTranslation;
  TVector3 fScale{1, 1, 1};
  float fUniformScale = 1;

  TTransform3DTemplate<float> ToTransform3D() const;
  TVector3 TransformPoint(const TVector3& p) const { return ToTransform3D().TransformPoint(p); }
  // The transform that undoes this one, with the hot point at the origin. A zero scale
  // cannot be undone: its axis keeps scale 1 in the answer.
  TTreeTransform Inverse() const;
  // The box of the eight transformed corners; an empty box stays empty.
  TBBox3D TransformBBox(const TBBox3D& box) const;
};

using TMatrix33 = TMatrix33Template<float>;
using TTransform3D = TTransform3DTemplate<float>;
using TUnitQuaternion = TUnitQuaternionTemplate<float>;
