// The profile plane a profile drag works in: GetOIJ names the edge at which the picked
// point is shown, by exact equality with the position the overlay and the pick give it.

#include <gtest/gtest.h>

#include "building/DisplayFixture.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/elements/PRoofZone.h"

namespace {

class ProfilePlaneTest : public DisplayFixture {
 protected:
  void ClearProfiles(Roof* roof) {
    for (int32 list = 0; list < kProfileListCount; ++list)
      roof->GetProfile().GetList(static_cast<EProfileList>(list)).ArrayFree();
  }
  // Where the overlay shows `point` on each edge, in edge order.
  std::vector<TVector3> ShownAt(Roof* roof, ProfilePoint* point) {
    TMCClassArray<PlacedProfilePoint> placed;
    PlaceProfilePoints(*roof, placed);
    std::vector<TVector3> result;
    for (const PlacedProfilePoint& p : placed)
      if (p.fPoint == point) result.push_back(p.fPosition);
    return result;
  }
  // Expects that GetOIJ at `position` gives a frame in which `point` stands at `position`
  // exactly, with a unit horizontal axis J and a normal I across it.
  void ExpectFrameOf(ProfilePoint* point, const TVector3& position, TVector3& O, TVector3& I, TVector3& J) {
    GetOIJ(point, position, O, I, J);
    const TVector2& p = point->GetPosition();
    EXPECT_EQ(O + J * p.x + TVector3(0, 0, p.y), position);
    EXPECT_NEAR(J.GetLength(), 1, 1e-6);
    EXPECT_NEAR(DotProduct(I, J), 0, 1e-6);
    EXPECT_EQ(J.z, 0);
  }
};

TEST_F(ProfilePlaneTest, AnEavePointOnASlopedEdgeGetsTheEdgeMiddleItsDirectionAndTheAxisAcrossIt) {
  Roof* roof = RectangleRoof(kHipRoof);
  ClearProfiles(roof);
  ProfilePoint* point = AddProfilePoint(roof, kEaveOutsideProfile, 0.5f, 0.25f);
  const std::vector<TVector3> shown = ShownAt(roof, point);
  ASSERT_EQ(shown.size(), roof->GetZone().GetSectionCount());
  const TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
  for (uint32 k = 0; k < shown.size(); ++k) {
    TVector3 O, I, J;
    ExpectFrameOf(point, shown[k], O, I, J);
    const TVector3 e0 = sections[(k + shown.size() - 1) % shown.size()].fBottom->Get3DPos();
    const TVector3 e1 = sections[k].fBottom->Get3DPos();
    EXPECT_EQ(O, (e0 + e1) * 0.5f) << k;
    EXPECT_NEAR((I - (e1 - e0) / (e1 - e0).GetLength()).GetLength(), 0, 1e-6) << k;
  }
}

TEST_F(ProfilePlaneTest, ARidgePointGetsTheSpineMiddleAtTheRoofTop) {
  Roof* roof = RectangleRoof(kHipRoof);
  ClearProfiles(roof);
  ProfilePoint* point = AddProfilePoint(roof, kRidgeInsideProfile, 0.3f, -0.2f);
  const std::vector<TVector3> shown = ShownAt(roof, point);
  ASSERT_FALSE(shown.empty());
  for (const TVector3& at : shown) {
    TVector3 O, I, J;
    ExpectFrameOf(point, at, O, I, J);
    EXPECT_EQ(O.z, roof->GetMaxToGround());
    EXPECT_EQ(I.z, 0);
  }
}

TEST_F(ProfilePlaneTest, AGableEdgeRunsItsAxisAlongTheEdgeFromItsStart) {
  Roof* roof = RectangleRoof(kGableXRoof);
  ClearProfiles(roof);
  ProfilePoint* eave = AddProfilePoint(roof, kEaveOutsideProfile, 1, 0.3f);
  ProfilePoint* ridge = AddProfilePoint(roof, kRidgeOutsideProfile, 0.5f, 0.1f);
  const std::vector<TVector3> eaveShown = ShownAt(roof, eave);
  const std::vector<TVector3> ridgeShown = ShownAt(roof, ridge);
  const TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
  const uint32 n = sections.GetElemCount();
  ASSERT_EQ(eaveShown.size(), n);
  uint32 gables = 0;
  for (uint32 k = 0; k < n; ++k) {
    if (!sections[k].fGable) continue;
    ++gables;
    const ZoneSection& prev = sections[(k + n - 1) % n];
    TVector3 O, I, J;
    ExpectFrameOf(eave, eaveShown[k], O, I, J);
    EXPECT_EQ(O, prev.fBottom->Get3DPos());
    const TVector3 edge = sections[k].fBottom->Get3DPos() - prev.fBottom->Get3DPos();
    EXPECT_NEAR((J - edge / edge.GetLength()).GetLength(), 0, 1e-6);
    ExpectFrameOf(ridge, ridgeShown[k], O, I, J);
    EXPECT_EQ(O, prev.fTop->Get3DPos());
  }
  EXPECT_EQ(gables, 2u);
}

TEST_F(ProfilePlaneTest, APositionOnNoEdgeKeepsTheDefaults) {
  Roof* roof = RectangleRoof(kHipRoof);
  ClearProfiles(roof);
  ProfilePoint* point = AddProfilePoint(roof, kEaveOutsideProfile, 0.5f, 0.25f);
  const TVector3 shown = ShownAt(roof, point).front();
  // A hair off the shown position, and the point's position on a ridge frame it does not
  // belong to, match nothing.
  for (const TVector3& at : {shown + TVector3(0, 0, 1e-4f), TVector3(5, 3, 7)}) {
    TVector3 O, I, J;
    GetOIJ(point, at, O, I, J);
    EXPECT_EQ(O, at);
    EXPECT_EQ(I, TVector3(1, 0, 0));
    EXPECT_EQ(J, TVector3(0, 1, 0));
  }
  TVector3 O, I, J;
  GetOIJ(nullptr, shown, O, I, J);
  EXPECT_EQ(O, shown);
}

}  // namespace
