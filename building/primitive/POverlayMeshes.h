#pragma once
// Appending to the modeler's overlay meshes; every index is counted from the length the
// array had before.

#include "host/FacetMesh.h"
#include "host/TMCColor.h"

// Appends a vertex; answers its index.
uint32 AddOverlayVertex(TSegmentMesh& mesh, const TVector3& position);
void AddOverlaySegment(TSegmentMesh& mesh, uint32 a, uint32 b, const TMCColorRGBA8& color);
// Appends a point whose index entry is its own index among the positions.
void AddOverlayPoint(TPointMesh& mesh, const TVector3& position, const TMCColorRGBA8& color);
// Empties every array of the mesh, keeping its room.
void EmptyOverlay(TSegmentMesh& mesh);
void EmptyOverlay(TPointMesh& mesh);
