/*
 * Fills the arrays of a facet mesh and chooses display colours. The two Add functions append
 * behind what the mesh already holds, so several elements can share one mesh. Colours count by
 * triangle, while positions, texture coordinates and normals count by vertex and grow in step.
 */
#include "building/elements/PFacetColor.h"

#include <algorithm>

#include "building/elements/PRoof.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"

TMCColorRGBA8 ShadeFacetColor(const TMCColorRGBA8& color, const TVector3& normal) {
  // An upward normal (0, 0, 1) gives 1 and keeps the colour; (-1, 0, 0) gives 0.75 and turns 200
  // into 150. Some slanted unit normals reach about 1.01, and without the limit a byte of 255
  // would leave the range of uint8.
  const float s = std::min(1.0f, ((0.8f + 0.05f * normal.x) + 0.05f * normal.y) + 0.2f * normal.z);
  return {static_cast<uint8>(color.red * s), static_cast<uint8>(color.green * s), static_cast<uint8>(color.blue * s),
          static_cast<uint8>(color.alpha * s)};
}

TMCColorRGBA ToMeshColor(const TMCColorRGBA8& color) {
  return {color.red / 255.0f, color.green / 255.0f, color.blue / 255.0f, color.alpha / 255.0f};
}

// `count` must not exceed the triangles given, and with flat shading each first corner must index
// a vertex.
void AddFacetColors(FacetMesh& mesh, const TMCColorRGBA8& color, const TMCClassArray<Triangle>& triangles,
                    uint32 count, const TMCClassArray<Vertex>& vertices, bool flatShading) {
  mesh.fColors.Reserve(mesh.fColors.GetElemCount() + count);
  for (uint32 i = 0; i < count; ++i) {
    const TMCColorRGBA8 shaded = flatShading ? ShadeFacetColor(color, vertices[triangles[i].a].fNormal) : color;
    mesh.fColors.AddElem(ToMeshColor(shaded));
  }
}

void AddMeshVertices(FacetMesh& mesh, const TMCClassArray<Vertex>& vertices, uint32 count) {
  mesh.fVertices.Reserve(mesh.fVertices.GetElemCount() + count);
  mesh.fUV.Reserve(mesh.fUV.GetElemCount() + count);
  mesh.fNormals.Reserve(mesh.fNormals.GetElemCount() + count);
  for (uint32 i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    mesh.fVertices.AddElem(v.fPosition);
    mesh.fUV.AddElem(v.fUV);
    mesh.fNormals.AddElem(v.fNormal);
  }
}

EDisplayColor FacetColor(EFacetOwner owner, uint32 flags, int32 meshFlags) {
  if (flags & kSelectedFlag) return kSelectedColor;
  if (flags & kExtendedSelectionFlag) return kExtendedSelectionColor;
  // The owner decides which flag bits are read, as a bit can mean something else for another kind.
  // The first match wins, so a wall both snapped and being drawn shows as snapped.
  switch (owner) {
    case kWallFacets:
      if (flags & kWallSnappedFlag) return kSnappedColor;
      if (flags & kWallBeingDrawnFlag) return kBeingDrawnColor;
      break;
    case kPointFacets:
      if (flags & kWallSnappedFlag) return kSnappedColor;
      break;
    case kRoofFacets:
      if (flags & kRoofColorFlag) return kSnappedColor;
      break;
    case kRoomFacets:
      break;
  }
  return (meshFlags & kMeshActiveLevelOnly) ? kActiveLevelNormalColor : kNormalColor;
}
