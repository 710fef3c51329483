// How a door places its linked scene object into its hole, for each placement type.

#include <cmath>

#include "building/SceneLinkFixture.h"

namespace {

class ScenePlacementTest : public SceneLinkFixture {};

// Pi / 180. SetPlacement takes its rotation in degrees while the element's transform holds
// radians.
constexpr float kDegree = 0.017453292f;

void ExpectNear(const TVector3& actual, const TVector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

// The expected scale is the hole's size divided by the leaf's, axis by axis. For type 0 the depth
// gives 0.2 / 0.05 = 4, for type 1 0.1 / 0.05 = 2 and for type 3 0.4 / 0.05 = 8. A leaf size of 0
// keeps the scale 1 instead of dividing by zero.
TEST_F(ScenePlacementTest, EachPlacementTypeFitsTheLinkedObjectIntoTheHoleOfAWall) {
  // A door 1.2 wide and 2.1 high, its centre 4.5 along a wall 0.2 thick and 1.15 up.
  struct Case {
    const char* what;
    TVector2 wallEnd;
    int32 type;
    bool autoFlip;
    TVector3 leaf;
    // Along the wall, up and across it, so the second value ends in z: 1.15 + 0.2 = 1.35.
    TVector3 offset;
    // In the same order as the offset, so the turn about the vertical is the second value here but
    // the third in angles: {10, 20, 30} becomes {10, 30, 20} degrees.
    TVector3 rotation;
    TVector3 translation;
    TVector3 scale;
    TVector3 angles;  // about x, y, z
  };
  const float c20 = static_cast<float>(std::cos(static_cast<double>(20 * kDegree)));
  const float s20 = static_cast<float>(std::sin(static_cast<double>(20 * kDegree)));
  const TVector3 none;
  const Case cases[] = {
      {"type 0 fills the hole", {6, 0}, 0, true, {1.2f, 0.05f, 2.1f}, none, none, {4.5f, 0, 1.15f}, {1, 4, 1}, none},
      {"type 1 is half as deep as the wall, on its centre line", {6, 0}, 1, true, {1.2f, 0.05f, 2.1f}, none, none,
       {4.5f, 0, 1.15f}, {1, 2, 1}, none},
      {"type 3 is twice as deep", {6, 0}, 3, true, {1.2f, 0.05f, 2.1f}, none, none, {4.5f, 0, 1.15f}, {1, 8, 1},
       none},
      {"a thin side along x turns across the wall", {6, 0}, 0, true, {0.05f, 1.2f, 2.1f}, none, none,
       {4.5f, 0, 1.15f}, {4, 1, 1}, {0, 0, 1.5707964f}},
      {"without automatic flip it does not turn", {6, 0}, 0, false, {0.05f, 1.2f, 2.1f}, none, none,
       {4.5f, 0, 1.15f}, {24, 0.2f / 1.2f, 1}, none},
      {"a flat object keeps its size across its flat axis", {6, 0}, 0, true, {1.2f, 0.05f, 0}, none, none,
       {4.5f, 0, 1.15f}, {1, 4, 1}, none},
      {"the user's values: along, up, across; turned about the vertical", {6, 0}, 5, true, {1.2f, 0.05f, 2.1f},
       {0.3f, 0.2f, 0.05f}, {10, 20, 30}, {4.5f + c20 * 0.3f + s20 * 0.05f, s20 * 0.3f - c20 * 0.05f, 1.35f},
       {1, 4, 1}, {10 * kDegree, 30 * kDegree, 20 * kDegree}},
      {"a wall along y turns the object with it", {0, 6}, 5, true, {1.2f, 0.05f, 2.1f}, {0, 0, 0.05f}, none,
       {0.05f, 4.5f, 1.15f}, {1, 4, 1}, {0, 0, 90 * kDegree}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new wall for each case, deleted at the end of the loop, so no earlier door or wall
    // direction affects the next one.
    fWall = Join(Point(0, 0), Point(c.wallEnd.x, c.wallEnd.y));
    WallSubObject* door = Insert(EObjectType(8), TVector2(4.5f, 1.15f));
    if (!c.autoFlip) door->ClearFlag(kObjectAutoFlipFlag);
    door->SetPlacementType(c.type);
    door->SetPlacement(c.offset, TVector3(1, 1, 1), c.rotation);
    TMCCountedPtr<SceneObject> leaf = MakeObject("Leaf", c.leaf);
    ASSERT_NE(door->SetSceneObject(leaf), nullptr);
    door->Validate();
    const TTreeTransform& placed = Linked(door)->GetTransform();
    ExpectNear(placed.fTranslation, c.translation, "translation");
    ExpectNear(placed.fScale, c.scale, "scale");
    ExpectNear(placed.fRotation, c.angles, "rotation");
    // The hot point is half the leaf's unscaled size, whatever the scale and rotation.
    ExpectNear(placed.fHotPoint, c.leaf * 0.5f, "hot point");
    fWall->DeleteWall();
  }
}

// Shows who owns the values: the user type keeps them, a preset writes its own over them, and the
// keep type leaves the element's transform alone.
TEST_F(ScenePlacementTest, PresetTypesOverwriteTheUsersValuesAndTypeSixLeavesTheUsersTransform) {
  StraightWall(6);
  WallSubObject* door = Insert(EObjectType(8), TVector2(4.5f, 1.15f));
  door->SetSceneObject(MakeObject("Leaf", TVector3(1.2f, 0.05f, 2.1f)));
  door->SetPlacementType(kPlacementUser);
  door->SetPlacement(TVector3(0.3f, 0.2f, 0.1f), TVector3(2, 2, 2), TVector3(10, 20, 30));
  door->Validate();
  EXPECT_EQ(door->GetScale(), TVector3(2, 2, 2));

  door->SetPlacementType(kPlacementFill);
  door->Validate();
  // The fill type has replaced the offset, scale and rotation set above, so going back to the user
  // type would not bring them back.
  EXPECT_EQ(door->GetOffset(), TVector3(0, 0, 0));
  EXPECT_EQ(door->GetScale(), TVector3(1, 1, 1));
  EXPECT_EQ(door->GetRotation(), TVector3(0, 0, 0));
  door->SetPlacementType(kPlacementPreset2);
  door->Validate();
  EXPECT_EQ(door->GetScale(), TVector3(1, 1, 0.8f));

  TTreeTransform mine;
  mine.fTranslation = TVector3(7, 8, 9);
  // Written straight to the element, past the door. A Validate that still computed a placement
  // would move it away from (7, 8, 9).
  Linked(door)->SetTreeTransform(mine);
  door->SetPlacementType(kPlacementKeepTransform);
  door->Validate();
  EXPECT_EQ(Linked(door)->GetTransform().fTranslation, TVector3(7, 8, 9));
}

}  // namespace
