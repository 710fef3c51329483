#include "building/elements/PRoofProfileFrames.h"

#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoofProfile.h"
#include "building/elements/PRoofZone.h"

namespace {

// One frame of an edge: profile coordinates (x, y) stand at origin + x across + y up.
struct ProfileFrame {
  TVector3 fOrigin;
  TVector3 fAcross;
};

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
  for (ProfilePoint* point : roof.GetProfile().GetList(list)) {
    const TVector2& p = point->GetPosition();
    placed.AddElem({point, frame.fOrigin + frame.fAcross * p.x + TVector3(0, 0, p.y)});
  }
}

}  // namespace

void PlaceProfilePoints(Roof& roof, TMCClassArray<PlacedProfilePoint>& placed) {
  roof.ValidateTessellation();
  const TMCClassArray<ZoneSection>& sections = roof.GetZone().GetSections();
  const uint32 n = sections.GetElemCount();
  if (n == 0) return;
  const float top = roof.GetMaxToGround();
  const float s = roof.HasFlag(kRoofSpineRightFlag) ? -1.0f : 1.0f;
  uint32 previous = n - 1;
  for (uint32 k = 0; k < n; previous = k, ++k) {
    const ZoneSection& prev = sections[previous];
    const ZoneSection& cur = sections[k];
    if (!prev.IsComplete() || !cur.IsComplete()) continue;
    if (cur.fBottom->GetPosition() == prev.fBottom->GetPosition()) continue;
    const TVector3 e0 = prev.fBottom->Get3DPos();
    const TVector3 e1 = cur.fBottom->Get3DPos();
    const TVector3 s0 = prev.fTop->Get3DPos();
    const TVector3 s1 = cur.fTop->Get3DPos();
    ProfileFrame eave;
    ProfileFrame ridge;
    if (!cur.fGable) {
      const TVector3 e = Unit3(e1 - e0);
      eave = {(e0 + e1) * 0.5f, TVector3(-e.y * s, e.x * s, 0)};
      const TVector2 spine0 = prev.fTop->GetPosition();
      const TVector2 spine1 = cur.fTop->GetPosition();
      const TVector2 along = spine1 != spine0 ? spine1 - spine0 : cur.fBottom->GetPosition() - prev.fBottom->GetPosition();
      const TVector2 d = Unit2(along);
      const TVector2 middle = (spine0 + spine1) * 0.5f;
      ridge = {TVector3(middle.x, middle.y, top), TVector3(d.y, -d.x, 0)};
    } else if (!prev.fGable) {
      TVector3 direction;
      TVector3 inward;
      roof.GetVerticalBase(e0, e1, direction, inward, s0, s1);
      eave = {e0, direction};
      ridge = {s0, direction};
    } else {
      continue;
    }
    PlaceList(roof, kEaveOutsideProfile, eave, placed);
    PlaceList(roof, kEaveInsideProfile, eave, placed);
    PlaceList(roof, kRidgeOutsideProfile, ridge, placed);
    PlaceList(roof, kRidgeInsideProfile, ridge, placed);
  }
}
