// The stored "Roof" block inside the plan's block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/RoofFixture.h"
#include "runtime/TokenStream.h"

namespace {

// A zone section whose eave and spine points both stand at (x, y).
std::string Section(float x, float y) {
  // std::to_string gives six decimals, so 4 is written as 4.000000.
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "  Sect {\n   Poin {\n    Posi " + at + "\n   }\n   Poin {\n    Posi " + at + "\n   }\n  }\n";
}

// Three whole sections are the fewest a roof survives reading with. There is no Coun line here:
// callers add one or leave it out, and get three sections either way.
std::string Triangle() { return Section(0, 0) + Section(0, 4) + Section(4, 0); }

class RoofStorageTest : public RoofFixture {
 protected:
  // The entries must end with a line break, because the closing brace is appended straight after
  // them.
  MCResult ReadRoof(const std::string& roof) { return ReadPlan(fLevel, "Plan {\n Roof {\n" + roof + " }\n}\n"); }
  Roof* OnlyRoof() {
    // An ASSERT would not compile in a function that returns a value, so this only records the
    // failure. An empty plan then gives null, which callers must check before they use the roof.
    EXPECT_EQ(GetPlan().GetRoofs().GetElemCount(), 1u);
    return GetPlan().GetRoofs().IsEmpty() ? nullptr : GetPlan().GetRoofs()[0];
  }
};

// Writes a roof, reads the text into a second building, compares the two roofs field by field,
// then writes the second one and compares the texts.
TEST_F(RoofStorageTest, RoofRoundTripsWithItsZoneProfilesHeightsAndDomains) {
  Roof* roof = MakeRoof({{0, 0}, {0, 4}, {5, 1}}, kHipRoof);
  ASSERT_NE(roof, nullptr);
  roof->SetRoofMin(2.5f);
  roof->SetRoofMax(6);
  AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0.2f)->SetFlag(kSelectedFlag);
  AddProfilePoint(roof, kEaveInsideProfile, 0.1f, 0);
  for (int i = 0; i < 3; ++i) AddProfilePoint(roof, kRidgeInsideProfile, -0.1f * i, -0.1f);
  roof->GetZone().GetSections()[1].fTop->SetNameObject(Data().GetNames().GetOrAdd(TMCString15("Apex")));
  // The extended selection is set here, and the mesh flag by the tessellation below, so that the
  // read roof can be seen to have lost both while it keeps the other two.
  roof->SetFlag(kSelectedFlag | kRoofColorFlag | kExtendedSelectionFlag);
  roof->ValidateTessellation();
  const std::string first = WritePlan();

  // Reading into a separate building rules out points shared with the written roof. The raw level
  // and roof pointers below belong to it, so its Release comes last.
  BuildingPrim* other = new BuildingPrim();
  Level* level = other->GetLevel(0);
  ASSERT_EQ(ReadPlan(level, first), MC_S_OK);
  ASSERT_EQ(level->GetPlan().GetRoofs().GetElemCount(), 1u);
  Roof* read = level->GetPlan().GetRoofs()[0];
  EXPECT_EQ(read->GetRoofMin(), 2.5f);
  EXPECT_EQ(read->GetRoofMax(), 6);
  EXPECT_EQ(read->GetFlags(), roof->GetFlags() & ~(kExtendedSelectionFlag | kRoofMeshValidFlag));
  EXPECT_EQ(read->GetName(), roof->GetName());
  ASSERT_EQ(read->GetZone().GetSectionCount(), 3u);
  for (uint32 i = 0; i < 3; ++i) {
    const ZoneSection& a = roof->GetZone().GetSections()[i];
    const ZoneSection& b = read->GetZone().GetSections()[i];
    EXPECT_EQ(b.fBottom->GetPosition(), a.fBottom->GetPosition());
    EXPECT_EQ(b.fTop->GetPosition(), a.fTop->GetPosition());
    EXPECT_TRUE(b.fTop->IsSpine());
    EXPECT_FALSE(b.fBottom->IsSpine());
    EXPECT_EQ(b.fTop->GetRoof(), read);
  }
  EXPECT_EQ(read->GetZone().GetSections()[1].fTop->GetName(), TMCString15("Apex"));
  // Indexed by EProfileList: two eave outside points, no ridge outside, one eave inside and three
  // ridge inside.
  const uint32 counts[kProfileListCount] = {2, 0, 1, 3};
  for (int32 list = 0; list < kProfileListCount; ++list) {
    const TMCCountedPtrArray<ProfilePoint>& points = read->GetProfile().GetList(static_cast<EProfileList>(list));
    ASSERT_EQ(points.GetElemCount(), counts[list]) << list;
    for (const ProfilePoint* point : points) {
      EXPECT_EQ(point->IsRidge(), RoofProfile::IsRidgeList(static_cast<EProfileList>(list)));
      EXPECT_EQ(point->IsOutside(), RoofProfile::IsOutsideList(static_cast<EProfileList>(list)));
    }
  }
  EXPECT_TRUE(read->GetProfile().GetList(kEaveOutsideProfile)[1]->HasFlag(kSelectedFlag));
  // The same mesh from the stored roof.
  read->ValidateTessellation();
  EXPECT_EQ(read->GetTriangles().GetElemCount(), roof->GetTriangles().GetElemCount());

  TMCCountedPtr<MemoryTokenStream> again = MemoryTokenStream::Create();
  ASSERT_EQ(level->GetPlan().Write(again), MC_S_OK);
  // Reading took this flag off the second roof, so it must leave the first before the texts can
  // match. The mesh flag needs no such step, as both roofs are tessellated by now.
  roof->ClearFlag(kExtendedSelectionFlag);
  EXPECT_EQ(std::string(again->GetText()), WritePlan());
  other->Release();
}

TEST_F(RoofStorageTest, MissingEntriesKeepTheValuesOfANewRoof) {
  ASSERT_EQ(ReadRoof("  Zone {\n   Coun 3\n" + Triangle() + "  }\n"), MC_S_OK);
  Roof* roof = OnlyRoof();
  ASSERT_NE(roof, nullptr);
  EXPECT_EQ(roof->GetRoofMin(), -1);
  EXPECT_EQ(roof->GetRoofMax(), -1);
  EXPECT_EQ(roof->GetOutsideTopDomain(), 6);
  EXPECT_EQ(roof->GetOutsideMiddleDomain(), 5);
  EXPECT_EQ(roof->GetOutsideBottomDomain(), 4);
  EXPECT_EQ(roof->GetInsideDomain(), 7);
  EXPECT_EQ(roof->GetName(), TMCString15("Roof"));
  EXPECT_TRUE(roof->GetProfile().IsEmpty());
}

TEST_F(RoofStorageTest, ReadRoofLosesItsTransientFlagsOnly) {
  // Two of these flags must survive and two must go. The word is written by hand, so the result
  // depends on the reader alone.
  const uint32 stored = kSelectedFlag | kExtendedSelectionFlag | kRoofMeshValidFlag | kRoofSpineRightFlag;
  ASSERT_EQ(ReadRoof("  Flag " + std::to_string(stored) + "\n  Zone {\n   Coun 3\n" + Triangle() + "  }\n"), MC_S_OK);
  Roof* roof = OnlyRoof();
  ASSERT_NE(roof, nullptr);
  EXPECT_EQ(roof->GetFlags(), uint32{kSelectedFlag | kRoofSpineRightFlag});
}

struct ZoneCase {
  std::string name;
  std::string zone;
  uint32 sections;  // 0: the roof is dropped
};

// GoogleTest finds this overload by argument type and prints the case name; without it the struct
// would show up as raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.name; }

class RoofStorageZones : public RoofStorageTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(RoofStorageZones, KeepOnlyWholeSectionsAndDropRoofsOfFewerThanThree) {
  const ZoneCase& c = GetParam();
  // Dropping a roof is not a read error: the result is MC_S_OK in the cases that expect no roof as
  // well.
  ASSERT_EQ(ReadRoof("  Zone {\n" + c.zone + "  }\n"), MC_S_OK);
  if (c.sections == 0) {
    EXPECT_TRUE(GetPlan().GetRoofs().IsEmpty());
    return;
  }
  Roof* roof = OnlyRoof();
  ASSERT_NE(roof, nullptr);
  ASSERT_EQ(roof->GetZone().GetSectionCount(), c.sections);
  for (const ZoneSection& section : roof->GetZone().GetSections()) {
    ASSERT_TRUE(section.IsComplete());
    EXPECT_FALSE(section.fBottom->IsSpine());
    EXPECT_TRUE(section.fTop->IsSpine());
  }
  // The kept sections must also give a mesh. That includes the case of four, whose points cross
  // over themselves when taken in order: (0,4) to (4,0) cuts (4,4) to (0,0).
  TMCCountedPtr<FacetMesh> mesh;
  EXPECT_TRUE(roof->GetRoofFacetMesh(&mesh, 0, 0));
}

const std::string kEaveOnly = "  Sect {\n   Poin {\n    Posi 9 9\n   }\n  }\n";

// Coun does not decide how many sections are kept: 2147483647 with three sections gives 3, and 1
// with four gives 4. A second Coun discards what was read before it, so one section and then three
// give 3, not 4. Half sections go first and the minimum is tested afterwards: three listed with
// one half leaves two, and the roof is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, RoofStorageZones,
    testing::Values(
        ZoneCase{"Counted", "   Coun 3\n" + Section(0, 0) + Section(0, 4) + Section(4, 0), 3},
        ZoneCase{"CountLargerThanTheSections", "   Coun 2147483647\n" + Section(0, 0) + Section(0, 4) + Section(4, 0),
                 3},
        ZoneCase{"SectionsBeyondTheCountAreKept",
                 "   Coun 1\n" + Section(0, 0) + Section(0, 4) + Section(4, 0) + Section(4, 4), 4},
        ZoneCase{"SectionWithOnePointIsDropped",
                 "   Coun 4\n" + Section(0, 0) + kEaveOnly + Section(0, 4) + Section(4, 0), 3},
        ZoneCase{"SectionWithoutItsBlockIsDropped",
                 "   Coun 4\n" + Section(0, 0) + "  Sect 5\n" + Section(0, 4) + Section(4, 0), 3},
        ZoneCase{"SecondCountStartsAfresh",
                 "   Coun 2\n" + Section(9, 9) + "   Coun 3\n" + Section(0, 0) + Section(0, 4) + Section(4, 0), 3},
        ZoneCase{"TwoWholeSectionsDropTheRoof", "   Coun 3\n" + Section(0, 0) + kEaveOnly + Section(4, 0), 0},
        ZoneCase{"NoSectionDropsTheRoof", "   Coun 5\n", 0}),
    [](const testing::TestParamInfo<ZoneCase>& info) { return info.param.name; });

TEST_F(RoofStorageTest, RoofBlockWithoutZoneIsDropped) {
  ASSERT_EQ(ReadRoof("  Base 2\n"), MC_S_OK);
  EXPECT_TRUE(GetPlan().GetRoofs().IsEmpty());
}

TEST_F(RoofStorageTest, StoredKindsFollowTheSlotAndTheList) {
  // Every point stored with flag word 0: a spine slot and a ridge outside list still say
  // what their points are.
  const std::string flat = "   Poin {\n    Posi 1 1\n    Flag 0\n   }\n";
  const std::string sections = "  Sect {\n" + flat + flat + "  }\n";
  ASSERT_EQ(
      ReadRoof("  Zone {\n   Coun 3\n" + sections + sections + sections + "  }\n  Prof {\n   ToOu {\n    Coun 9\n" +
               flat + "   }\n   BoIn {\n" + flat + flat + "   }\n  }\n"),
      MC_S_OK);
  Roof* roof = OnlyRoof();
  ASSERT_NE(roof, nullptr);
  for (const ZoneSection& section : roof->GetZone().GetSections()) {
    EXPECT_TRUE(section.fTop->IsSpine());
    EXPECT_FALSE(section.fBottom->IsSpine());
  }
  // The list decides the kind: ToOu sets the ridge and outside flags on a point stored with 0,
  // while BoIn sets neither. As with sections, Coun 9 over a single point still gives one, and a
  // list without Coun keeps both of its points.
  ASSERT_EQ(roof->GetProfile().GetList(kRidgeOutsideProfile).GetElemCount(), 1u);
  EXPECT_EQ(roof->GetProfile().GetList(kRidgeOutsideProfile)[0]->GetFlags(),
            uint32{kRidgeProfileFlag | kOutsideProfileFlag});
  ASSERT_EQ(roof->GetProfile().GetList(kEaveInsideProfile).GetElemCount(), 2u);
  EXPECT_EQ(roof->GetProfile().GetList(kEaveInsideProfile)[1]->GetFlags(), 0u);
}

struct HeightsCase {
  std::string name;
  std::string entries;
  float base;
  float top;
};

void PrintTo(const HeightsCase& c, std::ostream* out) { *out << c.name; }

class RoofStorageHeights : public RoofStorageTest, public testing::WithParamInterface<HeightsCase> {};

TEST_P(RoofStorageHeights, AreNumbersWithTheBaseNotAboveTheTop) {
  const HeightsCase& c = GetParam();
  ASSERT_EQ(ReadRoof(c.entries + "  Zone {\n" + Triangle() + "  }\n"), MC_S_OK);
  Roof* roof = OnlyRoof();
  ASSERT_NE(roof, nullptr);
  EXPECT_EQ(roof->GetRoofMin(), c.base);
  EXPECT_EQ(roof->GetRoofMax(), c.top);
}

// The entries with # give the bits of a float, here NaN and infinity, and both fall back to -1. A
// base above the top is lowered, not refused: 6 over 4 becomes 4. Where no top is stored the limit
// is the default top, so 9 becomes 7 while the top itself stays -1.
INSTANTIATE_TEST_SUITE_P(Table, RoofStorageHeights,
                         testing::Values(HeightsCase{"Plain", "  Base 2\n  Heig 5\n", 2, 5},
                                         HeightsCase{"NotANumberIsTheDefault", "  Base #7fc00000\n  Heig #7f800000\n",
                                                     -1, -1},
                                         HeightsCase{"BaseAboveItsTopComesDownToIt", "  Heig 4\n  Base 6\n", 4, 4},
                                         HeightsCase{"BaseAboveTheDefaultTopComesDownToIt", "  Base 9\n", 7, -1}),
                         [](const testing::TestParamInfo<HeightsCase>& info) { return info.param.name; });

TEST_F(RoofStorageTest, RoofBlockWithoutItsBraceIsRefused) {
  // A Roof entry without a block gives MC_S_FALSE, unlike a roof dropped for its zone, where the
  // read still returns MC_S_OK.
  EXPECT_EQ(ReadPlan(fLevel, "Plan {\n Roof 7\n}\n"), MC_S_FALSE);
  EXPECT_TRUE(GetPlan().GetRoofs().IsEmpty());
}

TEST_F(RoofStorageTest, UnknownEntriesArePassedOver) {
  // The Base inside the unknown block must not reach the roof, so its base stays -1. The OTDo
  // after it shows that reading resumes behind the right brace. In the same way the brace that
  // closes Qqqq must not end BoOu, or the point after it would be lost. That point has an empty
  // block and still counts.
  ASSERT_EQ(ReadRoof("  Zzzz {\n   Base 9\n  }\n  OTDo 11\n  Zone {\n   Blob 1 2\n" + Triangle() +
                     "  }\n  Prof {\n   Wxyz 3\n   BoOu {\n    Qqqq {\n    }\n    Poin {\n    }\n   }\n  }\n"),
            MC_S_OK);
  Roof* roof = OnlyRoof();
  ASSERT_NE(roof, nullptr);
  EXPECT_EQ(roof->GetRoofMin(), -1);
  EXPECT_EQ(roof->GetOutsideTopDomain(), 11);
  EXPECT_EQ(roof->GetZone().GetSectionCount(), 3u);
  EXPECT_EQ(roof->GetProfile().GetList(kEaveOutsideProfile).GetElemCount(), 1u);
}

}  // namespace
