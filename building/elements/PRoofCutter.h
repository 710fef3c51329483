#pragma once
// Trims mesh triangles under roof undersides: a triangle below the roofs stays whole, one
// above a roof goes, and one that a roof triangle crosses is split along the crossing lines
// into pieces of which only those below stay. New vertices take the source triangle's first
// normal and texture coordinates interpolated from its corners, and are numbered on from the
// caller's vertex count. The cut triangle is worked in float, the roof triangles in double.

#include "building/elements/PCutterPolyLine.h"
#include "building/elements/PGeometry.h"

// Answers of GetTrianglesIntersection.
inline constexpr int32 kTrianglesCut = 0;
inline constexpr int32 kTrianglesCoplanar = 1;
inline constexpr int32 kTrianglesDegenerate = 2;
inline constexpr int32 kTrianglesApart = 3;  // their parts in each other's plane do not meet

// Replaces the triangles from `first` on by their pieces below the roofs and appends the
// vertices the pieces add; `domains`, when given, holds one entry per triangle and follows
// its pieces. All or nothing: the arrays change only once every triangle is cut. False when a
// cut line could not be followed exactly (the pieces still cover what stays).
bool CutMeshUnderRoofs(TMCClassArray<Triangle>& triangles, TMCClassArray<Vertex>& vertices, TMCArray<int32>* domains,
                       uint32 first, const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax);

// Appends the pieces of `triangle` that stay (its own indices when it stays whole) and the
// new vertices they need, whose indices start at vertexCount. zMin and zMax are the lowest
// roof base and the highest roof top. False as for CutMeshUnderRoofs.
bool CutTriangle(const Triangle& triangle, const TMCClassArray<Vertex>& vertices, int32 vertexCount,
                 TMCClassArray<Triangle>& outTriangles, TMCClassArray<Vertex>& outVertices,
                 const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax);

// The segment where the triangles a and b meet: its two ends in `points`, each with its
// location code on a (codesA) and on b (codesB). Answers one of the kTriangles values.
int32 GetTrianglesIntersection(const TVector3d* a, const TVector3d* b, TVector3* points, int32* codesA,
                               int32* codesB);

// The corner code (kCutOnCorner0 + k) of the first corner within 2^-14 of the point, else 1.
int32 IsPointOnVertex(const TVector3d& point, const TVector3d* triangle);

// Whether the point, not below zMin, has a roof triangle straight below it.
bool PosOverGeom(const TVector3& point, const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax);
// Whether the point has a roof triangle straight above it.
bool PosUnderGeom(const TVector3& point, const TMCArray<TriangleVertices>& roofTriangles);

// Triangulates the source triangle (corners: its three vertices; triangle: their indices)
// with the polyline's points, forced along its segments, and appends the pieces whose
// centroids are not over a roof. False, appending nothing, when the first edge has no
// length; false also when a point or a segment could not be placed, the pieces then
// covering the triangle all the same.
bool Triangulate(const Vertex* corners, const Triangle& triangle, const CutterPolyLine& polyline, int32 vertexCount,
                 TMCClassArray<Triangle>& outTriangles, TMCClassArray<Vertex>& outVertices, const TVector3& normal,
                 const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax);
