// The building's modeler view: its own display cache, refilled when the level or the unit
// asked for changes, and picks at pane points named by their places in the lists.

#include "building/DisplayFixture.h"
#include "building/primitive/IBuildingModelerView.h"

namespace {

class DisplayViewTest : public DisplayFixture {
 protected:
  // The base fixture runs first because the view is queried from the building it leaves in
  // fBuilding.
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_EQ(fBuilding->QueryInterface(IID_IBuildingModelerView, fView.AsSlot()), MC_S_OK);
    ASSERT_TRUE(fView);
  }
  // The view is released before the base teardown, so the test holds no reference to it while the
  // fixture takes its building down.
  void TearDown() override {
    fView = nullptr;
    DisplayFixture::TearDown();
  }
  // All three outputs are passed though only the labels are wanted, since a null one is refused
  // with MC_E_INVALIDARG. The reference leads to a list the view hands out, so callers ask again
  // for each check instead of keeping it over a later call.
  const Quotation& Labels(int32 level, int32 units) {
    const TSegmentMesh* segments = nullptr;
    const TPointMesh* points = nullptr;
    const Quotation* labels = nullptr;
    EXPECT_EQ(fView->GetPlanOverlay(level, units, &segments, &points, &labels), MC_S_OK);
    return *labels;
  }

  TMCCountedPtr<IBuildingModelerView> fView;
};

TEST_F(DisplayViewTest, EachQueryGivesANewViewOfItsOwn) {
  TMCCountedPtr<IBuildingModelerView> other;
  ASSERT_EQ(fBuilding->QueryInterface(IID_IBuildingModelerView, other.AsSlot()), MC_S_OK);
  EXPECT_NE(other.get(), fView.get());
  EXPECT_EQ(fView->GetLevelCount(), 1);
}

TEST_F(DisplayViewTest, PlanOverlayFollowsTheLevelAndUnitAskedFor) {
  fLevel->MakeWall(TVector2(0, 0), TVector2(4, 0));
  Level* above = AddLevelAbove();
  above->MakeWall(TVector2(0, 0), TVector2(2, 0));
  ASSERT_EQ(Labels(0, 0).GetElemCount(), 1u);
  EXPECT_FLOAT_EQ(Labels(0, 0)[0].fValue, 4);
  // The first step changes only the unit (4 * 25.4 = 101.6), the next only the level (2 * 25.4 =
  // 50.8). A refill that watched just one of the two would return stale labels in one of these
  // lines.
  EXPECT_FLOAT_EQ(Labels(0, 6)[0].fValue, 4 * 25.4f);
  EXPECT_FLOAT_EQ(Labels(1, 6)[0].fValue, 2 * 25.4f);
  const TSegmentMesh* segments = nullptr;
  const TPointMesh* points = nullptr;
  const Quotation* labels = nullptr;
  EXPECT_EQ(fView->GetPlanOverlay(0, 0, nullptr, &points, &labels), MC_E_INVALIDARG);
  EXPECT_EQ(fView->GetPlanOverlay(0, 0, &segments, &points, &labels), MC_S_OK);
  EXPECT_EQ(segments->fSegments.GetElemCount(), 4u);
}

TEST_F(DisplayViewTest, PickNamesWhatItFound) {
  Wall* wall = fLevel->MakeWall(TVector2(0, 0), TVector2(8, 0));
  WallObject(wall, 4);
  struct Case {
    TVector2 at;
    int32 mask;
    uint8 plan;
    int32 type;
    const char* element;
  };
  // The wall runs from x = 0 to 8 with its object at 4, so x = 6 is bare wall and x = 8 is its
  // second end. A miss is still MC_S_OK, with type 0 and an empty name.
  const Case cases[] = {
      {{8, 0}, 0x8, 1, kPickedPlanPoint, "point 1 of level 0"},
      {{4, 0}, 0x8, 1, kPickedWallObject, "wall object 0 of wall 0 of level 0"},
      {{6, 0}, 0x4, 1, kPickedWall, "wall 0 of level 0"},
      {{6, 0}, 0x10, 0, kPickedLevelUpperHalf, "level 0 (upper half)"},
      {{30, 30}, 0x6f, 1, 0, ""},
  };
  for (const Case& c : cases) {
    PickAnswer answer;
    ASSERT_EQ(fView->Pick(c.mask, &fPane, PixelOf(c.at), 0, c.plan, answer), MC_S_OK);
    EXPECT_EQ(answer.fType, c.type) << c.element;
    EXPECT_STREQ(answer.fElement.StrGet(), c.element);
  }
  PickAnswer answer;
  EXPECT_EQ(fView->Pick(0x8, nullptr, TMCPoint{0, 0}, 0, 1, answer), MC_E_INVALIDARG);
}

TEST_F(DisplayViewTest, ModelerMeshComesFromTheCacheWithItsColours) {
  fLevel->MakeWall(TVector2(0, 0), TVector2(8, 0));
  TMCCountedPtr<FacetMesh> mesh;
  ASSERT_EQ(fView->GetModelerMesh(0, 0, &mesh), MC_S_OK);
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->GetFacetCount(), 0u);
  EXPECT_EQ(mesh->fColors.GetElemCount(), mesh->GetFacetCount());
  TMCCountedPtr<FacetMesh> again;
  ASSERT_EQ(fView->GetModelerMesh(0, 0, &again), MC_S_OK);
  // The same pointer for the same level and unit shows that the second call built nothing.
  EXPECT_EQ(again.get(), mesh.get());
}

}  // namespace
