#pragma once
// What an element mesh must not hand the host: triangles without an area (the slivers a
// cut or a corner leaves, the slope of a hip roof whose ridge side has no length) and
// vertices that no triangle uses (those a cut leaves behind).

#include "building/elements/PGeometry.h"
#include "building/kernels/Triangle.h"
#include "host/TMCArray.h"

// True when the triangle's height over its longest side is below a millionth of that
// side, or when it has no side at all: too thin to be seen, too thin to be shaded.
bool IsDegenerateTriangle(const TVector3& a, const TVector3& b, const TVector3& c);

// Drops the degenerate triangles and then the vertices no triangle uses, keeping the
// order of what stays. `domains`, when given, holds one entry per triangle. `leading`,
// when given, counts triangles at the head of the list that the element treats apart (a
// room's floor, a roof's inside) and `leadingVertices` the vertices they use, which lie
// at the head of the vertex list; both are brought down by what is dropped among them.
void RemoveDegenerateTriangles(TMCClassArray<Triangle>& triangles, TMCClassArray<Vertex>& vertices,
                               TMCArray<int32>* domains, uint32* leading = nullptr,
                               uint32* leadingVertices = nullptr);
