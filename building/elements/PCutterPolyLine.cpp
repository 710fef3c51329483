/*
 * Gathers the intersection segments of a cut and later joins them where their ends meet. Each
 * segment first gets two vertices of its own; welding then redirects segments by index. Merged
 * vertices and collapsed segments are marked invalid but stay in their arrays, so indices handed
 * out earlier keep their meaning.
 */
#include "building/elements/PCutterPolyLine.h"

namespace {

// Sets at most one of the three outputs and leaves the others at their defaults. Code 6 gives edge
// 6 - 5 = 1; codes 0 and 1 set nothing.
void Locate(int32 code, bool& inside, int8& edge, int8& corner) {
  if (code >= kCutOnCorner0 && code < kCutOnEdge0)
    corner = static_cast<int8>(code - kCutOnCorner0);
  else if (code >= kCutOnEdge0 && code < kCutInside)
    edge = static_cast<int8>(code - kCutOnEdge0);
  else if (code == kCutInside)
    inside = true;
}

}  // namespace

int32 CutterPolyLine::AddIntersections(int32 roofIndex, const TVector3* points, const int32* codesA,
                                       const int32* codesB) {
  CutterSegment segment;
  for (int k = 0; k < 2; ++k) {
    CutterVertex vertex;
    vertex.fPosition = points[k];
    vertex.fRoofTriangle = roofIndex;
    Locate(codesA[k], vertex.fInside, vertex.fEdge, vertex.fCorner);
    Locate(codesB[k], vertex.fInsideRoof, vertex.fRoofEdge, vertex.fRoofCorner);
    const int32 index = static_cast<int32>(fVertices.AddElem(vertex));
    (k == 0 ? segment.fFirst : segment.fSecond) = index;
  }
  return static_cast<int32>(fSegments.AddElem(segment));
}

void CutterPolyLine::WeldSegments() {
  const uint32 n = fVertices.GetElemCount();
  // Maps each vertex to its replacement. A vertex merges only into an earlier one that is itself
  // never merged later, so a single lookup is enough.
  TMCArray<int32> map(n);
  for (uint32 i = 0; i < n; ++i) map[i] = static_cast<int32>(i);
  for (uint32 i = 0; i < n; ++i) {
    if (!fVertices[i].fValid) continue;
    for (uint32 k = i + 1; k < n; ++k) {
      CutterVertex& merged = fVertices[k];
      // Distances are measured from the kept vertex, which does not move: of x = 0, 0.0008 and
      // 0.0016, the third stays separate.
      if (!merged.fValid || !merged.fPosition.IsEqual(fVertices[i].fPosition, kCutterWeldTolerance)) continue;
      CutterVertex& kept = fVertices[i];
      // A corner says more than an edge, and either more than a point inside.
      if (merged.fCorner >= 0)
        kept.fCorner = merged.fCorner;
      else if (merged.fEdge >= 0 && kept.fCorner < 0)
        kept.fEdge = merged.fEdge;
      map[k] = static_cast<int32>(i);
      merged.fValid = false;
      merged.fInside = false;
      merged.fInsideRoof = false;
      merged.fEdge = merged.fRoofEdge = merged.fCorner = merged.fRoofCorner = -1;
    }
  }
  for (CutterSegment& segment : fSegments) {
    if (!segment.fValid) continue;
    segment.fFirst = map[static_cast<uint32>(segment.fFirst)];
    segment.fSecond = map[static_cast<uint32>(segment.fSecond)];
    if (segment.fFirst == segment.fSecond) segment.fValid = false;
  }
}
