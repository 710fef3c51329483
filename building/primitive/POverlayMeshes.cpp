/*
 * Appends to and empties the flat arrays of overlay meshes. A segment adds one entry to fSegments
 * and one to fColors, so the two stay in step. A point adds one position, one colour and one
 * index, so its three arrays grow together.
 */
#include "building/primitive/POverlayMeshes.h"

uint32 AddOverlayVertex(TSegmentMesh& mesh, const TVector3& position) { return mesh.fVertices.AddElem(position); }

void AddOverlaySegment(TSegmentMesh& mesh, uint32 a, uint32 b, const TMCColorRGBA8& color) {
  mesh.fSegments.AddElem({a, b});
  mesh.fColors.AddElem(color);
}

void AddOverlayPoint(TPointMesh& mesh, const TVector3& position, const TMCColorRGBA8& color) {
  const uint32 index = mesh.fVertices.AddElem(position);
  mesh.fColors.AddElem(color);
  mesh.fIndices.AddElem(index);
}

void EmptyOverlay(TSegmentMesh& mesh) {
  mesh.fVertices.SetElemCount(0);
  mesh.fVertexValues.SetElemCount(0);
  mesh.fColors.SetElemCount(0);
  mesh.fSegments.SetElemCount(0);
}

void EmptyOverlay(TPointMesh& mesh) {
  mesh.fVertices.SetElemCount(0);
  mesh.fColors.SetElemCount(0);
  mesh.fIndices.SetElemCount(0);
  mesh.fPointValues.SetElemCount(0);
}
