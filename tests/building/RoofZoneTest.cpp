// Roof zones laid out from outlines, and the level's roofs made over them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "building/RoofFixture.h"

namespace {

struct XY {
  float x;
  float y;
};

// Each section of a zone pairs an eave point, fBottom, with a spine point, fTop. The helpers list
// either row in section order, so index i names the same section in both lists.
class RoofZoneTest : public RoofFixture {
 protected:
  static std::vector<XY> Eaves(const Roof* roof) {
    std::vector<XY> result;
    for (const ZoneSection& s : roof->GetZone().GetSections())
      result.push_back({s.fBottom->GetPosition().x, s.fBottom->GetPosition().y});
    return result;
  }
  static std::vector<XY> Spines(const Roof* roof) {
    std::vector<XY> result;
    for (const ZoneSection& s : roof->GetZone().GetSections())
      result.push_back({s.fTop->GetPosition().x, s.fTop->GetPosition().y});
    return result;
  }
  // The size check comes first because the loop indexes both lists by the same i. Being fatal
  // inside a helper, it ends this function but not the calling test, which goes on with its next
  // expectation.
  static void ExpectPoints(const std::vector<XY>& actual, const std::vector<XY>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << i;
      EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << i;
    }
  }
  // Writes by index with no bounds check, so the list must not be longer than the zone has
  // sections.
  void SetSpines(Roof* roof, const std::vector<XY>& spines) {
    for (uint32 i = 0; i < spines.size(); ++i)
      roof->GetZone().GetSections()[i].fTop->SetPosition(TVector2(spines[i].x, spines[i].y));
  }
};

// The outline is 10 by 6, so edges moving inwards at one pace meet after half the shorter side, 3:
// the spine runs from (3, 3) to (7, 3), since 10 - 3 = 7. The eaves are pushed out by the wall
// thickness of 0.2, but the spine is still measured from the outline itself.
TEST_F(RoofZoneTest, RectangleBoxHipCollapsesAtItsFirstEdgeAndOverhangsByTheWallThickness) {
  Roof* roof = Rectangle(kBoxHipRoof);
  ASSERT_NE(roof, nullptr);
  ExpectPoints(Spines(roof), {{3, 3}, {3, 3}, {7, 3}, {7, 3}});
  ExpectPoints(Eaves(roof), {{-0.2f, -0.2f}, {-0.2f, 6.2f}, {10.2f, 6.2f}, {10.2f, -0.2f}});
  EXPECT_TRUE(roof->HasFlag(kRoofSpineRightFlag));
  EXPECT_LT(roof->GetZone().GetEaveArea(), 0);
}

TEST_F(RoofZoneTest, SquareBoxHipCollapsesToItsCentre) {
  // Set before the roof is made, because the overhang goes into the eaves at that point; zero
  // leaves the eaves on the outline.
  Data().fDefaultWallThickness = 0;
  Roof* roof = MakeRoof({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, kBoxHipRoof);
  ExpectPoints(Eaves(roof), {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  ExpectPoints(Spines(roof), {{5, 5}, {5, 5}, {5, 5}, {5, 5}});
}

struct CornerCase {
  std::string name;
  ERoofType type;
  std::vector<std::pair<float, float>> outline;
  std::vector<XY> eaves;
};

void PrintTo(const CornerCase& c, std::ostream* out) { *out << c.name; }

class RoofZoneCorners : public RoofZoneTest, public testing::WithParamInterface<CornerCase> {};

// Points are compared by index, so the right corners in a rotated order fail. For the hip types
// and the rim the first outline point has to end up as the last section.
TEST_P(RoofZoneCorners, BecomeSectionsFromTheOutlinesSecondPointOn) {
  const CornerCase& c = GetParam();
  Data().fDefaultWallThickness = 0;
  TMCCountedPtrArray<VPoint> outline;
  for (const auto& [x, y] : c.outline) outline.AddElem(Point(x, y));
  Roof* roof = fLevel->MakeRoof(outline, c.type);
  ASSERT_NE(roof, nullptr);
  ExpectPoints(Eaves(roof), c.eaves);
}

// Worked through for the reversed case: (0, 0), (4, 0), (4, 4), (0, 4) turns into (0, 4), (4, 4),
// (4, 0), (0, 0), and starting at its second point gives (4, 4), (4, 0), (0, 0), (0, 4). The box
// type ignores the L shape and starts at the low corner of the bounding box instead.
INSTANTIATE_TEST_SUITE_P(
    Table, RoofZoneCorners,
    testing::Values(CornerCase{"TriangleHip", kHipRoof, {{0, 0}, {0, 4}, {4, 0}}, {{0, 4}, {4, 0}, {0, 0}}},
                    CornerCase{"TriangleRidgedHip", kRidgedHipRoof, {{0, 0}, {0, 4}, {4, 0}}, {{0, 4}, {4, 0}, {0, 0}}},
                    CornerCase{"TriangleRim", kRimRoof, {{0, 0}, {0, 4}, {4, 0}}, {{0, 4}, {4, 0}, {0, 0}}},
                    CornerCase{"CollinearPointsAreNoCorners",
                               kHipRoof,
                               {{0, 0}, {0, 2}, {0, 4}, {2, 4}, {4, 4}, {4, 0}},
                               {{0, 4}, {4, 4}, {4, 0}, {0, 0}}},
                    CornerCase{"RepeatedPointKeepsItsCorner",
                               kHipRoof,
                               {{0, 0}, {0, 4}, {0, 4}, {4, 4}, {4, 0}, {0, 0}},
                               {{0, 4}, {4, 4}, {4, 0}, {0, 0}}},
                    CornerCase{"CounterClockwiseOutlineIsReversed",
                               kHipRoof,
                               {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
                               {{4, 4}, {4, 0}, {0, 0}, {0, 4}}},
                    CornerCase{"LShapeKeepsItsReflexCorner",
                               kHipRoof,
                               {{0, 0}, {0, 8}, {4, 8}, {4, 4}, {10, 4}, {10, 0}},
                               {{0, 8}, {4, 8}, {4, 4}, {10, 4}, {10, 0}, {0, 0}}},
                    CornerCase{"BoxTypesTakeTheBoxCorners",
                               kGableXRoof,
                               {{0, 0}, {0, 8}, {4, 8}, {4, 4}, {10, 4}, {10, 0}},
                               {{0, 0}, {0, 8}, {10, 8}, {10, 0}}}),
    [](const testing::TestParamInfo<CornerCase>& info) { return info.param.name; });

TEST_F(RoofZoneTest, GableXSpineRunsAlongTheMiddleOfTheBoxToItsEaveEdges) {
  Roof* roof = Rectangle(kGableXRoof);
  // Half of the depth 6 puts the ridge at y = 3. Its ends lie at -0.2 and 10.2, on the overhanging
  // eaves, where a box hip would stop at 3 and 7.
  ExpectPoints(Spines(roof), {{-0.2f, 3}, {-0.2f, 3}, {10.2f, 3}, {10.2f, 3}});
}

TEST_F(RoofZoneTest, RidgedHipPullsFacingSpineRunsTogetherIntoOneRidge) {
  Data().fDefaultWallThickness = 0;
  // A rectangle with a bay on its top side: the hip spine steps up into the bay with two
  // facing runs at x = 3.5 and x = 6.5, which the ridged hip joins at x = 5.
  const std::initializer_list<std::pair<float, float>> bay = {{0, 0}, {0, 3}, {2, 3},  {2, 4},
                                                              {8, 4}, {8, 3}, {10, 3}, {10, 0}};
  // The main part is 3 deep, so each edge moves in by 1.5: x = 1.5 and 8.5 at the ends, 2 + 1.5 =
  // 3.5 and 8 - 1.5 = 6.5 in the bay, and 4 - 1.5 = 2.5 at its top. The ridged hip moves the four
  // bay points to the mean of 3.5 and 6.5, keeps their y and drops no section.
  ExpectPoints(
      Spines(MakeRoof(bay, kHipRoof)),
      {{1.5f, 1.5f}, {3.5f, 1.5f}, {3.5f, 2.5f}, {6.5f, 2.5f}, {6.5f, 1.5f}, {8.5f, 1.5f}, {8.5f, 1.5f}, {1.5f, 1.5f}});
  ExpectPoints(Spines(MakeRoof(bay, kRidgedHipRoof)),
               {{1.5f, 1.5f}, {5, 1.5f}, {5, 2.5f}, {5, 2.5f}, {5, 1.5f}, {8.5f, 1.5f}, {8.5f, 1.5f}, {1.5f, 1.5f}});
}

TEST_F(RoofZoneTest, RidgedHipOfFourSectionsKeepsTheHipSpine) {
  ExpectPoints(Spines(Rectangle(kRidgedHipRoof)), Spines(Rectangle(kHipRoof)));
}

struct OrientationCase {
  std::string name;
  std::vector<XY> spines;
  bool right;
};

void PrintTo(const OrientationCase& c, std::ostream* out) { *out << c.name; }

class RoofZoneOrientation : public RoofZoneTest, public testing::WithParamInterface<OrientationCase> {};

// A box hip starts with the right flag set, so the cases that expect false also show that the flag
// gets cleared. In the tie, (0, 3) and (5, 0) lie on their edges and count as left against two on
// the right; a third point on its edge makes it 3 to 1 and clears the flag.
TEST_P(RoofZoneOrientation, FollowsTheMajorityOfTheEdgesAndATieGoesRight) {
  // Eaves (0, 0), (0, 6), (10, 6), (10, 0): each edge asks where the spine point of its
  // first section lies; a spine point on the eave line counts as left.
  Data().fDefaultWallThickness = 0;
  Roof* roof = Rectangle(kBoxHipRoof);
  SetSpines(roof, GetParam().spines);
  roof->GetZone().DetermineZoneOrientation(roof);
  EXPECT_EQ(roof->HasFlag(kRoofSpineRightFlag), GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Table, RoofZoneOrientation,
                         testing::Values(OrientationCase{"AllInside", {{3, 3}, {3, 3}, {7, 3}, {7, 3}}, true},
                                         OrientationCase{
                                             "TwoOnTheirEdgesIsATie", {{0, 3}, {3, 3}, {7, 3}, {5, 0}}, true},
                                         OrientationCase{"ThreeOnTheirEdges", {{0, 3}, {5, 6}, {7, 3}, {5, 0}}, false},
                                         OrientationCase{"AllOutside", {{-3, 3}, {5, 9}, {13, 3}, {5, -3}}, false}),
                         [](const testing::TestParamInfo<OrientationCase>& info) { return info.param.name; });

TEST_F(RoofZoneTest, BoxWithoutExtentLeavesTheEavesWhereTheyAre) {
  Roof* roof = Rectangle(kBoxHipRoof);
  const std::vector<XY> eaves = Eaves(roof);
  TBBox2D flat;
  flat.AddPoint(TVector2(0, 3));
  flat.AddPoint(TVector2(10, 3));
  roof->GetZone().AdjustZonePoints(flat, &Data());
  ExpectPoints(Eaves(roof), eaves);
}

TEST_F(RoofZoneTest, SpineOfAZoneWithoutInsideStartsInTheZoneNotAtTheOrigin) {
  // Four eave points on one line, far from the plan's origin: no edge collapses inside.
  Roof* roof = MakeRoof({{100, 100}, {100, 106}, {110, 106}, {110, 100}}, kBoxHipRoof);
  const TVector2 eaves[4] = {{100, 100}, {105, 100}, {110, 100}, {105, 100}};
  // The points are flattened after the roof is made, because MakeRoof refuses an outline without
  // area. All four then lie on y = 100 between x = 100 and 110, and the spine must stay in that
  // range.
  for (uint32 i = 0; i < 4; ++i) roof->GetZone().GetSections()[i].fBottom->SetPosition(eaves[i]);
  roof->GetZone().BuildCentralSpine();
  for (const XY& spine : Spines(roof)) {
    EXPECT_GE(spine.x, 100);
    EXPECT_LE(spine.x, 110);
    EXPECT_NEAR(spine.y, 100, 1e-4f);
  }
}

TEST_F(RoofZoneTest, CopyMakesNewPointsForTheOtherRoofWithoutExtendedSelection) {
  Roof* source = Rectangle(kGableXRoof);
  source->ValidateTessellation();
  ZoneSection& first = source->GetZone().GetSections()[0];
  first.fBottom->SetFlag(kSelectedFlag | kExtendedSelectionFlag);
  first.fBottom->SetNameObject(Data().GetNames().GetOrAdd(TMCString15("Ridge")));
  Roof* target = Rectangle(kHipRoof);
  target->GetZone().Copy(source->GetZone(), target);
  ASSERT_EQ(target->GetZone().GetSectionCount(), 4u);
  ExpectPoints(Spines(target), Spines(source));
  ExpectPoints(Eaves(target), Eaves(source));
  for (uint32 i = 0; i < 4; ++i) {
    const ZoneSection& copied = target->GetZone().GetSections()[i];
    EXPECT_NE(copied.fBottom, source->GetZone().GetSections()[i].fBottom);
    EXPECT_EQ(copied.fBottom->GetRoof(), target);
    EXPECT_TRUE(copied.fTop->IsSpine());
    EXPECT_EQ(copied.fGable, 0);
  }
  const RoofPoint* copiedFirst = target->GetZone().GetSections()[0].fBottom;
  // Comparing the whole flag word shows that selection is carried over and that extended
  // selection, set on the source above, is not. The name Ridge stays behind as well.
  EXPECT_EQ(copiedFirst->GetFlags(), uint32{kSelectedFlag});
  EXPECT_EQ(copiedFirst->GetName(), TMCString15("Roof Point"));

  // Copying a zone onto itself must change nothing. A copy that emptied its target first would
  // lose the points it still has to read, so the same point object has to be there afterwards.
  const RoofPoint* before = target->GetZone().GetSections()[0].fBottom;
  target->GetZone().Copy(target->GetZone(), target);
  EXPECT_EQ(target->GetZone().GetSections()[0].fBottom, before);
}

TEST_F(RoofZoneTest, MakeRoofPutsTheRoofInThePlanAndSelectsNothing) {
  Data().fStatusValid = 1;
  Roof* roof = Rectangle(kHipRoof);
  ASSERT_NE(roof, nullptr);
  ASSERT_EQ(GetPlan().GetRoofs().GetElemCount(), 1u);
  EXPECT_EQ(GetPlan().GetRoofs()[0], roof);
  EXPECT_EQ(roof->GetLevel(), fLevel);
  EXPECT_EQ(Data().fStatusValid, 0);
}

struct RefusedCase {
  std::string name;
  std::vector<std::pair<float, float>> outline;
  int32 type;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RoofZoneRefused : public RoofZoneTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RoofZoneRefused, LeavesNoRoofInThePlan) {
  const RefusedCase& c = GetParam();
  TMCCountedPtrArray<VPoint> outline;
  for (const auto& [x, y] : c.outline) outline.AddElem(Point(x, y));
  EXPECT_EQ(fLevel->MakeRoof(outline, static_cast<ERoofType>(c.type)), nullptr);
  EXPECT_TRUE(GetPlan().GetRoofs().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, RoofZoneRefused,
                         testing::Values(RefusedCase{"TwoPoints", {{0, 0}, {4, 4}}, kHipRoof},
                                         RefusedCase{"CollinearHip", {{0, 0}, {2, 0}, {4, 0}}, kHipRoof},
                                         RefusedCase{"CollinearBox", {{0, 0}, {2, 0}, {4, 0}}, kGableXRoof},
                                         RefusedCase{"SamePointThrice", {{1, 1}, {1, 1}, {1, 1}}, kShedMaxYRoof},
                                         RefusedCase{"UnknownType", {{0, 0}, {0, 4}, {4, 4}}, 10}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(RoofZoneTest, MakeRoofThatFailsLeavesNoHalfMadeRoofInThePlan) {
  const TMCCountedPtrArray<VPoint> outline = Outline({{0, 0}, {0, 6}, {10, 6}, {10, 0}});
  bool made = false;
  // Makes the first allocation fail, then the second, and so on, until a run yields a roof. The
  // upper bound stops the loop if MakeRoof never succeeds, and the check after the loop reports
  // that case.
  for (uint64_t failAt = 1; failAt < 10000 && !made; ++failAt) {
    fEnvironment->Memory().FailAllocation(failAt);
    Roof* roof = fLevel->MakeRoof(outline, kGableXRoof);
    // Failure is switched off before the checks, which may allocate themselves.
    fEnvironment->Memory().FailAllocation(0);
    made = roof != nullptr;
    if (made) {
      EXPECT_EQ(roof->GetZone().GetSectionCount(), 4u);
      EXPECT_EQ(GetPlan().GetRoofs().GetElemCount(), 1u);
    } else {
      ASSERT_TRUE(GetPlan().GetRoofs().IsEmpty()) << failAt;
    }
  }
  EXPECT_TRUE(made);
}

TEST_F(RoofZoneTest, RoofOverTheRoomsPerimeterFollowsTheBoundaryWalls) {
  // Two rooms side by side: the wall between them has a room on each side and is no
  // boundary.
  VPoint* a = Point(0, 0);
  VPoint* b = Point(0, 6);
  VPoint* c = Point(5, 6);
  VPoint* d = Point(10, 6);
  VPoint* e = Point(10, 0);
  VPoint* f = Point(5, 0);
  const TMCCountedPtr<Room> left = LooseRoom();
  const TMCCountedPtr<Room> right = LooseRoom();
  for (Wall* wall : {Join(a, b), Join(b, c), Join(f, a)}) wall->SetRoom(1, left);
  for (Wall* wall : {Join(c, d), Join(d, e), Join(e, f)}) wall->SetRoom(1, right);
  // Slot 0 is the side left of the wall's direction. This wall runs from (5, 6) down to (5, 0), so
  // the room with the larger x is on its left. The other walls go clockwise round the house and
  // leave slot 0 empty.
  Wall* middle = Join(c, f);
  middle->SetRoom(0, right);
  middle->SetRoom(1, left);
  TMCCountedPtrArray<VPoint> perimeter;
  ASSERT_TRUE(GetPlan().GetRoomsPerimeter(perimeter));
  Roof* roof = fLevel->MakeRoof(perimeter, kHipRoof);
  ASSERT_NE(roof, nullptr);
  // Two collinear points on the long sides are no corners.
  EXPECT_EQ(roof->GetZone().GetSectionCount(), 4u);
  EXPECT_LT(roof->GetZone().GetEaveArea(), 0);
  for (const ZoneSection& section : roof->GetZone().GetSections()) {
    const TVector2 p = section.fBottom->GetPosition();
    // The outline is centred on (5, 3), so distances of 5.2 and 3.2 are half of 10 and of 6 plus
    // the overhang of 0.2. Measuring from the centre leaves the order of the corners open.
    EXPECT_NEAR(std::fabs(p.x - 5), 5.2f, 1e-5f);
    EXPECT_NEAR(std::fabs(p.y - 3), 3.2f, 1e-5f);
  }
}

}  // namespace
