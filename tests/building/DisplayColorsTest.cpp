// The repaint of the modeler's meshes by selection state, against meshes built fresh.

#include <functional>
#include <random>

#include "building/DisplayFixture.h"
#include "building/elements/PFacetColor.h"

namespace {

class DisplayColorsTest : public DisplayFixture {
 protected:
  // A square room whose corner (6, 6) also carries a wall going out, so that it stands a
  // column; a free point; a hip roof on a level above.
  void SetUp() override {
    DisplayFixture::SetUp();
    fRoom = SquareRoom();
    fSpur = fLevel->MakeWall(FindOrMake({6, 6}), fLevel->MakePoint(TVector2(9, 9)), kPlainWall, 0);
    fColumn = FindOrMake({6, 6});
    Level* above = AddLevelAbove();
    fRoof = MakeRoof({{0, 0}, {0, 6}, {6, 6}, {6, 0}}, kHipRoof, above);
    ASSERT_NE(fRoof, nullptr);
    fColumn->ValidateTessellation();
    ASSERT_FALSE(fColumn->GetColumnTriangles().IsEmpty());
  }
  TMCCountedPtr<FacetMesh> Build(int32 flags) {
    TMCCountedPtr<FacetMesh> mesh;
    EXPECT_EQ(fBuilding->GetFacetMesh(0, &mesh, flags), MC_S_OK);
    return mesh;
  }
  static void ExpectSameColors(const FacetMesh& a, const FacetMesh& b) {
    ASSERT_EQ(a.fColors.GetElemCount(), b.fColors.GetElemCount());
    for (uint32 i = 0; i < a.fColors.GetElemCount(); ++i) ASSERT_EQ(a.fColors[i], b.fColors[i]) << "triangle " << i;
  }


 public:
  Room* fRoom = nullptr;
  Wall* fSpur = nullptr;
  VPoint* fColumn = nullptr;
  Roof* fRoof = nullptr;
};

struct SelectionChange {
  const char* name;
  std::function<void(DisplayColorsTest&)> apply;
};

class RepaintTest : public DisplayColorsTest, public testing::WithParamInterface<std::tuple<int32, int>> {};

const std::vector<SelectionChange>& Changes() {
  static const std::vector<SelectionChange> changes = {
      {"nothing", [](DisplayColorsTest&) {}},
      {"selected wall", [](DisplayColorsTest& t) { t.fSpur->SetFlag(kSelectedFlag); }},
      {"snapped selected wall", [](DisplayColorsTest& t) { t.fSpur->SetFlag(kSelectedFlag | kWallSnappedFlag); }},
      {"wall being drawn", [](DisplayColorsTest& t) { t.fSpur->SetFlag(kWallBeingDrawnFlag); }},
      {"extended room", [](DisplayColorsTest& t) { t.fRoom->SetFlag(kExtendedSelectionFlag); }},
      {"snapped column", [](DisplayColorsTest& t) { t.fColumn->SetFlag(kWallSnappedFlag); }},
      {"selected column", [](DisplayColorsTest& t) { t.fColumn->SetFlag(kSelectedFlag); }},
      {"selected roof", [](DisplayColorsTest& t) { t.fRoof->SetFlag(kSelectedFlag); }},
      {"marked roof", [](DisplayColorsTest& t) { t.fRoof->SetFlag(kRoofColorFlag); }},
  };
  return changes;
}

// In all four modes of the modeler's meshes, with all levels or one shown, a mesh built
// before a selection change and repainted after it carries a fresh mesh's colours.
TEST_P(RepaintTest, RepaintAfterASelectionChangeEqualsAFreshBuild) {
  const auto [flags, showOne] = GetParam();
  if (showOne) fBuilding->ShowAll(0);
  for (const SelectionChange& change : Changes()) {
    SCOPED_TRACE(change.name);
    TMCCountedPtr<FacetMesh> old = Build(flags);
    change.apply(*this);
    ASSERT_TRUE(fBuilding->UpdateFacetMeshColors(old, flags));
    ExpectSameColors(*old, *Build(flags));
  }
}

INSTANTIATE_TEST_SUITE_P(FlagModes, RepaintTest,
                         testing::Combine(testing::Values(0, kMeshFlatShading, kMeshActiveLevelOnly,
                                                          kMeshActiveLevelOnly | kMeshFlatShading),
                                          testing::Values(0, 1)));

// Repainting a mesh whose elements did not change changes no colour, columns included.
TEST_F(DisplayColorsTest, RepaintOfAnUnchangedMeshChangesNoColour) {
  fColumn->SetFlag(kWallSnappedFlag);
  for (const int32 flags : {0, 4, 8, 12}) {
    TMCCountedPtr<FacetMesh> mesh = Build(flags);
    TMCCountedPtr<FacetMesh> painted = Build(flags);
    ASSERT_TRUE(fBuilding->UpdateFacetMeshColors(painted, flags));
    ExpectSameColors(*mesh, *painted);
  }
}

TEST_F(DisplayColorsTest, ColourRulePerKind) {
  struct Case {
    EFacetOwner owner;
    uint32 flags;
    int32 meshFlags;
    EDisplayColor expected;
  };
  const Case cases[] = {
      {kWallFacets, kSelectedFlag | kWallSnappedFlag, 0, kSelectedColor},
      {kWallFacets, kExtendedSelectionFlag | kWallSnappedFlag, 0, kExtendedSelectionColor},
      {kWallFacets, kWallSnappedFlag | kWallBeingDrawnFlag, 0, kSnappedColor},
      {kWallFacets, kWallBeingDrawnFlag, 0, kBeingDrawnColor},
      {kWallFacets, 0, 0, kNormalColor},
      {kPointFacets, kColumnValidFlag, 0, kNormalColor},
      {kPointFacets, kColumnValidFlag, kMeshActiveLevelOnly, kActiveLevelNormalColor},
      {kPointFacets, kWallSnappedFlag, 0, kSnappedColor},
      {kRoomFacets, kWallSnappedFlag, kMeshActiveLevelOnly, kActiveLevelNormalColor},
      {kRoomFacets, kSelectedFlag, kMeshActiveLevelOnly, kSelectedColor},
      {kRoofFacets, kRoofColorFlag, 0, kSnappedColor},
      {kRoofFacets, 0, kMeshFlatShading, kNormalColor},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FacetColor(c.owner, c.flags, c.meshFlags), c.expected) << c.owner << " " << c.flags << " " << c.meshFlags;
}

// The walk counts triangles as the assembly lays them: with one level shown a room gives
// its floor only and roofs give nothing, so a mesh of one level repaints in full.
TEST_F(DisplayColorsTest, WithOneLevelShownRoomsGiveTheirFloorAndRoofsNothing) {
  TMCCountedPtr<FacetMesh> all = Build(0);
  fBuilding->ShowAll(0);
  TMCCountedPtr<FacetMesh> one = Build(0);
  ASSERT_LT(one->GetFacetCount(), all->GetFacetCount());
  fRoom->SetFlag(kSelectedFlag);
  ASSERT_TRUE(fBuilding->UpdateFacetMeshColors(one, 0));
  const TMCColorRGBA selected = ToMeshColor(Color(kSelectedColor));
  uint32 painted = 0;
  for (const TMCColorRGBA& c : one->fColors) painted += c == selected;
  EXPECT_EQ(painted, fRoom->GetFloorTriangleCount());
}

// A mesh that no longer matches the building is left as it was: nothing is written past
// its colours or out of step with its triangles.
TEST_F(DisplayColorsTest, MismatchedMeshIsRefusedAndLeftUnpainted) {
  TMCCountedPtr<FacetMesh> mesh = Build(0);
  TMCCountedPtr<FacetMesh> before = Build(0);
  fSpur->SetFlag(kHiddenFlag);
  fRoom->SetFlag(kSelectedFlag);
  EXPECT_FALSE(fBuilding->UpdateFacetMeshColors(mesh, 0));
  ExpectSameColors(*mesh, *before);

  fSpur->ClearFlag(kHiddenFlag);
  fLevel->MakeWall(TVector2(20, 0), TVector2(25, 0));
  EXPECT_FALSE(fBuilding->UpdateFacetMeshColors(mesh, 0));
  ExpectSameColors(*mesh, *before);
  EXPECT_FALSE(fBuilding->UpdateFacetMeshColors(nullptr, 0));
}

TEST_F(DisplayColorsTest, FlatShadingScalesEveryByteByTheFirstNormal) {
  const TMCColorRGBA8 color{200, 100, 50, 255};
  EXPECT_EQ(ShadeFacetColor(color, TVector3(0, 0, 1)), color);
  EXPECT_EQ(ShadeFacetColor(color, TVector3(1, 0, 0)), (TMCColorRGBA8{170, 85, 42, 216}));
}

// Any mix of selection, extended selection and marks, repainted, gives a fresh mesh's
// colours.
TEST_F(DisplayColorsTest, RepaintEqualsFreshBuildForRandomSelections) {
  std::mt19937 random(19);
  std::vector<CommonBase*> elements;
  for (Level* level : {fBuilding->GetLevel(0), fBuilding->GetLevel(1)}) {
    for (VPoint* p : level->GetPlan().GetPoints()) elements.push_back(p);
    for (Wall* w : level->GetPlan().GetWalls()) elements.push_back(w);
    for (Room* r : level->GetPlan().GetRooms()) elements.push_back(r);
    for (Roof* r : level->GetPlan().GetRoofs()) elements.push_back(r);
  }
  const uint32 bits[] = {kSelectedFlag, kExtendedSelectionFlag, 0x10, 0x80000};
  for (int round = 0; round < 40; ++round) {
    const int32 flags = (round % 4) * 4;
    TMCCountedPtr<FacetMesh> mesh = Build(flags);
    for (CommonBase* element : elements)
      for (const uint32 bit : bits)
        if (random() % 4 == 0) element->SetFlags(element->GetFlags() ^ bit);
    ASSERT_TRUE(fBuilding->UpdateFacetMeshColors(mesh, flags)) << round;
    ExpectSameColors(*mesh, *Build(flags));
  }
}

}  // namespace
