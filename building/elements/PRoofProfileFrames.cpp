/*
 * Each zone edge gets two vertical planes, one for the eave profiles and one for the ridge
 * profiles, and profile points are placed in 3D through them. PlaceProfilePoints walks the edges
 * and emits positions; GetOIJ walks them again and finds the plane of a position by exact
 * comparison. Both bring the mesh up to date before asking for frames, because the frames depend
 * on the gable marks it leaves on the sections.
 */
#include "building/elements/PRoofProfileFrames.h"

#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoofProfile.h"
#include "building/elements/PRoofZone.h"

namespace {

TVector3 Unit3(const TVector3& v) {
  const float length = v.GetLength();
  return length > 0 ? v / length : v;
}

TVector2 Unit2(const TVector2& v) {
  const float length = v.GetLength();
  return length > 0 ? v / length : v;
}

void PlaceList(const Roof& roof, EProfileList list, const ProfileFrame& frame,
               TMCClassArray<PlacedProfilePoint>& placed) {
  for (ProfilePoint* point : roof.GetProfile().GetList(list))
    placed.AddElem({point, ProfileFramePosition(frame, point->GetPosition())});
}

// Whether a point of `list` stands exactly at `position` in `frame`.
bool ListMeets(const Roof& roof, EProfileList list, const ProfileFrame& frame, const TVector3& position) {
  // Exact float equality works because placing and searching run the same arithmetic on the same
  // inputs; a tolerance could match a neighbouring edge.
  for (ProfilePoint* point : roof.GetProfile().GetList(list))
    if (ProfileFramePosition(frame, point->GetPosition()) == position) return true;
  return false;
}

}  // namespace

bool GetProfileEdgeFrames(const Roof& roof, uint32 k, ProfileFrame& eave, ProfileFrame& ridge) {
  const TMCClassArray<ZoneSection>& sections = roof.GetZone().GetSections();
  const uint32 n = sections.GetElemCount();
  if (k >= n) return false;
  const ZoneSection& prev = sections[k == 0 ? n - 1 : k - 1];
  const ZoneSection& cur = sections[k];
  if (!prev.IsComplete() || !cur.IsComplete()) return false;
  // Past this test the eave edge has a length, so its unit direction below is not zero.
  if (cur.fBottom->GetPosition() == prev.fBottom->GetPosition()) return false;
  const TVector3 e0 = prev.fBottom->Get3DPos();
  const TVector3 e1 = cur.fBottom->Get3DPos();
  const TVector3 s0 = prev.fTop->Get3DPos();
  const TVector3 s1 = cur.fTop->Get3DPos();
  if (!cur.fGable) {
    // The sign turns the eave's horizontal axis towards the spine. For an edge along (1, 0, 0) the
    // axis is (0, 1, 0), to the left, with the flag clear, and (0, -1, 0) with it set.
    const float s = roof.HasFlag(kRoofSpineRightFlag) ? -1.0f : 1.0f;
    const TVector3 e = Unit3(e1 - e0);
    eave = {(e0 + e1) * 0.5f, TVector3(-e.y * s, e.x * s, 0), e};
    const TVector2 spine0 = prev.fTop->GetPosition();
    const TVector2 spine1 = cur.fTop->GetPosition();
    // Where both spine points coincide, as at a hip that runs to one point, the spine has no
    // direction and the eave edge lends its own.
    const TVector2 along = spine1 != spine0 ? spine1 - spine0 : cur.fBottom->GetPosition() - prev.fBottom->GetPosition();
    const TVector2 d = Unit2(along);
    const TVector2 middle = (spine0 + spine1) * 0.5f;
    ridge = {TVector3(middle.x, middle.y, roof.GetMaxToGround()), TVector3(d.y, -d.x, 0), TVector3(d.x, d.y, 0)};
    return true;
  }
  if (prev.fGable) return false;
  TVector3 direction;
  TVector3 inward;
  // On a gable both frames share the axes computed here and differ in origin alone: the eave frame
  // starts at the previous eave point, the ridge frame at the previous spine point.
  roof.GetVerticalBase(e0, e1, direction, inward, s0, s1);
  eave = {e0, direction, inward};
  ridge = {s0, direction, inward};
  return true;
}

TVector3 ProfileFramePosition(const ProfileFrame& frame, const TVector2& p) {
  // With origin (2, 0, 3) and across (0, 1, 0), profile point (0.5, 0.25) stands at (2, 0.5,
  // 3.25).
  return frame.fOrigin + frame.fAcross * p.x + TVector3(0, 0, p.y);
}

TVector2 ProfileVectorToOrigin(const TVector3& origin, const TVector3& across, const TVector3& point) {
  // The vector runs from the point to the origin, so it is the negative of the profile
  // coordinates: (2, 0.5, 3.25) against origin (2, 0, 3) and across (0, 1, 0) gives (-0.5, -0.25).
  const TVector3 d = origin - point;
  return TVector2(d.x * across.x + d.y * across.y, d.z);
}

void PlaceProfilePoints(Roof& roof, TMCClassArray<PlacedProfilePoint>& placed) {
  roof.ValidateTessellation();
  const uint32 n = roof.GetZone().GetSections().GetElemCount();
  for (uint32 k = 0; k < n; ++k) {
    ProfileFrame eave;
    ProfileFrame ridge;
    if (!GetProfileEdgeFrames(roof, k, eave, ridge)) continue;
    PlaceList(roof, kEaveOutsideProfile, eave, placed);
    PlaceList(roof, kEaveInsideProfile, eave, placed);
    PlaceList(roof, kRidgeOutsideProfile, ridge, placed);
    PlaceList(roof, kRidgeInsideProfile, ridge, placed);
  }
}

void GetOIJ(ProfilePoint* point, const TVector3& position, TVector3& O, TVector3& I, TVector3& J) {
  // The fallback axes are set first, so they stand when the point is null, has no roof or matches
  // no edge.
  O = position;
  I = TVector3(1, 0, 0);
  J = TVector3(0, 1, 0);
  Roof* roof = point ? point->GetRoof() : nullptr;
  if (!roof) return;
  roof->ValidateTessellation();
  const bool ridgePoint = point->IsRidge();
  const EProfileList outer = ridgePoint ? kRidgeOutsideProfile : kEaveOutsideProfile;
  const EProfileList inner = ridgePoint ? kRidgeInsideProfile : kEaveInsideProfile;
  const uint32 n = roof->GetZone().GetSections().GetElemCount();
  for (uint32 k = 0; k < n; ++k) {
    ProfileFrame eave;
    ProfileFrame ridge;
    if (!GetProfileEdgeFrames(*roof, k, eave, ridge)) continue;
    const ProfileFrame& frame = ridgePoint ? ridge : eave;
    if (!ListMeets(*roof, outer, frame, position) && !ListMeets(*roof, inner, frame, position)) continue;
    O = frame.fOrigin;
    I = frame.fNormal;
    J = frame.fAcross;
    return;
  }
}
