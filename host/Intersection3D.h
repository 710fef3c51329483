#pragma once
// Where lines, planes and triangles in space meet. The tests decide touching with a
// tolerance that follows the size of the coordinates, so that contact found exactly
// survives the rounding of the inputs.

#include "TVector.h"

// The point where the infinite line through p0 and p1 crosses the plane through
// `planePoint` with normal `planeNormal`, computed in double and rounded to float. False,
// `out` unchanged, when the line runs parallel to the plane or p0 equals p1.
bool IntersectLinePlane(const TVector3& p0, const TVector3& p1, const TVector3& planePoint,
                        const TVector3& planeNormal, TVector3& out);

// Where the line through `linePoint` along `direction` meets the plane through
// `planePoint` with normal `planeNormal`. False, `out` left as it was, when the line runs
// along the plane (|direction . normal| below 2^-14).
bool IntersectLinePlane2(const TVector3& linePoint, const TVector3& direction, const TVector3& planeNormal,
                         const TVector3& planePoint, TVector3& out);

// Whether the triangles a[0..2] and b[0..2] share at least one point: crossing, touching at
// a corner or along an edge, or overlapping in a common plane. A triangle without area
// shares nothing.
bool IntersectTriangles(const TVector3d* a, const TVector3d* b);
