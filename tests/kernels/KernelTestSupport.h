/*
 * Turns lists of double coordinates into FlatPolygon outlines, runs them through BooleanPolygon,
 * and measures or prints what comes out. Coordinates are written in double but stored as float, so
 * the measuring helpers widen them again before any arithmetic. Direction carries meaning
 * throughout: with y up, a clockwise outline has a negative signed area and a counter-clockwise
 * one a positive area, and the hole flag plays no part in that sum.
 */
#pragma once
// Helpers shared by the polygon kernel tests.

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "building/kernels/FlatMesh.h"
#include "building/kernels/FlatPolygon.h"
#include "building/kernels/PBooleanPolygon.h"

namespace kernel_test {

using Pt = std::pair<double, double>;

// Takes nested braces directly, as in MakePolygon({{0, 0}, {1, 1}}); the corners keep the order
// given.
inline FlatPolygon MakePolygon(std::initializer_list<Pt> points, bool hole = false) {
  FlatPolygon polygon;
  for (const Pt& p : points)
    polygon.points.AddElem(TVector2Template<float>(static_cast<float>(p.first), static_cast<float>(p.second)));
  polygon.hole = hole;
  return polygon;
}

inline FlatPolygon MakePolygon(const std::vector<Pt>& points, bool hole = false) {
  FlatPolygon polygon;
  for (const Pt& p : points)
    polygon.points.AddElem(TVector2Template<float>(static_cast<float>(p.first), static_cast<float>(p.second)));
  polygon.hole = hole;
  return polygon;
}

// An axis-aligned rectangle listed clockwise (y up) or counter-clockwise.
inline FlatPolygon Rect(double x0, double y0, double x1, double y1, bool hole = false, bool clockwise = true) {
  if (clockwise) return MakePolygon({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, hole);
  return MakePolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, hole);
}

// Signed area (positive counter-clockwise with y up), in double.
inline double SignedArea(const FlatPolygon& polygon) {
  const uint32 n = polygon.points.GetElemCount();
  double sum = 0;
  for (uint32 i = 0; i < n; ++i) {
    const auto& a = polygon.points[i];
    // The modulo closes the outline from the last corner to the first; an empty outline never gets
    // here and sums to 0.
    const auto& b = polygon.points[(i + 1) % n];
    // Rect(0, 0, 1, 1), listed clockwise, gives 0 - 1 - 1 + 0 = -2, so the area is -1.
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum / 2;
}

inline double SignedArea(const TMCClassArray<FlatPolygon>& polygons) {
  double sum = 0;
  // Holes reduce the total only when they run opposite to the outer outlines.
  for (const FlatPolygon& p : polygons) sum += SignedArea(p);
  return sum;
}

inline std::vector<Pt> PointsOf(const FlatPolygon& polygon) {
  std::vector<Pt> points;
  for (const auto& p : polygon.points) points.emplace_back(p.x, p.y);
  return points;
}

inline std::string Describe(const TMCClassArray<FlatPolygon>& polygons) {
  std::string text;
  for (const FlatPolygon& polygon : polygons) {
    text += "[";
    for (const auto& p : polygon.points) {
      char buffer[64];
      std::snprintf(buffer, sizeof(buffer), "(%g, %g) ", p.x, p.y);
      text += buffer;
    }
    text += "]\n";
  }
  return text;
}

// Runs one difference.
inline TMCClassArray<FlatPolygon> Difference(std::initializer_list<FlatPolygon> polygons, bool* ok = nullptr) {
  BooleanPolygon boolean;
  for (const FlatPolygon& p : polygons) boolean.AddPolygon(p);
  TMCClassArray<FlatPolygon> out;
  FlatMesh mesh;
  // The mesh only fills the parameter and is dropped; callers that want triangles call GetPolygons
  // themselves with true.
  const bool result = boolean.GetPolygons(out, false, mesh);
  // Without `ok` a failure goes unreported, so a test that depends on success has to pass it.
  if (ok) *ok = result;
  return out;
}

// True when the float is the float nearest to a whole number of thousandths.
inline bool OnThousandthGrid(float value) {
  // For 0.1f the product is just over 100, rounds to 100, and 100 / 1000 narrows back to 0.1f, so
  // it passes. A NaN fails, as it equals nothing.
  const double k = std::round(static_cast<double>(value) * 1000.0);
  return static_cast<float>(k / 1000.0) == value;
}

}  // namespace kernel_test
