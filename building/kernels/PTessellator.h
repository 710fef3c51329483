#pragma once
// Outline tessellation with GLU's polygon tessellator.
//
// Robustness rules:
// - GLU errors are recorded (TessInfo::gluError) and make the call report failure; a
//   failed call leaves its output as it found it (no points, no triangles of its own).
// - The triangle filter drops every zero-area triangle, whatever the order of its corners
//   (not only a third corner on the first edge's half-line).
// - The second form answers whether this call added triangles (triangles the array held
//   before do not count).
// - Coordinates that are not finite numbers are refused before GLU sees them (failure).
// - Allocation failure (also inside a GLU callback, where nothing may be thrown) throws the
//   host's TMCException 0x80010002 once GLU has returned; gluNewTess failing does the same.

#include <GL/glu.h>

#include "building/kernels/FlatMesh.h"
#include "building/kernels/FlatPolygon.h"
#include "building/kernels/Triangle.h"
#include "host/TMCArray.h"
#include "host/TVector.h"

// The per-call state that GLU hands to every callback as its polygon data.
struct TessInfo {
  uint32 primitiveKind = 0;  // GL_TRIANGLES, GL_TRIANGLE_STRIP or GL_TRIANGLE_FAN
  TMCArray<int32> indices;   // vertex indices of the current group
  int32 base = 0;            // added to every vertex datum
  TMCArrayBase<TVector3Template<float>>* points = nullptr;  // what the vertex data index
  TMCClassArray<Triangle>* triangles = nullptr;             // accepted triangles
  uint32 gluError = 0;       // the first GLU error reported, 0 for none
  bool outOfMemory = false;  // an allocation failed inside a callback

  // The filter of degenerate triangles: appends (L[i], L[j], L[k]) unless the three points
  // span no area.
  void CheckAndAdd(int32 i, int32 j, int32 k);
};

// Appends every point of the polygon and every point GLU combines to mesh.points, and the
// triangles (mesh indices) to mesh.triangles. True on success; false (mesh unchanged) on a
// GLU error or a coordinate that is not finite.
bool TesselatePolygon(const FlatPolygon& polygon, FlatMesh& mesh);

// Tessellates the outline given by the x and y of `points`; combined points are appended
// to `points`, triangles (indexing `points`) to `triangles`. True when this call added at
// least one triangle; false when it added none or failed (then both arrays are as they
// were).
bool TesselatePolygon(TMCArrayBase<TVector3Template<float>>& points, TMCClassArray<Triangle>& triangles);

// A new GLU tessellator with the five callbacks registered; throws 0x80010002 when GLU
// cannot make one.
GLUtesselator* InitNewTesselator();

// The GLU callbacks (polygon-data forms); they never throw.
void MyTessBegin(GLenum kind, void* info);
void MyTessVertex(void* vertexData, void* info);
void MyTessEnd(void* info);
void MyTessCombine(GLdouble coords[3], void* neighbourData[4], GLfloat weights[4], void** outData, void* info);
void MyTessError(GLenum error, void* info);
