/*
 * Checks that a plan survives being written as text and read back, and that damaged text does no
 * harm to the plan. Most tests hand a short "Plan" block to a helper that steps the token stream
 * onto the keyword and then lets the plan read the rest into the fixture's empty level. Walls
 * refer to points by their index in the order the points appear, so the tests look at the plan's
 * points and walls together. The two parameterised suites put different wall entries into one
 * fixed two-point block and compare the outcome with the case's expectation.
 */
#include <gtest/gtest.h>

#include <string>

#include "building/PlanFixture.h"
#include "host/TMCiostream.h"
#include "runtime/TokenStream.h"

namespace {

class PlanStorageTest : public PlanFixture {
 protected:
  // Reads a "Plan" block into the fixture's empty level.
  MCResult ReadPlan(const std::string& text) {
    // The stream has to stand on the block's keyword before the plan reads it, hence the token
    // taken here. The checks are EXPECT because ASSERT returns without a value and does not
    // compile in a function that returns a result.
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    EXPECT_EQ(stream->NextToken(), MC_S_OK);
    EXPECT_EQ(stream->TokenKeyword(), MakeFourCC("Plan"));
    return GetPlan().Read(stream);
  }
  // Gives points 0 at (0, 0) and 1 at (4, 0), so 0 and 1 are the valid wall indices. The wall's
  // closing brace follows the entries directly, so they must end with a newline.
  static std::string TwoPointsAnd(const std::string& wall) {
    return "Plan {\n Poin {\n  Posi 0 0\n }\n Poin {\n  Posi 4 0\n }\n Wall {\n" + wall + " }\n}\n";
  }
};

TEST_F(PlanStorageTest, DocumentWithWallsRoundTrips) {
  // The centre becomes point 0 and the far ends points 1 to 3; the loose point at (9, 9) is point
  // 4. That order gives the indices checked after reading.
  VPoint* centre = Point(0, 0);
  Wall* arched = WallTo(centre, 4, 0);
  arched->SetArcOffset(-0.7f);
  arched->SetArcPointCount(5);
  arched->SetThickness(0.3f);
  arched->SetWallHeight(2.5f);
  arched->SetDomains(5, 1, 7);
  arched->SetFlag(kSelectedFlag);
  WallTo(centre, 0, 4);
  WallTo(centre, -4, 0.5f);
  Point(9, 9)->SetFlag(kHiddenFlag);
  const std::string first = WritePlan(GetPlan());

  // A separate building makes the read walls find their ends among the new plan's own points.
  BuildingPrim* other = new BuildingPrim();
  Level* level = other->GetLevel(0);
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(first);
  ASSERT_EQ(stream->NextToken(), MC_S_OK);
  ASSERT_EQ(level->GetPlan().Read(stream), MC_S_OK);
  const Plan& read = level->GetPlan();
  ASSERT_EQ(read.GetPoints().GetElemCount(), 5u);
  ASSERT_EQ(read.GetWalls().GetElemCount(), 3u);
  Wall* wall = read.GetWalls()[0];
  EXPECT_EQ(wall->GetStartPoint(), read.GetPoints()[0]);
  EXPECT_EQ(wall->GetEndPoint(), read.GetPoints()[1]);
  EXPECT_FLOAT_EQ(wall->GetArcOffset(), -0.7f);
  EXPECT_EQ(wall->GetArcPointCount(), 5);
  EXPECT_FLOAT_EQ(wall->GetThickness(), 0.3f);
  EXPECT_FLOAT_EQ(wall->GetHeight(), 2.5f);
  EXPECT_EQ(wall->GetLeftDomain(), 5u);
  EXPECT_EQ(wall->GetBorderDomain(), 7u);
  EXPECT_TRUE(wall->HasFlag(kSelectedFlag));
  EXPECT_EQ(wall->GetName(), arched->GetName());
  EXPECT_EQ(read.GetPoints()[0]->GetWallCount(), 3u);
  EXPECT_TRUE(read.GetPoints()[4]->HasFlag(kHiddenFlag));
  // Writing the read plan again must give the same text, which also covers written values that
  // have no check of their own above.
  EXPECT_EQ(WritePlan(level->GetPlan()), first);
  other->Release();
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in the suite.
struct BadEnds {
  const char* name;
  const char* entries;
  MCResult result;
};

class PlanStorageBadEnds : public PlanStorageTest, public testing::WithParamInterface<BadEnds> {};

TEST_P(PlanStorageBadEnds, DropTheWallAndTouchNothingElse) {
  EXPECT_EQ(ReadPlan(TwoPointsAnd(GetParam().entries)), GetParam().result);
  EXPECT_TRUE(GetPlan().GetWalls().IsEmpty());
  ASSERT_EQ(GetPlan().GetPoints().GetElemCount(), 2u);
  // A dropped wall must not stay registered at either end: a valid first index, as in "0 2", must
  // leave no reference behind.
  for (VPoint* point : GetPlan().GetPoints()) EXPECT_EQ(point->GetWallCount(), 0u);
}

// In "Inde 2 0 2" the first number is the array's length and the others are the indices, so 2 is
// the first index past two points. Unusable ends drop the wall and the read still succeeds; an
// array of one index fails the read itself.
INSTANTIATE_TEST_SUITE_P(Walls, PlanStorageBadEnds,
                         testing::Values(BadEnds{"IndexPastThePoints", "  Inde 2 0 2\n", MC_S_OK},
                                         BadEnds{"HugeIndex", "  Inde 2 2147483647 0\n", MC_S_OK},
                                         BadEnds{"NegativeIndex", "  Inde 2 -1 1\n", MC_S_OK},
                                         BadEnds{"SamePointTwice", "  Inde 2 1 1\n", MC_S_OK},
                                         BadEnds{"NoIndices", "  Thic 0.5\n", MC_S_OK},
                                         BadEnds{"ShortIndexArray", "  Inde 1 0\n", MC_E_STREAMREAD}),
                         [](const testing::TestParamInfo<BadEnds>& info) { return info.param.name; });

// The first entry joins points 0 and 1, the second points 1 and 2. The wall must leave point 0
// when it moves, or that point would still count it. Point 0 has no position entry and stays at
// the origin.
TEST_F(PlanStorageTest, SecondIndexEntryMovesTheWallInsteadOfDoublingIt) {
  ASSERT_EQ(ReadPlan("Plan {\n Poin {\n }\n Poin {\n  Posi 4 0\n }\n Poin {\n  Posi 4 4\n }\n"
                     " Wall {\n  Inde 2 0 1\n  Inde 2 1 2\n }\n}\n"),
            MC_S_OK);
  ASSERT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
  EXPECT_EQ(GetPlan().GetPoints()[0]->GetWallCount(), 0u);
  EXPECT_EQ(GetPlan().GetPoints()[1]->GetWallCount(), 1u);
  EXPECT_EQ(GetPlan().GetPoints()[2]->GetWallCount(), 1u);
  EXPECT_EQ(GetPlan().GetPoints()[0]->GetPosition(), TVector2(0, 0));
}

struct ArcCountCase {
  const char* name;
  const char* segments;
  int32 points;
};

class PlanStorageArcCount : public PlanStorageTest, public testing::WithParamInterface<ArcCountCase> {};

// The text gives segments while the wall keeps points, one more than segments: 4 becomes 5. The
// result is held between 2 and kMaxArcPointCount. The arc offset of 1 makes the wall curved, so
// its direction at the start depends on the bounded count and must stay finite.
TEST_P(PlanStorageArcCount, IsBoundedWhateverTheFileSays) {
  const std::string entries = std::string("  ArcO 1\n  ArcS ") + GetParam().segments + "\n  Inde 2 0 1\n";
  ASSERT_EQ(ReadPlan(TwoPointsAnd(entries)), MC_S_OK);
  ASSERT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
  Wall* wall = GetPlan().GetWalls()[0];
  EXPECT_EQ(wall->GetArcPointCount(), GetParam().points);
  const TVector2 d = wall->GetCurvedDirection(wall->GetStartPoint());
  EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
}

// One more than 2147483647 does not fit an int32, so this case also covers the step from segments
// to points.
INSTANTIATE_TEST_SUITE_P(Walls, PlanStorageArcCount,
                         testing::Values(ArcCountCase{"One", "1", 2}, ArcCountCase{"Zero", "0", 2},
                                         ArcCountCase{"Negative", "-40", 2}, ArcCountCase{"Four", "4", 5},
                                         ArcCountCase{"Huge", "2147483647", kMaxArcPointCount}),
                         [](const testing::TestParamInfo<ArcCountCase>& info) { return info.param.name; });

// 917505 is 0xE0001: the three high bits are dropped and bit 0 stays. The point inside the unknown
// "Blob" block must not be added to the plan, and the wall from point 0 to itself is dropped.
TEST_F(PlanStorageTest, TransientPointFlagsAndUnknownEntriesAreDropped) {
  ASSERT_EQ(ReadPlan("Plan {\n Poin {\n  Flag 917505\n  Zzzz 1 2 3\n }\n Blob {\n  Poin {\n  }\n }\n"
                     " Wall {\n  Inde 2 0 0\n  Xtra {\n   Inde 2 0 0\n  }\n }\n}\n"),
            MC_S_OK);
  ASSERT_EQ(GetPlan().GetPoints().GetElemCount(), 1u);
  VPoint* point = GetPlan().GetPoints()[0];
  EXPECT_EQ(point->GetPosition(), TVector2(0, 0));
  EXPECT_EQ(point->GetFlags(), 0x1u);
  EXPECT_TRUE(GetPlan().GetWalls().IsEmpty());
}

// A missing brace answers MC_S_FALSE, for the plan itself as well as for a wall nested in it,
// which differs from the error code of a failed array read.
TEST_F(PlanStorageTest, BlockWithoutItsBraceIsRefused) {
  EXPECT_EQ(ReadPlan("Plan 3\n"), MC_S_FALSE);
  EXPECT_EQ(ReadPlan("Plan {\n Wall 7\n}\n"), MC_S_FALSE);
  EXPECT_TRUE(GetPlan().GetWalls().IsEmpty());
}

}  // namespace
