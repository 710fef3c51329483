// The caps of a gable edge: where a neighbouring slope ends on the gable's vertical plane,
// its cross-section (eave moulding, slab between the outer and the inner surface, ridge
// moulding) is closed by three flat faces, drawn in the gable's own 2D frame: x the
// horizontal distance from the edge's first eave point, y the height above the eaves.

#include <cmath>

#include "building/elements/PRoof.h"
#include "building/kernels/FlatPolygonMaker.h"

namespace {

const TVector3 kUp(0, 0, 1);

float Horizontal(const TVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

TVector3 Unit(const TVector3& v) {
  const float length = v.GetLength();
  return length > 0 ? v / length : v;
}

}  // namespace

void Roof::BuildGableCaps(uint32 a, uint32 b, bool startCorner, bool endCorner, const MitrePlanes& start,
                          const MitrePlanes& end) {
  const TVector3& Pa = fEaves[a];
  const TVector3& Pb = fEaves[b];
  const TVector3& Qa = fSpines[a];
  const TVector3& Qb = fSpines[b];
  const float H = GetMaxToGround() - GetMinToGround();
  const TVector2 BS(0, 0);
  const TVector2 BE(Horizontal(Pb - Pa), 0);
  const TVector2 TS(Horizontal(Qa - Pa), H);
  const TVector2 TE(Horizontal(Qb - Pa), H);

  // One corner: the slope that ends there is the incoming edge's at the start corner and
  // the outgoing edge's at the end corner; the frame runs the other way from the end.
  const auto corner = [&](const TVector3& P, const TVector3& Q, const TVector2& eave2D, const TVector2& spine2D,
                          const TVector3& eaveNormal, const TVector3& ridgeNormal, float frameX, float slabSign) {
    const TVector3 A = TVector3(eaveNormal.y, -eaveNormal.x, 0) * (fSide * frameX);
    const TVector3 ridgeA = TVector3(ridgeNormal.y, -ridgeNormal.x, 0) * (fSide * frameX);
    FlatPolygonMaker eaveCap;
    FlatPolygonMaker slabCap;
    FlatPolygonMaker ridgeCap;
    TMCArray<int32> slabVertices;
    const auto add = [&](FlatPolygonMaker& maker, const TVector2& at, int32 index) {
      maker.AddPointToCountainer(at, index, false, false);
    };
    // The profile points of one list around P or Q, in the given order; the one handled
    // last of the list's own last point also goes into the slab cap, as a vertex of its own.
    const auto profile = [&](EProfileList list, bool reversed, const TVector3& origin, const TVector2& origin2D,
                             const TVector3& across, const TVector3& normal, FlatPolygonMaker& cap) {
      const TMCCountedPtrArray<ProfilePoint>& points = fProfile->GetList(list);
      const uint32 count = points.GetElemCount();
      for (uint32 j = 0; j < count; ++j) {
        const uint32 index = reversed ? count - 1 - j : j;
        const TVector2& p = points[index]->GetPosition();
        const TVector3 position = origin + across * p.x + kUp * p.y;
        const TVector2 at = origin2D + TVector2(frameX * p.x, p.y);
        add(cap, at, static_cast<int32>(AddVertex(position, -normal, MakeUV(at.x, at.y))));
        if (index == count - 1) {
          const int32 second = static_cast<int32>(AddVertex(position, -normal, MakeUV(at.x, at.y)));
          add(slabCap, at, second);
          slabVertices.AddElem(second);
        }
      }
    };
    const int32 eaveIndex = static_cast<int32>(AddVertex(P, -eaveNormal, MakeUV(eave2D.x, eave2D.y)));
    add(eaveCap, eave2D, eaveIndex);
    if (fProfile->GetList(kEaveOutsideProfile).IsEmpty()) add(slabCap, eave2D, eaveIndex);
    profile(kEaveOutsideProfile, false, P, eave2D, A, eaveNormal, eaveCap);
    profile(kEaveInsideProfile, true, P, eave2D, A, eaveNormal, eaveCap);
    if (fProfile->GetList(kEaveInsideProfile).IsEmpty()) add(slabCap, eave2D, eaveIndex);
    const int32 spineIndex = static_cast<int32>(AddVertex(Q, -ridgeNormal, MakeUV(spine2D.x, spine2D.y)));
    add(ridgeCap, spine2D, spineIndex);
    if (fProfile->GetList(kRidgeInsideProfile).IsEmpty()) add(slabCap, spine2D, spineIndex);
    profile(kRidgeInsideProfile, false, Q, spine2D, ridgeA, ridgeNormal, ridgeCap);
    profile(kRidgeOutsideProfile, true, Q, spine2D, ridgeA, ridgeNormal, ridgeCap);
    if (fProfile->GetList(kRidgeOutsideProfile).IsEmpty()) add(slabCap, spine2D, spineIndex);

    if (slabVertices.GetElemCount() > 2) {
      const TVector3 K1 = fVertices[slabVertices[0]].fPosition;
      const TVector3 K2 = fVertices[slabVertices[1]].fPosition;
      const TVector3 K3 = fVertices[slabVertices[2]].fPosition;
      const TVector3 normal = Unit(CrossProduct(K1 - K2, K1 - K3)) * slabSign;
      for (const int32 index : slabVertices) fVertices[index].fNormal = normal;
    }
    for (FlatPolygonMaker* maker : {&eaveCap, &slabCap, &ridgeCap}) {
      const int32 made = maker->MakePolygons(fTriangles);
      for (int32 i = 0; i < made; ++i) fTriangleDomains.AddElem(fOutsideBottomDomain);
    }
  };
  if (startCorner) corner(Pa, Qa, BS, TS, start.fEave, start.fRidge, 1, -1);
  if (endCorner) corner(Pb, Qb, BE, TE, end.fEave, end.fRidge, -1, 1);
}
