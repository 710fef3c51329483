/*
 * An outline becomes a ring of roof sections here, each pairing an eave point with a spine point.
 * SetArea drives the build in a fixed order: it cleans the outline, adds sections at its corners
 * or at those of its bounding box, finds a central spine, pushes the eaves outwards, records on
 * which side the spine lies, and finally moves the spine for the roof type. The later steps read
 * positions the earlier ones wrote, so their order matters. Sections are addressed modulo their
 * count, the last one being followed by the first.
 */
#include "building/elements/PRoofZone.h"

#include <algorithm>
#include <cmath>

#include "building/elements/PRoof.h"
#include "building/kernels/FlatMesh.h"
#include "building/kernels/FlatPolygon.h"
#include "building/kernels/PTessellator.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PPoint.h"

namespace {

TVector2 UnitOrZero2(const TVector2& v) {
  const float length = v.GetLength();
  return length > 0 ? v / length : v;
}

// Where the line through `a` along `u` meets the line through `b` along `v`; false when
// they are parallel.
bool IntersectLines(const TVector2& a, const TVector2& u, const TVector2& b, const TVector2& v, TVector2& meeting) {
  const float denominator = CrossProduct(u, v);
  if (denominator == 0) return false;
  // For a = (0, 0), u = (1, 1), b = (3, 1), v = (-1, 0) the factor is 1 / 1 and the lines meet at
  // (1, 1). On the parallel return above, the meeting point is left untouched, which callers may
  // use as a default.
  meeting = a + u * (CrossProduct(b - a, v) / denominator);
  return true;
}

// The two line points must differ, since the squared length between them is the divisor.
float SquaredDistanceToLine(const TVector2& p, const TVector2& from, const TVector2& to) {
  const TVector2 d = to - from;
  const float cross = CrossProduct(d, p - from);
  return cross * cross / d.GetSquaredLength();
}

// A point that certainly lies in the zone: the centre of its largest triangle, or, for a
// zone without area, the mean of its corners.
TVector2 InsidePoint(const FlatMesh& mesh, const TMCClassArray<TVector2>& corners) {
  float largest = 0;
  TVector2 inside;
  for (const Triangle& t : mesh.triangles) {
    const TVector2& a = mesh.points[t.a];
    const TVector2& b = mesh.points[t.b];
    const TVector2& c = mesh.points[t.c];
    // This is twice the triangle's area, which serves equally well for finding the largest.
    const float area = std::fabs(CrossProduct(b - a, c - a));
    if (area > largest) {
      largest = area;
      inside = (a + b + c) / 3.0f;
    }
  }
  if (largest > 0) return inside;
  for (const TVector2& p : corners) inside += p;
  return corners.IsEmpty() ? inside : inside / static_cast<float>(corners.GetElemCount());
}

}  // namespace

// Both points start at the same position; the spine point gets its own place once the ring is
// complete.
void RoofZone::AddSection(BuildingPrimData* data, const TVector2& position, Roof* roof) {
  ZoneSection section;
  RoofPoint::CreateRoofPoint(&section.fBottom, data, position, roof, false);
  RoofPoint::CreateRoofPoint(&section.fTop, data, position, roof, true);
  fSections.AddElem(section);
}

void RoofZone::SetArea(const TMCCountedPtrArray<VPoint>& outline, Roof* roof, ERoofType type) {
  Clear();
  // A point repeated right after itself would hide the corner it repeats from the
  // corner test.
  TMCClassArray<TVector2> points;
  for (const VPoint* point : outline) {
    if (!point) continue;
    const TVector2& p = point->GetPosition();
    if (points.IsEmpty() || (p - points.LastElem()).GetSquaredLength() > kRealEpsilon * kRealEpsilon) points.AddElem(p);
  }
  // The outline is a closed ring, so points at its end that repeat the first one are dropped as
  // well.
  while (points.GetElemCount() > 1 && (points[0] - points.LastElem()).GetSquaredLength() <= kRealEpsilon * kRealEpsilon)
    points.RemoveElem(points.GetElemCount() - 1);
  const uint32 n = points.GetElemCount();
  // An outline with fewer than three distinct points leaves the zone empty.
  if (n < 3) return;
  TBBox2D box;
  for (const TVector2& p : points) box.AddPoint(p);
  BuildingPrimData* data = roof ? roof->GetData() : nullptr;

  // The box corners go in as (min, min), (min, max), (max, max), (max, min). AdjustSpinePoints
  // relies on this order, taking section 0 for the minimum corner and section 2 for the maximum.
  if (type >= kBoxHipRoof && type <= kShedMaxXRoof) {
    AddSection(data, box.fMin, roof);
    AddSection(data, TVector2(box.fMin.x, box.fMax.y), roof);
    AddSection(data, box.fMax, roof);
    AddSection(data, TVector2(box.fMax.x, box.fMin.y), roof);
  } else if (type == kHipRoof || type == kRidgedHipRoof || type == kRimRoof) {
    // Corners are visited from point 1 round to point 0, so with four points the sections follow
    // the order 1, 2, 3, 0.
    for (uint32 i = 1; i <= n; ++i) {
      const TVector2& cur = points[i % n];
      const TVector2& prev = points[i - 1];
      const TVector2& next = points[(i + 1) % n];
      const float turn = (next.y - cur.y) * (prev.x - cur.x) - (next.x - cur.x) * (prev.y - cur.y);
      // The turn is zero for a point on a straight run: (2, 0) between (0, 0) and (4, 0) gives 0
      // and gets no section.
      if (std::fabs(turn) > kRealEpsilon) AddSection(data, cur, roof);
    }
  }
  BuildCentralSpine();
  // A rim roof stops here, so its eaves stay on the outline instead of being pushed outwards.
  if (type == kRimRoof) {
    DetermineZoneOrientation(roof);
    if (roof) {
      roof->SetTopProfile(kRimProfile);
      roof->SetBotProfile(kRimProfile);
    }
    return;
  }
  AdjustZonePoints(box, data);
  // The side must be read before the spine is moved for the type: gable and shed roofs put spine
  // points on eave edges, where the side test yields 0 and tells nothing.
  DetermineZoneOrientation(roof);
  AdjustSpinePoints(type);
}

// Finds the edge that shrinks to a point first when the eaves move inwards, starts the spine there
// and carries it round the ring. For eaves (0, 0), (0, 2), (4, 2), (4, 0) the edge from section 2
// to section 3 wins with its corner bisectors meeting at (3, 1); sections 2 and 3 get (3, 1),
// sections 0 and 1 get (1, 1), and the ridge runs between the two.
void RoofZone::BuildCentralSpine() {
  const uint32 n = fSections.GetElemCount();
  if (n < 3) return;
  TMCClassArray<TVector2> eaves(n);
  for (uint32 i = 0; i < n; ++i) eaves[i] = fSections[i].fBottom->GetPosition();
  FlatPolygon polygon;
  polygon.points = eaves;
  FlatMesh mesh;
  TesselatePolygon(polygon, mesh);

  float best = 1e20f;
  uint32 bestIndex = 0;
  TVector2 bestPoint;
  bool found = false;
  for (uint32 k = 0; k < n; ++k) {
    const uint32 m = (n - 2 + k) % n;
    const uint32 c = (m + 1) % n;
    const TVector2& M = eaves[m];
    const TVector2& C = eaves[c];
    const TVector2 u = BissectDir2D(M, eaves[(m + n - 1) % n], C);
    const TVector2 w = BissectDir2D(C, M, eaves[(c + 1) % n]);
    const float cross = u.x * w.y - u.y * w.x;
    if (cross == 0) continue;
    const TVector2 d = C - M;
    // S is where the bisectors at the two ends of the edge meet, solved from M + u * a = C + w *
    // b.
    const TVector2 S = M + u * ((d.x * w.y - d.y * w.x) / cross);
    const float lever = (M.y - S.y) * d.x - (M.x - S.x) * d.y;
    // The squared distance from S to the edge's line: the smaller it is, the sooner the edge
    // collapses. S must also lie inside the eaves, since bisectors can meet outside them.
    const float e = lever * lever / (d.x * d.x + d.y * d.y);
    if (e < best && PointIsInTriangleArray(S, mesh.triangles, mesh.points)) {
      best = e;
      bestPoint = S;
      bestIndex = m;
      found = true;
    }
  }
  // No edge collapses inside the zone: the spine still has to start in it.
  if (!found) bestPoint = InsidePoint(mesh, eaves);

  fSections[bestIndex].fTop->SetPosition(bestPoint);
  TVector2 previous = bestPoint;
  for (uint32 k = 1; k < n; ++k) {
    const uint32 c = (bestIndex + k) % n;
    const uint32 p = (c + n - 1) % n;
    const TVector2 bisector = BissectDir2D(eaves[c], eaves[p], eaves[(c + 1) % n]);
    TVector2 spine = previous;
    // The next spine point lies on its own corner's bisector, on a line through the previous spine
    // point parallel to the eave edge between them. If the two are parallel, it stays on the
    // previous spine point.
    IntersectLines(eaves[c], bisector, previous, eaves[p] - eaves[c], spine);
    fSections[c].fTop->SetPosition(spine);
    previous = spine;
  }
}

void RoofZone::AdjustZonePoints(const TBBox2D& outlineBox, BuildingPrimData* data) {
  const TVector2 size = outlineBox.GetSize();
  // The shorter side sets the scale. With s = 4 and t = 0.25 the factor is 4.5 / 4 = 1.125, so on
  // a box hip an eave edge 2 away from the ridge line moves to 2.25, a wall thickness further out.
  const float s = std::min(size.x, size.y);
  // A box without extent has no overhang to scale to.
  if (!(s > kRealEpsilon)) return;
  const float t = data ? data->fDefaultWallThickness : 0.0f;
  const float k = (t + s + t) / s;
  if (!std::isfinite(k)) return;
  for (const ZoneSection& section : fSections) {
    const TVector2 spine = section.fTop->GetPosition();
    section.fBottom->SetPosition(spine + (section.fBottom->GetPosition() - spine) * k);
  }
}

void RoofZone::DetermineZoneOrientation(Roof* roof) const {
  const uint32 n = fSections.GetElemCount();
  if (n == 0 || !roof) return;
  uint32 left = 0;
  uint32 right = 0;
  for (uint32 i = 0; i < n; ++i) {
    const ZoneSection& previous = fSections[(i + n - 1) % n];
    const TVector2 A = previous.fBottom->GetPosition();
    const TVector2 B = fSections[i].fBottom->GetPosition();
    const TVector2 C = previous.fTop->GetPosition();
    // The sign tells on which side of the eave edge from A to B the spine point C lies: positive
    // for left, negative for right. A = (0, 0), B = (0, 2), C = (1, 1) gives -2, so right.
    const float f = (B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y);
    if (f >= 0)
      ++left;
    else
      ++right;
  }
  // The majority of edges decides, and a tie sets the flag.
  if (right < left)
    roof->ClearFlag(kRoofSpineRightFlag);
  else
    roof->SetFlag(kRoofSpineRightFlag);
}

void RoofZone::AdjustSpinePoints(ERoofType type) {
  const uint32 n = fSections.GetElemCount();
  if (type == kRidgedHipRoof) {
    if (n >= 5) PullRunsTogether();
    return;
  }
  if (type < kGableXRoof || type > kShedMaxXRoof || n != 4) return;
  // These are the eave corners after the overhang was added, so gable ends and shed tops line up
  // with the final eaves.
  const TVector2 Z0 = fSections[0].fBottom->GetPosition();
  const TVector2 Z2 = fSections[2].fBottom->GetPosition();
  TVector2 S[4];
  switch (type) {
    // With Z0 = (0, 0) and Z2 = (8, 4) the ridge runs from (0, 2) to (8, 2). Its ends lie on the
    // two eave edges that run along y, which puts the gables there.
    case kGableXRoof: {
      const float m = (Z0.y + Z2.y) / 2;
      S[0] = S[1] = TVector2(Z0.x, m);
      S[2] = S[3] = TVector2(Z2.x, m);
      break;
    }
    case kGableYRoof: {
      const float m = (Z0.x + Z2.x) / 2;
      S[0] = S[3] = TVector2(m, Z0.y);
      S[1] = S[2] = TVector2(m, Z2.y);
      break;
    }
    // A shed puts its whole spine on one eave edge, here the one at the largest y; the other three
    // sheds do the same on their own side.
    case kShedMaxYRoof:
      S[0] = S[1] = TVector2(Z0.x, Z2.y);
      S[2] = S[3] = Z2;
      break;
    case kShedMinYRoof:
      S[0] = S[1] = Z0;
      S[2] = S[3] = TVector2(Z2.x, Z0.y);
      break;
    case kShedMinXRoof:
      S[0] = S[3] = Z0;
      S[1] = S[2] = TVector2(Z0.x, Z2.y);
      break;
    default:
      S[0] = S[3] = TVector2(Z2.x, Z0.y);
      S[1] = S[2] = Z2;
      break;
  }
  for (uint32 i = 0; i < 4; ++i) fSections[i].fTop->SetPosition(S[i]);
}

// Joins two spine runs, b-c and d-e, that a short jog c-d keeps apart, by moving them towards each
// other. With b = (0, 0), c = (4, 0), d = (4, 2), e = (8, 2), both runs move by 1 and end on y =
// 1, one straight ridge. Positions are read afresh for each window, so a later window sees what an
// earlier one moved. At least five sections are needed to keep b, c, d and e distinct.
void RoofZone::PullRunsTogether() {
  const uint32 n = fSections.GetElemCount();
  // Adding n * 5 keeps the unsigned subtraction from wrapping for a step back of up to 5.
  const auto spine = [this, n](uint32 k, uint32 back) { return fSections[(k + n * 5 - back) % n].fTop.get(); };
  for (uint32 k = 0; k < n; ++k) {
    RoofPoint* points[6] = {spine(k, 5), spine(k, 4), spine(k, 3), spine(k, 2), spine(k, 1), spine(k, 0)};
    const TVector2 a = points[0]->GetPosition();
    const TVector2 b = points[1]->GetPosition();
    const TVector2 c = points[2]->GetPosition();
    const TVector2 d = points[3]->GetPosition();
    const TVector2 e = points[4]->GetPosition();
    const TVector2 f = points[5]->GetPosition();
    // The spine has to turn at b, and by the next test at e, so that each run really ends there.
    if (!(std::fabs((b.x - a.x) * (b.y - c.y) - (b.x - c.x) * (b.y - a.y)) > kRealEpsilon)) continue;
    if (!(std::fabs((e.x - f.x) * (e.y - d.y) - (e.x - d.x) * (e.y - f.y)) > kRealEpsilon)) continue;
    // These lengths are also divisors in the distance and foot computations below.
    if (!((c - b).GetSquaredLength() > kRealEpsilon && (d - c).GetSquaredLength() > kRealEpsilon &&
          (e - d).GetSquaredLength() > kRealEpsilon))
      continue;
    const float g = SquaredDistanceToLine(c, d, e);
    if (!(g > kRealEpsilon)) continue;
    const TVector2 de = e - d;
    const TVector2 foot = d + de * (DotProduct(b - d, de) / de.GetSquaredLength());
    const TVector2 v = UnitOrZero2(foot - b);
    // Each run moves by half the smallest distance between them, so that together they close no
    // more than the narrowest gap.
    const float m = std::min({g, SquaredDistanceToLine(d, b, c), SquaredDistanceToLine(e, b, c)});
    const TVector2 D = v * (std::sqrt(m) / 2);
    points[1]->SetPosition(b + D);
    points[2]->SetPosition(c + D);
    points[3]->SetPosition(d - D);
    points[4]->SetPosition(e - D);
  }
}

void RoofZone::Copy(const RoofZone& from, Roof* roof) {
  if (&from == this) return;
  Clear();
  fSections.Reserve(from.fSections.GetElemCount());
  BuildingPrimData* data = roof ? roof->GetData() : nullptr;
  for (const ZoneSection& source : from.fSections) {
    // Incomplete sections are left out, so the copy can hold fewer sections than its source and
    // their indices can differ.
    if (!source.IsComplete()) continue;
    ZoneSection section;
    RoofPoint::CreateRoofPoint(&section.fBottom, data, source.fBottom->GetPosition(), roof, false);
    RoofPoint::CreateRoofPoint(&section.fTop, data, source.fTop->GetPosition(), roof, true);
    section.fBottom->SetFlags(source.fBottom->GetFlags() & ~uint32{kExtendedSelectionFlag});
    section.fTop->SetFlags(source.fTop->GetFlags() & ~uint32{kExtendedSelectionFlag});
    fSections.AddElem(section);
  }
}

// A match in either slot counts here, whereas the point's own search looks in the slot of its
// kind.
int32 RoofZone::FindSection(const RoofPoint* point) const {
  for (uint32 i = 0; i < fSections.GetElemCount(); ++i)
    if (fSections[i].fBottom == point || fSections[i].fTop == point) return static_cast<int32>(i);
  return -1;
}

double RoofZone::GetEaveArea() const {
  TMCClassArray<TVector2> eaves;
  eaves.Reserve(fSections.GetElemCount());
  for (const ZoneSection& section : fSections)
    if (section.fBottom) eaves.AddElem(section.fBottom->GetPosition());
  return PolygonArea(eaves);
}
