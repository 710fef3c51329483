#pragma once
// The small value types that tessellation, picking and cutting share, and the free
// geometric functions used by several elements. Single precision unless a signature
// says double; nothing allocates but MakeRayPlanes, which appends to its array.

#include "building/kernels/Triangle.h"
#include "host/FatRay.h"
#include "host/TMCArray.h"
#include "host/TMCRect.h"
#include "host/TVector.h"

struct I3DEditorHostPanePart;

// One tessellation vertex.
struct Vertex {
  TVector3 fPosition;
  TVector2 fUV;
  TVector3 fNormal;

  Vertex() = default;
  Vertex(const TVector3& position, const TVector3& normal, const TVector2& uv)
      : fPosition(position), fUV(uv), fNormal(normal) {}
};

// A roof underside triangle for the cutter.
struct TriangleVertices {
  TVector3d fCorners[3];
};

// Ray against triangle, edges included; `t` is stored even when the test fails, `hit`
// only on a hit in front of the origin.
bool TrianglePick(TVector3 p0, TVector3 p1, TVector3 p2, float& t, const FatRay& ray, TVector3& hit);
bool BasicTrianglePick(TVector3 p0, TVector3 p1, TVector3 p2, double& t, const TVector3& origin,
                       const TVector3& direction, TVector3& hit);

// The four side planes of the frustum that a screen rectangle sweeps through the pane, and
// (point, normal) as a fifth unless the view is orthographic.
void MakeRayPlanes(TMCArray<Plane>& planes, I3DEditorHostPanePart* pane, const TMCPoint& corner1,
                   const TMCPoint& corner2, const TVector3& point, const TVector3& normal);

// True when a triangle of the list holds `p`, edges included; triangles without area hold
// nothing.
bool PointIsInTriangleArray(const TVector2& p, const TMCClassArray<Triangle>& triangles,
                            const TMCClassArray<TVector2>& points);

// The direction halfway between the directions from `at` to `a` and to `b`, not
// normalised; the perpendicular of the first when they are opposite.
TVector2 BissectDir2D(const TVector2& at, const TVector2& a, const TVector2& b);
// The same for two 3D directions; the unit X vector for opposite vertical ones.
TVector3 BissectDir2(TVector3 u, TVector3 v);

// Signed area, positive for a counter-clockwise outline; 0 below three points.
double PolygonArea(const TMCClassArray<TVector2>& outline);

// `p - origin` as out.x u + out.y v, solved on the first pair of axes where u and v are
// not parallel. `n` is not needed.
void Base3ToBase2(const TVector3& p, const TVector3& origin, const TVector3& u, const TVector3& v, const TVector3& n,
                  TVector2& out);
