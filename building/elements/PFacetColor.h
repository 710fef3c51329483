#pragma once
// Colours of the facets that elements hand to the modeler's displays.

#include "building/elements/PGeometry.h"
#include "building/primitive/PBuildingPrimData.h"
#include "host/FacetMesh.h"
#include "host/TMCColor.h"
#include "host/TVector.h"

// `color` shaded by a facet's normal for the flat plan display: every byte, alpha
// included, scaled by min(1, 0.8 + 0.05 nx + 0.05 ny + 0.2 nz) and truncated.
TMCColorRGBA8 ShadeFacetColor(const TMCColorRGBA8& color, const TVector3& normal);
// The mesh's colour for a record colour: each byte as a fraction of 255.
TMCColorRGBA ToMeshColor(const TMCColorRGBA8& color);
// One colour a triangle for the first `count` triangles, each shaded by the normal of its
// first corner when `flatShading` is set.
void AddFacetColors(FacetMesh& mesh, const TMCColorRGBA8& color, const TMCClassArray<Triangle>& triangles,
                    uint32 count, const TMCClassArray<Vertex>& vertices, bool flatShading);
// The positions, texture coordinates and normals of the first `count` vertices.
void AddMeshVertices(FacetMesh& mesh, const TMCClassArray<Vertex>& vertices, uint32 count);

// The element kinds that own facets of the modeler's meshes.
enum EFacetOwner : int32 {
  kPointFacets = 0,
  kWallFacets = 1,
  kRoomFacets = 2,
  kRoofFacets = 3,
};

// The display colour of an element's facets, for its first paint and every repaint alike,
// so that repainting an unchanged mesh changes nothing: the selection first, then the
// marks of the kind (0x10 snapped for points, walls and roofs; 0x80000 being drawn for
// walls only, points use that bit for their column), then the base colour, which is the
// active-level colour in a mesh made for the active level alone.
EDisplayColor FacetColor(EFacetOwner owner, uint32 flags, int32 meshFlags);
