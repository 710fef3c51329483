/*
 * Checks how a building is read from and written to its text record. Tests feed short records to
 * the fixture's building, then look at its levels, domains and paths, or write it out again and
 * compare the text. Three areas get tables of cases: the version rule for the texture length, the
 * stored ground index, and records that break off or are malformed. A failed read must leave the
 * building as it was, so those tests load a good record first and compare the state before and
 * after.
 */
#include <gtest/gtest.h>

#include "building/BuildingFixture.h"

namespace {

using BuildingRecordTest = BuildingFixture;

// The first number after "Priv" is a count, so 2,4,7 means the two ids 4 and 7. "Cellar" stands
// below ground index 1, and its height 2.5 puts its elevation at -2.5.
const char* const kTwoLevels =
    "Buil {\n"
    "Vers 1.3\n"
    "UVLe 2.5\n"
    "Priv 2,4,7\n"
    "ShDo \"Brick\"\n"
    "ShDo \"Slate\"\n"
    "Leve {\nLevH 2.5\nPlan {\n}\nFlag 1\nName \"Cellar\"\n}\n"
    "Leve {\nLevH -1\nPlan {\n}\nFlag 0\nName \"Ground Floor\"\n}\n"
    "GrdI 1\n"
    "}\n";

TEST_F(BuildingRecordTest, RecordReadsBackAndWritesTheSameText) {
  ASSERT_EQ(ReadRecord(kTwoLevels), MC_S_OK);
  EXPECT_EQ(fBuilding->GetLevelCount(), 2u);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cellar", "Ground Floor"}));
  EXPECT_EQ(Elevations(), (std::vector<float>{-2.5f, 0}));
  EXPECT_EQ(fBuilding->GetData().fUVLength, 2.5f);
  ASSERT_EQ(fBuilding->GetUVSpaceCount(), 10u);
  EXPECT_EQ(fBuilding->GetShadingDomain(8).fId, 8);
  EXPECT_EQ(fBuilding->GetShadingDomain(9).fName, "Slate");
  EXPECT_EQ(fBuilding->GetPrivateGroupPath().fIds.GetElemCount(), 2u);
  // The round trip compares two written texts with each other, not with the input, so the layout
  // of the input need not survive.
  const std::string written = WriteRecord();
  BuildingPrim* copy = new BuildingPrim();
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(written);
  EXPECT_EQ(copy->ReadContent(stream), MC_S_OK);
  TMCCountedPtr<MemoryTokenStream> again = MemoryTokenStream::Create();
  EXPECT_EQ(copy->WriteContent(again), MC_S_OK);
  // The line end is added by hand after WriteContent, because the text is compared character by
  // character with what WriteRecord returned.
  again->GetIOStream()->EndLine();
  EXPECT_EQ(std::string(again->GetText()), written);
  copy->Release();
}

TEST_F(BuildingRecordTest, DefaultDomainsAndEmptyPathsWriteNoEntry) {
  const std::string written = WriteRecord();
  EXPECT_EQ(written.find("ShDo"), std::string::npos);
  // The image path tags FBRP and LRRP both end in these letters, so one search covers them.
  EXPECT_EQ(written.find("RP"), std::string::npos);
}

struct VersionCase {
  const char* version;  // the "Vers" line, or empty for none
  const char* height;
  float uvLength;
};

class BuildingRecordVersionTest : public BuildingFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(BuildingRecordVersionTest, OnlyRecordsOlderThanTheCurrentVersionGetTheLegacyUVLength) {
  const VersionCase& c = GetParam();
  const std::string text = std::string("Buil {\n") + c.version + "UVLe 50\nLeve {\nLevH " + c.height + "\n}\n}\n";
  ASSERT_EQ(ReadRecord(text), MC_S_OK);
  EXPECT_EQ(fBuilding->GetData().fUVLength, c.uvLength);
}

// Every row stores 50. Version 1.3 and the newer 1.4 keep it, while 1.2 and a record without a
// version get 10. Age alone does not decide: version 1.2 with a level height of 12 also keeps 50.
INSTANTIATE_TEST_SUITE_P(Versions, BuildingRecordVersionTest,
                         ::testing::Values(VersionCase{"Vers 1.3\n", "3", 50}, VersionCase{"Vers 1.2\n", "3", 10},
                                           VersionCase{"", "3", 10}, VersionCase{"Vers 1.2\n", "12", 50},
                                           VersionCase{"Vers 1.4\n", "3", 50}));

TEST_F(BuildingRecordTest, UnknownEntriesAndBlocksAreSkippedInsideAndOutsideTheRecord) {
  // The unknown blocks hold known tags on purpose. The "Leve" in "Odds" must not add a level, the
  // "GrdI" in "More" must not set the ground index, and the "LevH 9" in "What" must not replace
  // height 4.
  ASSERT_EQ(ReadRecord("Xtra 5 6\nOdds {\nLeve {\n}\n}\nBuil {\nNewK \"x\"\nMore {\nGrdI 3\n}\n"
                       "Leve {\nLevH 4\nWhat {\nLevH 9\n}\nPlan {\nPoin {\nPosi 1 2\n}\n}\n}\nGrdI 0\n}\nTail 1\n"),
            MC_S_OK);
  ASSERT_EQ(fBuilding->GetLevelCount(), 1u);
  EXPECT_EQ(fBuilding->GetLevel(0)->GetHeight(), 4.0f);
}

struct GroundCase {
  const char* levels;
  int32 stored;
  int32 ground;
};

class BuildingRecordGroundTest : public BuildingFixture, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(BuildingRecordGroundTest, StoredGroundIndexIsTakenOnlyForALevelReadSoFar) {
  const GroundCase& c = GetParam();
  ASSERT_EQ(ReadRecord(std::string("Buil {\n") + c.levels + "GrdI " + std::to_string(c.stored) + "\n}\n"), MC_S_OK);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), c.ground);
}

const char* const kThree = "Leve {\n}\nLeve {\n}\nLeve {\n}\n";
// With three levels the valid indices are 0 to 2, and anything else falls back to 0. The negative
// rows fit an index taken by its size without the sign: -2 gives 2, while -3 and -4 lie past the
// end and give 0. Without levels, 0 is the answer whatever was stored.
INSTANTIATE_TEST_SUITE_P(Indices, BuildingRecordGroundTest,
                         ::testing::Values(GroundCase{kThree, 5, 0}, GroundCase{kThree, -4, 0},
                                           GroundCase{kThree, -2, 2}, GroundCase{kThree, 1, 1},
                                           GroundCase{kThree, -3, 0}, GroundCase{"", -2, 0}, GroundCase{"", 0, 0}));

TEST_F(BuildingRecordTest, LevelLosesItsTransientFlagsWhenRead) {
  ASSERT_EQ(ReadRecord("Buil {\nLeve {\nFlag 31\n}\n}\n"), MC_S_OK);
  // 31 sets bits 0 to 4. The result 0x5 holds bits 0 and 2, so bits 1, 3 and 4 are dropped on
  // reading.
  EXPECT_EQ(fBuilding->GetLevel(0)->GetFlags(), 0x5u);
}

// Each record fails part-way; the building must keep what it had before the read.
class BuildingRecordFailureTest : public BuildingFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuildingRecordFailureTest, FailedReadLeavesTheBuildingAsItWasAndAnswersTheError) {
  ASSERT_EQ(ReadRecord(kTwoLevels), MC_S_OK);
  fBuilding->GetData().fFrontBackImagePath = "/images/front.png";
  const std::string before = WriteRecord();
  // The pointer is kept to show that the same level object survives; a building restored from a
  // copy would write equal text but hold other objects.
  Level* cellar = fBuilding->GetLevel(0);
  EXPECT_NE(ReadRecord(GetParam()), MC_S_OK);
  EXPECT_EQ(WriteRecord(), before);
  EXPECT_EQ(fBuilding->GetLevel(0), cellar);
  EXPECT_EQ(Elevations(), (std::vector<float>{-2.5f, 0}));
  ExpectConsistentStack();
}

// Several records hold a complete level ahead of the broken entry, so the error comes when part of
// the new state has already been read. "Priv 3,1,2" announces three ids and gives two.
INSTANTIATE_TEST_SUITE_P(
    Records, BuildingRecordFailureTest,
    ::testing::Values("Buil {\nLeve {\nLevH 3\n}\nLeve {\nLevH 3\n",        // truncated inside a level
                      "Buil {\nUVLe many\n}\n",                               // malformed value
                      "Buil {\nLeve {\n}\nPriv 3,1,2\n}\n",                   // path with a missing comma
                      "Buil {\nPriv 4000000000,1\n}\n",                       // absurd path length
                      "Buil {\nLeve {\n}\nGrdI\n}\n",                         // missing value
                      "Buil 5\n",                                             // record without its block
                      "Buil {\nLeve 3\n}\n",                                  // level without its block
                      "Buil {\nFBRP \"/images/unterminated\n}\n"));           // bad string

TEST_F(BuildingRecordTest, ReadingReplacesPathsAndPrivateGroupThatTheRecordDoesNotHold) {
  fBuilding->GetData().fTopBottomImagePath = "/images/top.png";
  ASSERT_EQ(ReadRecord(kTwoLevels), MC_S_OK);
  EXPECT_TRUE(fBuilding->GetData().fTopBottomImagePath.IsEmpty());
  ASSERT_EQ(ReadRecord("Buil {\nLeve {\n}\n}\n"), MC_S_OK);
  ASSERT_EQ(fBuilding->GetPrivateGroupPath().fIds.GetElemCount(), 1u);
  // A record without "Priv" does not keep the ids 4 and 7 from the read before; the path becomes
  // the single id 0.
  EXPECT_EQ(fBuilding->GetPrivateGroupPath().fIds[0], 0u);
}

TEST_F(BuildingRecordTest, ReferenceImagePathsRoundTripAndOverlongOnesAreRefused) {
  // The path has 1 + 300 + 4 = 305 characters. It is left out whole, not cut short, and the read
  // still succeeds with the other path in place.
  const std::string longPath = "/" + std::string(300, 'a') + ".png";
  ASSERT_EQ(ReadRecord("Buil {\nLeve {\n}\nFBRP \"/images/front.png\"\nLRRP \"" + longPath + "\"\n}\n"), MC_S_OK);
  EXPECT_EQ(fBuilding->GetData().fFrontBackImagePath, "/images/front.png");
  EXPECT_TRUE(fBuilding->GetData().fLeftRightImagePath.IsEmpty());
  EXPECT_NE(WriteRecord().find("FBRP \"/images/front.png\""), std::string::npos);
}

TEST_F(BuildingRecordTest, DestroyingAReadBuildingFreesEveryAllocation) {
  // The fixture's building goes first, so that its allocations are not part of the baseline count.
  fBuilding->Release();
  fBuilding = nullptr;
  const int64_t before = LiveAllocations();
  fBuilding = new BuildingPrim();
  ASSERT_EQ(ReadRecord(kTwoLevels), MC_S_OK);
  fBuilding->InsertNewLevel(1, 1, -2);
  fBuilding->Release();
  fBuilding = nullptr;
  EXPECT_EQ(LiveAllocations(), before);
}

}  // namespace
