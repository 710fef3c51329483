#pragma once
// The host's renderable meshes.

#include <algorithm>
#include <cstring>

#include "TMCArray.h"
#include "TMCColor.h"
#include "TMCCountedPtr.h"
#include "TMCObject.h"
#include "TVector.h"

struct TIndex3 {
  uint32 a = 0, b = 0, c = 0;
  constexpr bool operator==(const TIndex3& o) const { return a == o.a && b == o.b && c == o.c; }
};

struct TIndex2 {
  uint32 a = 0, b = 0;
  constexpr bool operator==(const TIndex2& o) const { return a == o.a && b == o.b; }
};

// Counted triangle mesh: three vertex indices and one shading domain per triangle, one
// position, normal and texture coordinate per vertex, and optionally one colour per
// triangle.
class FacetMesh : public TMCCountedObject {
 public:
  static TMCCountedPtr<FacetMesh> Create() { return MakeCounted<FacetMesh>(__FILE__, __LINE__); }

  TMCArray<TIndex3> fFacets;
  TMCArray<uint32> fDomains;
  TMCArray<TVector3> fVertices;
  TMCArray<TVector3> fNormals;
  TMCArray<TVector2> fUV;
  TMCArray<TMCColorRGBA> fColors;

  uint32 GetVertexCount() const { return fVertices.GetElemCount(); }
  uint32 GetFacetCount() const { return fFacets.GetElemCount(); }
  void Clear() {
    fFacets.ArrayFree();
    fDomains.ArrayFree();
    fVertices.ArrayFree();
    fNormals.ArrayFree();
    fUV.ArrayFree();
    fColors.ArrayFree();
  }

  // Room for this many more vertices and facets (and a colour per facet), so that a
  // series of appends copies each array once.
  void Reserve(uint32 vertices, uint32 facets, bool colors) {
    const uint32 v = GetVertexCount() + vertices;
    const uint32 f = GetFacetCount() + facets;
    fVertices.Reserve(v);
    fNormals.Reserve(v);
    fUV.Reserve(v);
    fFacets.Reserve(f);
    fDomains.Reserve(f);
    if (colors) fColors.Reserve(f);
  }

  // Appends `other`; its indices are shifted by this mesh's previous vertex count.
  // Colours are kept only while both meshes carry one per triangle.
  void Append(const FacetMesh& other) {
    // Counts are taken first and elements read by index, so `other` may be this mesh.
    const uint32 shift = GetVertexCount();
    const uint32 facets = other.fFacets.GetElemCount();
    const bool keepColors = fColors.GetElemCount() == fFacets.GetElemCount() &&
                            other.fColors.GetElemCount() == facets;
    AppendAll(fDomains, other.fDomains);
    AppendAll(fVertices, other.fVertices);
    AppendAll(fNormals, other.fNormals);
    AppendAll(fUV, other.fUV);
    if (keepColors) {
      AppendAll(fColors, other.fColors);
    } else {
      fColors.ArrayFree();
    }
    const uint32 first = fFacets.GetElemCount();
    Grow(fFacets, first + facets);
    fFacets.SetElemCount(first + facets);
    for (uint32 i = 0; i < facets; ++i) {
      const TIndex3 f = other.fFacets[i];
      fFacets[first + i] = {f.a + shift, f.b + shift, f.c + shift};
    }
  }

 private:
  // Appends without a reservation still grow geometrically.
  template <class T>
  static void Grow(TMCArray<T>& array, std::size_t needed) {
    if (needed > array.GetCapacity()) array.Reserve(std::max(needed, array.GetCapacity() + array.GetCapacity() / 2));
  }
  template <class T>
  static void AppendAll(TMCArray<T>& to, const TMCArray<T>& from) {
    const uint32 count = from.GetElemCount();
    if (count == 0) return;
    const uint32 first = to.GetElemCount();
    Grow(to, first + count);
    to.SetElemCount(first + count);
    // memmove: `from` may be `to`, whose storage the growth may have moved.
    std::memmove(to.Pointer() + first, from.Pointer(), count * sizeof(T));
  }
};

// Line segments with one colour per segment, for overlays; the per-vertex values are the
// host's and pass through untouched.
struct TSegmentMesh {
  TMCArray<TVector3> fVertices;
  TMCArray<uint32> fVertexValues;
  TMCArray<TMCColorRGBA8> fColors;
  TMCArray<TIndex2> fSegments;
  void Clear() {
    fVertices.ArrayFree();
    fVertexValues.ArrayFree();
    fColors.ArrayFree();
    fSegments.ArrayFree();
  }
};

// Points with one colour each, for overlays: each point's index among the positions, and
// one host value a point (how the host draws it; empty for the plain level points).
struct TPointMesh {
  TMCArray<TVector3> fVertices;
  TMCArray<TMCColorRGBA8> fColors;
  TMCArray<uint32> fIndices;
  TMCArray<uint32> fPointValues;
  void Clear() {
    fVertices.ArrayFree();
    fColors.ArrayFree();
    fIndices.ArrayFree();
    fPointValues.ArrayFree();
  }
};

// Path of scene-tree element ids from the scene root down to one element.
struct TTreeIdPath {
  TMCArray<uint32> fIds;
  bool IsEmpty() const { return fIds.IsEmpty(); }
  bool operator==(const TTreeIdPath& o) const {
    if (fIds.GetElemCount() != o.fIds.GetElemCount()) return false;
    for (uint32 i = 0; i < fIds.GetElemCount(); ++i)
      if (fIds[i] != o.fIds[i]) return false;
    return true;
  }
};
