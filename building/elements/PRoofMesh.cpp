// The roof's mesh: for every sloped edge of the zone its outside eave bands, slope quad and
// outside ridge bands, and, once the roof has any profile point, the matching underside;
// gable edges get caps instead; the spine polygon is closed by a flat top.

#include <cmath>

#include "building/elements/PMeshCleanup.h"
#include "building/elements/PRoof.h"
#include "building/kernels/PTessellator.h"
#include "host/Intersection3D.h"
#include "building/primitive/PBuildingPrimData.h"

namespace {

const TVector3 kUp(0, 0, 1);

// A zero vector comes back unchanged instead of being divided by its length, so two coinciding
// points give a zero direction and not NaNs.
TVector3 Unit(const TVector3& v) {
  const float length = v.GetLength();
  return length > 0 ? v / length : v;
}

}  // namespace

// Builds the mesh on demand and sets the valid flag only once BuildMesh has returned. An exception
// empties the arrays and travels on to the caller with the flag still clear. A zone with too few
// sections counts as success: its empty mesh is marked valid and is not rebuilt on each call.
void Roof::ValidateTessellation() {
  if (HasFlag(kRoofMeshValidFlag)) return;
  try {
    BuildMesh();
  } catch (...) {
    // Half a mesh is no mesh: the next request builds it again.
    fTriangles.ArrayFree();
    fTriangleDomains.ArrayFree();
    fVertices.ArrayFree();
    fInsideCount = 0;
    fEaves.ArrayFree();
    fSpines.ArrayFree();
    throw;
  }
  SetFlag(kRoofMeshValidFlag);
}

// Turns model lengths into texture coordinates. In mode 1 the running offset is added first, so
// the result depends on how far BuildMesh has advanced it: with a texture length of 2 and an
// offset of 3, a = 1 gives 2 in mode 1 and 0.5 otherwise.
TVector2 Roof::MakeUV(float a, float b) const {
  const float length = fData ? fData->GetUVLength() : kDefaultUVLength;
  if (fData && fData->fUVMode == 1) return TVector2((a + fUVOffset.x) / length, (b + fUVOffset.y) / length);
  return TVector2(a / length, b / length);
}

uint32 Roof::AddVertex(const TVector3& position, const TVector3& normal, const TVector2& uv) {
  return fVertices.AddElem(Vertex(position, normal, uv));
}

// Takes the direction from the eave p0-p1, or from the spine q0-q1 when the eave has shrunk to a
// point. The inward vector is that direction turned a quarter in plan, to the side fSide picks:
// (1, 0, 0) gives (0, 1, 0) for +1 and (0, -1, 0) for -1. When both edges have no length, both
// vectors are zero.
float Roof::GetVerticalBase(const TVector3& p0, const TVector3& p1, TVector3& direction, TVector3& inward,
                            const TVector3& q0, const TVector3& q1) const {
  float length = (p1 - p0).GetLength();
  direction = Unit(p1 - p0);
  if (length < kRealEpsilon) {
    length = (q1 - q0).GetLength();
    direction = Unit(q1 - q0);
  }
  inward = TVector3(-direction.y * fSide, direction.x * fSide, 0);
  return length;
}

Roof::EdgeFrame Roof::GetEdgeFrame(uint32 a, uint32 b) const {
  EdgeFrame frame;
  frame.fLength = GetVerticalBase(fEaves[a], fEaves[b], frame.fDirection, frame.fInward, fSpines[a], fSpines[b]);
  const TVector3d w(frame.fInward);
  // An edge is a gable when neither spine end lies more than kRealEpsilon inward of its eave
  // point; one end further in is enough to make it a slope. An edge without any length has a zero
  // inward vector and so counts as a gable too. The positions are widened to double before
  // subtracting, so the small difference is not rounded in float.
  frame.fGable = DotProduct(TVector3d(fSpines[a]) - TVector3d(fEaves[a]), w) <= kRealEpsilon &&
                 DotProduct(TVector3d(fSpines[b]) - TVector3d(fEaves[b]), w) <= kRealEpsilon;
  return frame;
}

// Gives the normals of the planes that cut the sweeps at corner j, between the edges i-j and j-k.
// Reads fEaves and fSpines, so it works only while BuildMesh holds them.
Roof::MitrePlanes Roof::GetMitrePlanes(uint32 i, uint32 j, uint32 k, bool incomingGable, bool outgoingGable) const {
  const auto longEnough = [](const TVector3& v) { return !(v.GetSquaredLength() < kRealEpsilon); };
  // A spine edge that has collapsed to a point gives no direction, so the eave edge below it
  // stands in.
  TVector3 f1 = fSpines[i] - fSpines[j];
  if (!longEnough(f1)) f1 = fEaves[i] - fEaves[j];
  TVector3 f2 = fSpines[k] - fSpines[j];
  if (!longEnough(f2)) f2 = fEaves[k] - fEaves[j];
  const TVector3 eaveIn = fEaves[i] - fEaves[j];
  const TVector3 eaveOut = fEaves[k] - fEaves[j];
  MitrePlanes planes;
  if (outgoingGable && !incomingGable) {
    // Square to the incoming slope, pointing back along it.
    planes.fEave = Unit(longEnough(eaveIn) ? eaveIn : f1);
    planes.fRidge = Unit(f1);
  } else if (incomingGable && !outgoingGable) {
    // Square to the outgoing slope, pointing forward along it.
    planes.fEave = Unit(longEnough(eaveOut) ? eaveOut : f2);
    planes.fRidge = Unit(f2);
  } else {
    // With two slopes, or two gables, the cut plane contains the direction from BissectDir2 and
    // the vertical. Its normal is therefore horizontal, and both neighbours can end on the same
    // plane.
    const TVector3 a1 = longEnough(eaveIn) ? Unit(eaveIn) : f1;
    const TVector3 a2 = longEnough(eaveOut) ? Unit(eaveOut) : f2;
    planes.fEave = Unit(CrossProduct(BissectDir2(a1, a2), kUp));
    planes.fRidge = Unit(CrossProduct(BissectDir2(f1, f2), kUp));
  }
  return planes;
}

// The corners come in two rows, a-b and c-d, with c opposite a and d opposite b; they do not run
// round the outline. For a (0,0), b (1,0), c (0,1), d (1,1) the triangles abd and adc are both
// counter-clockwise. Swapping the rows reverses the winding. The quad gets four vertices of its
// own, so its normal and texture never blend with a neighbour's, and it adds exactly two
// triangles, which callers count on when they add domains.
void Roof::BuildRectangle(const TVector3& a, const TVector3& b, const TVector3& c, const TVector3& d,
                          const TVector3& normal, const TVector2& uvA, const TVector2& uvB, const TVector2& uvC,
                          const TVector2& uvD, TMCClassArray<Triangle>& triangles) {
  const int32 k = static_cast<int32>(fVertices.GetElemCount());
  AddVertex(a, normal, uvA);
  AddVertex(b, normal, uvB);
  AddVertex(c, normal, uvC);
  AddVertex(d, normal, uvD);
  triangles.AddElem(Triangle(k, k + 1, k + 3));
  triangles.AddElem(Triangle(k, k + 3, k + 2));
}

// Sweeps one band from the last row to the row through the given profile point. The new row is the
// line through that point along the edge, cut by the two corner planes, so its ends move with the
// mitre.
void Roof::BuildNextRectangle(const TVector2& profilePoint, const TVector3& across, const TVector3& direction,
                              const TVector3& startPlaneNormal, const TVector3& endPlaneNormal,
                              const TVector3& startPoint, const TVector3& endPoint, Sweep& sweep,
                              TMCClassArray<Triangle>& triangles, bool flip) {
  const TVector3 P = startPoint + across * profilePoint.x + kUp * profilePoint.y;
  // Preloaded with the last row's ends, so both hold a defined position even if an intersection
  // writes nothing.
  TVector3 E = sweep.fLastStart;
  TVector3 F = sweep.fLastEnd;
  IntersectLinePlane2(P, direction, startPlaneNormal, startPoint, E);
  IntersectLinePlane2(P, direction, endPlaneNormal, endPoint, F);
  // The last row runs along direction, so measuring from either of its ends gives the same normal.
  // The product is zero when the new row falls on the last one.
  TVector3 n = CrossProduct(direction, E - sweep.fLastEnd);
  const float length = n.GetLength();
  // A point equal to the one before sweeps no band; the next one goes on from here.
  if (length > 0) {
    n /= length;
    // The texture's v grows by the distance along the start corner's cut. On a square cut, a first
    // profile point (3, 4) gives h = 5, and a next point (3, 10) adds 6 and brings v to 11.
    const float h = (sweep.fLastStart - E).GetLength();
    const float uE = DotProduct(E - startPoint, direction);
    const float uF = DotProduct(F - startPoint, direction);
    const TVector2 uvLastStart = MakeUV(sweep.fUStart, sweep.fV);
    const TVector2 uvLastEnd = MakeUV(sweep.fUEnd, sweep.fV);
    const TVector2 uvE = MakeUV(uE, sweep.fV + h);
    const TVector2 uvF = MakeUV(uF, sweep.fV + h);
    // Flipping swaps the rows and negates the normal together; doing only one would leave the
    // winding and the normal facing opposite ways.
    if (flip)
      BuildRectangle(E, F, sweep.fLastStart, sweep.fLastEnd, -n, uvE, uvF, uvLastStart, uvLastEnd, triangles);
    else
      BuildRectangle(sweep.fLastStart, sweep.fLastEnd, E, F, n, uvLastStart, uvLastEnd, uvE, uvF, triangles);
    sweep.fV += h;
    sweep.fUStart = uE;
    sweep.fUEnd = uF;
  }
  sweep.fLastStart = E;
  sweep.fLastEnd = F;
}

// Lays the texture flat on a quad: u runs along a-b from a, and v grows from the given start with
// the distance from that line. For a (0,0,0), b (10,0,0) and c (2,3,4), c gets u = 2 and v + 5. If
// a-b has no length the direction comes from c-d, and failing that from the x axis.
void Roof::GetRectangleUV(const TVector3& a, const TVector3& b, const TVector3& c, const TVector3& d, float v,
                          TVector2& uvA, TVector2& uvB, TVector2& uvC, TVector2& uvD) const {
  TVector3 t = Unit(b - a);
  const float l = (b - a).GetLength();
  if (l < kRealEpsilon) t = (d - c).GetLength() >= kRealEpsilon ? Unit(d - c) : TVector3(1, 0, 0);
  const auto place = [&](const TVector3& p) {
    const TVector3 offset = p - a;
    const float u = DotProduct(offset, t);
    return MakeUV(u, v + (offset - t * u).GetLength());
  };
  uvA = MakeUV(0, v);
  uvB = MakeUV(l, v);
  uvC = place(c);
  uvD = place(d);
}

// Sweeps one profile list along an edge, starting on the edge itself, and leaves in `sweep` the
// last row reached. The slope quad is attached to that row; with an empty list it is the bare
// edge.
void Roof::SweepProfile(EProfileList list, const TVector3& across, const TVector3& direction, const MitrePlanes& start,
                        const MitrePlanes& end, const TVector3& startPoint, const TVector3& endPoint, float length,
                        bool ridge, bool flip, int32 domain, TMCClassArray<Triangle>& triangles,
                        TMCArray<int32>& domains, Sweep& sweep) {
  sweep.fLastStart = startPoint;
  sweep.fLastEnd = endPoint;
  sweep.fV = 0;
  sweep.fUStart = 0;
  sweep.fUEnd = length;
  const TVector3& startNormal = ridge ? start.fRidge : start.fEave;
  const TVector3& endNormal = ridge ? end.fRidge : end.fEave;
  for (const ProfilePoint* point : fProfile->GetList(list)) {
    const uint32 before = triangles.GetElemCount();
    BuildNextRectangle(point->GetPosition(), across, direction, startNormal, endNormal, startPoint, endPoint, sweep,
                       triangles, flip);
    // A point adds two triangles or none, so the domains are filled by the actual growth to keep
    // both arrays in step.
    for (uint32 i = before; i < triangles.GetElemCount(); ++i) domains.AddElem(domain);
  }
}

void Roof::BuildMesh() {
  fTriangles.SetElemCount(0);
  fTriangleDomains.SetElemCount(0);
  fVertices.SetElemCount(0);
  fUVOffset.x = 0;
  fInsideCount = 0;
  TMCClassArray<ZoneSection>& sections = fZone.GetSections();
  const uint32 n = sections.GetElemCount();
  // A ring of fewer than three sections encloses nothing.
  if (n < 3) return;
  fEaves.SetElemCount(n);
  fSpines.SetElemCount(n);
  for (uint32 i = 0; i < n; ++i) {
    // The helpers read these copies by section index, so they must be filled before the first
    // GetEdgeFrame and kept until the flat top is built.
    fEaves[i] = sections[i].fBottom->Get3DPos();
    fSpines[i] = sections[i].fTop->Get3DPos();
  }
  fSide = HasFlag(kRoofSpineRightFlag) ? -1.0f : 1.0f;
  const bool slopes = !HasFlag(kRoofNoSlopeFlag);
  const bool underside = !fProfile->IsEmpty();
  // Outside triangles are collected apart, because fTriangles must hold the underside first. Gable
  // caps go straight into fTriangles, so they fall within fInsideCount although they carry the
  // outside bottom domain.
  TMCClassArray<Triangle> outside;
  TMCArray<int32> outsideDomains;

  // The loop starts with the edge from section n-2, so the edge before it and the planes at its
  // first corner are needed beforehand. With n = 4 the edges start at sections 2, 3, 0 and 1.
  EdgeFrame previous = GetEdgeFrame(n - 3, n - 2);
  EdgeFrame current = GetEdgeFrame(n - 2, n - 1);
  MitrePlanes start = GetMitrePlanes(n - 3, n - 2, n - 1, previous.fGable, current.fGable);
  for (uint32 k = 0; k < n; ++k) {
    const uint32 a = (n - 2 + k) % n;
    const uint32 b = (a + 1) % n;
    const uint32 c = (b + 1) % n;
    const EdgeFrame next = GetEdgeFrame(b, c);
    const MitrePlanes end = GetMitrePlanes(a, b, c, current.fGable, next.fGable);
    // The gable mark is stored on the section where the edge ends, not where it starts.
    sections[b].fGable = current.fGable ? 1 : 0;
    if (current.fGable) {
      BuildGableCaps(a, b, !previous.fGable, !next.fGable, start, end);
    } else {
      const TVector3& Pa = fEaves[a];
      const TVector3& Pb = fEaves[b];
      const TVector3& Qa = fSpines[a];
      const TVector3& Qb = fSpines[b];
      const TVector3 ridge = Qb - Qa;
      // Where the slope rises to a single point the ridge has no direction, and the eave's is
      // used.
      const TVector3 t = ridge.GetSquaredLength() < kRealEpsilon ? current.fDirection : Unit(ridge);
      const TVector3 ridgeAcross(-t.y * fSide, t.x * fSide, 0);
      const float ridgeLength = ridge.GetLength();
      Sweep eave;
      // The eave and ridge sweeps approach the slope from opposite ends, so they need opposite
      // flip values to face the same way. The underside reverses both.
      SweepProfile(kEaveOutsideProfile, current.fInward, current.fDirection, start, end, Pa, Pb, current.fLength, false,
                   true, fOutsideBottomDomain, outside, outsideDomains, eave);
      Sweep top;
      SweepProfile(kRidgeOutsideProfile, ridgeAcross, t, start, end, Qa, Qb, ridgeLength, true, false,
                   fOutsideTopDomain, outside, outsideDomains, top);
      if (slopes) {
        const TVector3 normal = Unit(CrossProduct(current.fDirection, top.fLastEnd - eave.fLastStart));
        TVector2 uvEs, uvEe, uvRs, uvRe;
        GetRectangleUV(eave.fLastStart, eave.fLastEnd, top.fLastStart, top.fLastEnd, top.fV, uvEs, uvEe, uvRs, uvRe);
        BuildRectangle(top.fLastStart, top.fLastEnd, eave.fLastStart, eave.fLastEnd, -normal, uvRs, uvRe, uvEs, uvEe,
                       outside);
        outsideDomains.AddElem(fOutsideMiddleDomain);
        outsideDomains.AddElem(fOutsideMiddleDomain);
      }
      if (underside) {
        Sweep innerEave;
        SweepProfile(kEaveInsideProfile, current.fInward, current.fDirection, start, end, Pa, Pb, current.fLength,
                     false, false, fInsideDomain, fTriangles, fTriangleDomains, innerEave);
        Sweep innerTop;
        SweepProfile(kRidgeInsideProfile, ridgeAcross, t, start, end, Qa, Qb, ridgeLength, true, true, fInsideDomain,
                     fTriangles, fTriangleDomains, innerTop);
        if (slopes) {
          const TVector3 normal = Unit(CrossProduct(current.fDirection, innerTop.fLastEnd - innerEave.fLastStart));
          TVector2 uvEs, uvEe, uvRs, uvRe;
          GetRectangleUV(innerEave.fLastStart, innerEave.fLastEnd, innerTop.fLastStart, innerTop.fLastEnd, innerTop.fV,
                         uvEs, uvEe, uvRs, uvRe);
          BuildRectangle(innerEave.fLastStart, innerEave.fLastEnd, innerTop.fLastStart, innerTop.fLastEnd, normal, uvEs,
                         uvEe, uvRs, uvRe, fTriangles);
          fTriangleDomains.AddElem(fInsideDomain);
          fTriangleDomains.AddElem(fInsideDomain);
        }
      }
    }
    // The next edge's texture starts where this one's ends.
    fUVOffset.x += current.fLength;
    previous = current;
    current = next;
    // Reusing the end planes as the next start cuts both neighbours with identical planes, so
    // their rows meet at the corner.
    start = end;
  }
  if (slopes) BuildFlatTop(outside, outsideDomains);
  // Taken before the outside triangles are appended: everything below this index is underside or
  // gable cap.
  fInsideCount = static_cast<int32>(fTriangles.GetElemCount());
  for (const Triangle& t : outside) fTriangles.AddElem(t);
  for (const int32 domain : outsideDomains) fTriangleDomains.AddElem(domain);
  uint32 inside = static_cast<uint32>(fInsideCount);
  // Removing triangles below the boundary shifts it, so it is passed in and read back.
  RemoveDegenerateTriangles(fTriangles, fVertices, &fTriangleDomains, &inside);
  fInsideCount = static_cast<int32>(inside);
  fEaves.ArrayFree();
  fSpines.ArrayFree();
}

// Closes the spine polygon, tessellated in plan, at the height of the first spine point. If the
// tessellator fails, the roof simply gets no top and the rest of the mesh stands.
void Roof::BuildFlatTop(TMCClassArray<Triangle>& triangles, TMCArray<int32>& domains) {
  const uint32 n = fSpines.GetElemCount();
  TMCClassArray<TVector3> points(n);
  for (uint32 i = 0; i < n; ++i) points[i] = TVector3(fSpines[i].x, fSpines[i].y, 0);
  TMCClassArray<Triangle> top;
  if (!TesselatePolygon(points, top)) return;
  // Points the tessellator adds where the spine crosses itself lie on the top as well.
  const float z = fSpines[0].z;
  // The tessellator's indices count from the first point, so they are shifted past the vertices
  // already made: with base 40, corner 2 becomes vertex 42.
  const int32 base = static_cast<int32>(fVertices.GetElemCount());
  for (const TVector3& p : points) AddVertex(TVector3(p.x, p.y, z), kUp, MakeUV(p.x, p.y));
  for (const Triangle& t : top) {
    const TVector3& a = points[t.a];
    // For a (0,0), b (0,1), c (1,0) the product's z is -1, so the triangle is stored as a, c, b.
    const bool upward = CrossProduct(points[t.b] - a, points[t.c] - a).z >= 0;
    // Wound counter-clockwise seen from above, as its normal points.
    triangles.AddElem(upward ? Triangle(base + t.a, base + t.b, base + t.c)
                             : Triangle(base + t.a, base + t.c, base + t.b));
    domains.AddElem(fOutsideTopDomain);
  }
}
