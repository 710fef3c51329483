/*
 * Builds point sets for the triangulator tests and measures the resulting triangles independently
 * of the triangulator. Triangles hold indices, so the helpers look corners up in the caller's
 * vector, which must keep the order it had when ListOf copied it. Area sums reveal lost or folded
 * triangles, index lookups reveal edges and unused points, and DelaunayViolations combines the
 * circle and segment helpers to test the mesh away from constraints.
 */
#pragma once
// Helpers of the constrained Delaunay triangulator tests: geometry over the caller's own
// (unscaled) coordinates.

#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "building/kernels/Triangulator2D.h"

namespace triangulator_test {

using DelauneyCopy::Triangle2D;
using DelauneyCopy::Triangulator2D;
using DelauneyCopy::Vertex2D;

// Adds the points in order, so an index in the triangulator means the same point in the vector.
inline TMCArray<Vertex2D> ListOf(const std::vector<Vertex2D>& points) {
  TMCArray<Vertex2D> list;
  for (const Vertex2D& p : points) list.AddElem(p);
  return list;
}

// Cross product of the sides from a: positive for counterclockwise corners, negative for clockwise
// ones and zero on a line. The coordinates are widened before subtracting, so the differences are
// not rounded to float.
inline double DoubledArea(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

inline double DoubledArea(const Triangle2D& t, const std::vector<Vertex2D>& points) {
  return DoubledArea(points[static_cast<std::size_t>(t[0])], points[static_cast<std::size_t>(t[1])],
                     points[static_cast<std::size_t>(t[2])]);
}

// Sum of the triangles' doubled areas, each signed against the first triangle's winding.
inline double CoveredDoubledArea(const Triangulator2D& triangulator, const std::vector<Vertex2D>& points) {
  // Makes the sum positive for a region of either winding. A triangle turned the other way then
  // subtracts from it, so a fold shows as missing area. Needs at least three points.
  const double winding = DoubledArea(points[0], points[1], points[2]) >= 0 ? 1 : -1;
  double sum = 0;
  for (const Triangle2D* t : triangulator.GetTriangulation()) sum += winding * DoubledArea(*t, points);
  return sum;
}

// Any two different corners of a triangle share a side, so one triangle that holds both is proof
// of the edge.
inline bool HasEdge(const Triangulator2D& triangulator, int32 a, int32 b) {
  for (const Triangle2D* t : triangulator.GetTriangulation())
    if (t->HasCorner(a) && t->HasCorner(b)) return true;
  return false;
}

inline bool IsCorner(const Triangulator2D& triangulator, int32 v) {
  for (const Triangle2D* t : triangulator.GetTriangulation())
    if (t->HasCorner(v)) return true;
  return false;
}

// A multiset ignores the order of the triangles but keeps duplicates. The corners stay as stored,
// so 0 1 2 and 1 2 0 count as different.
inline std::multiset<std::vector<int32>> TrianglesOf(const Triangulator2D& triangulator) {
  std::multiset<std::vector<int32>> set;
  for (const Triangle2D* t : triangulator.GetTriangulation()) set.insert({(*t)[0], (*t)[1], (*t)[2]});
  return set;
}

// The region (0,0) (1,0) (0,1): its bounding box is the unit square, so the triangulator's
// scaling leaves every point where it is and circles can be checked on the caller's points.
inline std::vector<Vertex2D> UnitRegion() {
  return {Vertex2D(0, 0, Vertex2D::kOnBoundary), Vertex2D(1, 0, Vertex2D::kOnBoundary),
          Vertex2D(0, 1, Vertex2D::kOnBoundary)};
}

// Draws from a square and rejects what falls beyond x + y = 0.97, which keeps the points clear of
// the slanted edge; the lower bound 0.02 does so for the other two. A rejected draw does not lower
// count, so exactly count points are added.
inline void AddRandomInside(std::vector<Vertex2D>& points, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.02f, 0.96f);
  while (count > 0) {
    const float x = unit(random);
    const float y = unit(random);
    if (x + y > 0.97f) continue;
    points.emplace_back(x, y, Vertex2D::kInside);
    --count;
  }
}

// r2 is the squared radius, which lets distances be compared without a square root.
struct Circle {
  double cx;
  double cy;
  double r2;
};

// Solves for the point at equal distance from all three corners. For the unit region d is 2, a2 is
// 0 and b2 and c2 are 1, which gives the centre (0.5,0.5) and r2 0.5. The corners must not lie on
// one line, since d is then zero.
inline Circle Circumcircle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
  const double d = 2 * (a.x * (static_cast<double>(b.y) - c.y) + b.x * (static_cast<double>(c.y) - a.y) +
                        c.x * (static_cast<double>(a.y) - b.y));
  const double a2 = static_cast<double>(a.x) * a.x + static_cast<double>(a.y) * a.y;
  const double b2 = static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y;
  const double c2 = static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y;
  const double cx = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
  const double cy = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
  return {cx, cy, (a.x - cx) * (a.x - cx) + (a.y - cy) * (a.y - cy)};
}

inline double SquaredDistanceToSegment(double px, double py, const Vertex2D& a, const Vertex2D& b) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double l2 = dx * dx + dy * dy;
  // Position of the nearest point along the line, 0 at a and 1 at b. A segment without length uses
  // a itself and avoids the division by zero.
  double t = l2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / l2 : 0;
  // Clamping keeps the nearest point on the segment. From (2,1) to the segment (0,0)-(1,0), t
  // falls from 2 to 1 and the result is 2, the squared distance to the end b.
  t = std::fmax(0, std::fmin(1, t));
  const double qx = a.x + t * dx - px;
  const double qy = a.y + t * dy - py;
  return qx * qx + qy * qy;
}

// Vertices strictly inside the circumcircle of a triangle whose circle no constraint
// reaches into: what the Delaunay property forbids away from the constraints.
inline int DelaunayViolations(const Triangulator2D& triangulator, const std::vector<Vertex2D>& points,
                              const std::vector<std::pair<int32, int32>>& constraints) {
  std::vector<bool> corner(points.size());
  // Points that were left out of the mesh are in no triangle and must not count as violations.
  for (std::size_t v = 0; v < points.size(); ++v) corner[v] = IsCorner(triangulator, static_cast<int32>(v));
  int violations = 0;
  for (const Triangle2D* t : triangulator.GetTriangulation()) {
    const Circle circle = Circumcircle(points[static_cast<std::size_t>((*t)[0])],
                                       points[static_cast<std::size_t>((*t)[1])],
                                       points[static_cast<std::size_t>((*t)[2])]);
    bool reached = false;
    for (const auto& [a, b] : constraints)
      if (SquaredDistanceToSegment(circle.cx, circle.cy, points[static_cast<std::size_t>(a)],
                                   points[static_cast<std::size_t>(b)]) < circle.r2)
        reached = true;
    // A forced edge may rightly break the property near itself. This also passes over the
    // triangles that have a constraint as a side, since that side is a chord of their circle.
    if (reached) continue;
    for (std::size_t v = 0; v < points.size(); ++v) {
      if (!corner[v] || t->HasCorner(static_cast<int32>(v))) continue;
      const double dx = points[v].x - circle.cx;
      const double dy = points[v].y - circle.cy;
      // The small relative margin keeps points that lie on the circle, give or take rounding, from
      // being counted. A vertex counts once for each circle it is in.
      if (dx * dx + dy * dy < circle.r2 * (1 - 1e-4)) ++violations;
    }
  }
  return violations;
}

}  // namespace triangulator_test
