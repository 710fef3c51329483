/*
 * Supplies small vector value types with component-wise arithmetic, dot and cross products,
 * tolerance comparison, length and in-place normalization. The two- and three-component templates
 * carry the arithmetic, while the four-component one only holds and compares its values. Vectors
 * start at zero and own no storage beyond their components. Both Normalize methods measure against
 * kRealEpsilon and report through their bool whether the result is a unit vector, so callers need
 * to look at it before relying on the direction.
 */
#pragma once
// Vector templates of the host SDK (float unless a signature says double).

#include <cmath>

#include "MCTypes.h"

// The limit is absolute, about 0.000061, so it depends on the units in use: (0.00005, 0, 0) has a
// clear direction and still counts as zero. Being a power of two, it is exact in both float and
// double.
constexpr float kRealEpsilon = 1.0f / 16384.0f;  // 2^-14: lengths below count as zero

template <class T>
struct TVector2Template {
  T x = 0;
  T y = 0;

  constexpr TVector2Template() = default;
  constexpr TVector2Template(T ax, T ay) : x(ax), y(ay) {}
  // Explicit, because going from double to float can lose precision; the conversion has to be
  // spelled out at the call.
  template <class U>
  constexpr explicit TVector2Template(const TVector2Template<U>& o) : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)) {}

  // Index 0 selects x and every other value selects y; there is no range check, so callers keep i
  // to 0 or 1.
  T& operator[](int i) { return i == 0 ? x : y; }
  const T& operator[](int i) const { return i == 0 ? x : y; }

  constexpr TVector2Template operator+(const TVector2Template& o) const { return {x + o.x, y + o.y}; }
  constexpr TVector2Template operator-(const TVector2Template& o) const { return {x - o.x, y - o.y}; }
  constexpr TVector2Template operator-() const { return {-x, -y}; }
  constexpr TVector2Template operator*(T s) const { return {x * s, y * s}; }
  constexpr TVector2Template operator/(T s) const { return {x / s, y / s}; }
  TVector2Template& operator+=(const TVector2Template& o) { x += o.x; y += o.y; return *this; }
  TVector2Template& operator-=(const TVector2Template& o) { x -= o.x; y -= o.y; return *this; }
  TVector2Template& operator*=(T s) { x *= s; y *= s; return *this; }
  // The divisor is taken by value, so v /= v.x divides both components by the original x; through
  // a reference, y would be divided by the already updated x.
  TVector2Template& operator/=(T s) { x /= s; y /= s; return *this; }
  // Exact comparison: a NaN component makes a vector unequal even to itself. IsEqual suits
  // computed values better.
  constexpr bool operator==(const TVector2Template& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const TVector2Template& o) const { return !(*this == o); }

  // Within `tolerance` on each coordinate, bounds included.
  bool IsEqual(const TVector2Template& o, T tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
  }
  // Saves the square root when only comparing lengths; the limit must then be squared too.
  T GetSquaredLength() const { return x * x + y * y; }
  T GetLength() const { return std::sqrt(x * x + y * y); }
  // Leaves a vector shorter than kRealEpsilon unchanged and answers false.
  bool Normalize() {
    const T length = GetLength();
    // Written as a negated >= so that a NaN length is refused as well; a plain < would let it
    // through to the divisions.
    if (!(length >= static_cast<T>(kRealEpsilon))) return false;
    x /= length;
    y /= length;
    return true;
  }
};

template <class T>
constexpr TVector2Template<T> operator*(T s, const TVector2Template<T>& v) { return v * s; }
template <class T>
constexpr T DotProduct(const TVector2Template<T>& a, const TVector2Template<T>& b) { return a.x * b.x + a.y * b.y; }
// The z component of the 3D cross product.
template <class T>
constexpr T CrossProduct(const TVector2Template<T>& a, const TVector2Template<T>& b) { return a.x * b.y - a.y * b.x; }

template <class T>
struct TVector3Template {
  T x = 0;
  T y = 0;
  T z = 0;

  constexpr TVector3Template() = default;
  constexpr TVector3Template(T ax, T ay, T az) : x(ax), y(ay), z(az) {}
  template <class U>
  constexpr explicit TVector3Template(const TVector3Template<U>& o)
      : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)), z(static_cast<T>(o.z)) {}

  // Returns a reference, so loops over the axes can assign components, as TTreeTransform::Inverse
  // does with its scales. Any index other than 0 or 1 selects z.
  T& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  const T& operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr TVector3Template operator+(const TVector3Template& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr TVector3Template operator-(const TVector3Template& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr TVector3Template operator-() const { return {-x, -y, -z}; }
  constexpr TVector3Template operator*(T s) const { return {x * s, y * s, z * s}; }
  constexpr TVector3Template operator/(T s) const { return {x / s, y / s, z / s}; }
  TVector3Template& operator+=(const TVector3Template& o) { x += o.x; y += o.y; z += o.z; return *this; }
  TVector3Template& operator-=(const TVector3Template& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  TVector3Template& operator*=(T s) { x *= s; y *= s; z *= s; return *this; }
  TVector3Template& operator/=(T s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const TVector3Template& o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(const TVector3Template& o) const { return !(*this == o); }

  // Within `tolerance` on each coordinate, bounds included.
  bool IsEqual(const TVector3Template& o, T tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance && std::fabs(z - o.z) <= tolerance;
  }
  T GetSquaredLength() const { return x * x + y * y + z * z; }
  T GetLength() const { return std::sqrt(x * x + y * y + z * z); }
  // Same contract as the two-component version: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8),
  // while a too short vector stays as it is and gives false.
  bool Normalize() {
    const T length = GetLength();
    if (!(length >= static_cast<T>(kRealEpsilon))) return false;
    x /= length;
    y /= length;
    z /= length;
    return true;
  }
};

template <class T>
constexpr TVector3Template<T> operator*(T s, const TVector3Template<T>& v) { return v * s; }
template <class T>
constexpr T DotProduct(const TVector3Template<T>& a, const TVector3Template<T>& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Operand order sets the sign: x cross y gives (0, 0, 1), y cross x gives (0, 0, -1). Parallel
// inputs give zero, and the result is generally not unit length.
template <class T>
constexpr TVector3Template<T> CrossProduct(const TVector3Template<T>& a, const TVector3Template<T>& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class T>
struct TVector4Template {
  T x = 0;
  T y = 0;
  T z = 0;
  T w = 0;
  constexpr bool operator==(const TVector4Template& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

using TVector2 = TVector2Template<float>;
using TVector3 = TVector3Template<float>;
using TVector4 = TVector4Template<float>;
using TVector2d = TVector2Template<double>;
using TVector3d = TVector3Template<double>;
