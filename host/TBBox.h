/*
 * Boxes grow axis by axis from inverted bounds, and merging a box feeds its two corners through
 * the same step as a point. Coordinates must stay within 1e20 in magnitude, or they fail to
 * displace a starting bound.
 */
#pragma once
// Axis-aligned boxes. A new box is empty: minimum +1e20, maximum -1e20, so the first
// point added makes it that point.

#include <algorithm>

#include "TVector.h"

constexpr float kBoxEmptyMin = 1e20f;
constexpr float kBoxEmptyMax = -1e20f;

struct TBBox2D {
  TVector2 fMin{kBoxEmptyMin, kBoxEmptyMin};
  TVector2 fMax{kBoxEmptyMax, kBoxEmptyMax};

  // The comparison is strict, so a box around a single point is not empty although its size is
  // zero.
  bool IsEmpty() const { return fMin.x > fMax.x || fMin.y > fMax.y; }
  void AddPoint(const TVector2& p) {
    fMin.x = std::min(fMin.x, p.x);
    fMin.y = std::min(fMin.y, p.y);
    fMax.x = std::max(fMax.x, p.x);
    fMax.y = std::max(fMax.y, p.y);
  }
  void AddBox(const TBBox2D& b) {
    // The corners of a new box, added as points, would stretch this one to 1e20 both ways.
    if (b.IsEmpty()) return;
    AddPoint(b.fMin);
    AddPoint(b.fMax);
  }
  bool Contains(const TVector2& p) const { return p.x >= fMin.x && p.x <= fMax.x && p.y >= fMin.y && p.y <= fMax.y; }
  // A new box answers (0, 0) because its bounds cancel, so only IsEmpty tells it from a box
  // centred there.
  TVector2 GetCenter() const { return (fMin + fMax) * 0.5f; }
  TVector2 GetSize() const { return IsEmpty() ? TVector2{} : fMax - fMin; }
  void SetEmpty() { *this = TBBox2D(); }
};

struct TBBox3D {
  TVector3 fMin{kBoxEmptyMin, kBoxEmptyMin, kBoxEmptyMin};
  TVector3 fMax{kBoxEmptyMax, kBoxEmptyMax, kBoxEmptyMax};

  bool IsEmpty() const { return fMin.x > fMax.x || fMin.y > fMax.y || fMin.z > fMax.z; }
  void AddPoint(const TVector3& p) {
    fMin.x = std::min(fMin.x, p.x);
    fMin.y = std::min(fMin.y, p.y);
    fMin.z = std::min(fMin.z, p.z);
    fMax.x = std::max(fMax.x, p.x);
    fMax.y = std::max(fMax.y, p.y);
    fMax.z = std::max(fMax.z, p.z);
  }
  void AddBox(const TBBox3D& b) {
    if (b.IsEmpty()) return;
    AddPoint(b.fMin);
    AddPoint(b.fMax);
  }
  bool Contains(const TVector3& p) const {
    return p.x >= fMin.x && p.x <= fMax.x && p.y >= fMin.y && p.y <= fMax.y && p.z >= fMin.z && p.z <= fMax.z;
  }
  TVector3 GetCenter() const { return (fMin + fMax) * 0.5f; }
  // Without the test a new box would report -2e20 on each axis.
  TVector3 GetSize() const { return IsEmpty() ? TVector3{} : fMax - fMin; }
  void SetEmpty() { *this = TBBox3D(); }
};
