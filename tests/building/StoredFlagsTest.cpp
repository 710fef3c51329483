// Which flag bits a document keeps: every bit of every element kind is set in turn on the
// examples, saved and read back. Transient marks (selection state of the modeler, caches
// rebuilt after reading) are never written and never survive a read; every other bit,
// the user's settings among them, comes back as it was stored.

#include <map>
#include <string>
#include <vector>

#include "building/PlanFixture.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofProfile.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"

namespace {

enum class Kind { kLevel, kPlanPoint, kWall, kRoom, kRoof, kObject, kOutlinePoint, kRoofPoint, kProfilePoint };

struct KindMarks {
  Kind kind;
  const char* name;
  uint32 transient;
  // Transient caches that reading may fill again (a read builds what it needs).
  uint32 rebuilt;
  // Bits the reader derives from where the element's block stands; never set by hand.
  uint32 placed;
};

// 0x2 extended selection and 0x8 saved selection on every kind, then each kind's own.
constexpr KindMarks kKinds[] = {
    {Kind::kLevel, "level", 0x2 | 0x8 | 0x10, 0, 0},
    {Kind::kPlanPoint, "plan point", 0x2 | 0x8 | 0x10 | 0x10000 | 0x20000 | 0x40000 | 0x80000, 0x10000 | 0x80000, 0},
    {Kind::kWall, "wall", 0x2 | 0x8 | 0x10 | 0x10000 | 0x40000 | 0x80000 | 0x4000000, 0x10000 | 0x40000 | 0x4000000, 0},
    {Kind::kRoom, "room", 0x2 | 0x8 | 0x10000 | 0x20000 | 0x40000 | 0x80000, 0x10000 | 0x20000, 0},
    {Kind::kRoof, "roof", 0x2 | 0x8 | 0x10000, 0x10000, 0},
    {Kind::kObject, "inserted object", 0x2 | 0x8 | 0x10000 | 0x20000 | 0x40000 | 0x100000 | 0x200000,
     0x10000 | 0x20000 | 0x40000 | 0x100000 | 0x200000, 0},
    {Kind::kOutlinePoint, "outline point", 0x2 | 0x8, 0, 0},
    {Kind::kRoofPoint, "roof point", 0x2 | 0x8, 0, 0x10000},
    {Kind::kProfilePoint, "profile point", 0x2 | 0x8, 0, 0x10000 | 0x20000},
};

using Elements = std::map<Kind, std::vector<CommonBase*>>;

void AddObject(SubObject* object, Elements& elements) {
  elements[Kind::kObject].push_back(object);
  for (OutlinePoint* point : object->GetOutline()) elements[Kind::kOutlinePoint].push_back(point);
}

Elements ElementsOf(BuildingPrim& building) {
  Elements elements;
  for (uint32 i = 0; i < building.GetLevelCount(); ++i) {
    Level* level = building.GetLevel(i);
    elements[Kind::kLevel].push_back(level);
    const Plan& plan = level->GetPlan();
    for (VPoint* point : plan.GetPoints()) elements[Kind::kPlanPoint].push_back(point);
    for (Wall* wall : plan.GetWalls()) {
      elements[Kind::kWall].push_back(wall);
      for (WallSubObject* object : wall->GetObjects()) AddObject(object, elements);
    }
    for (Room* room : plan.GetRooms()) {
      elements[Kind::kRoom].push_back(room);
      for (RoomSubObject* object : room->GetObjects()) AddObject(object, elements);
    }
    for (Roof* roof : plan.GetRoofs()) {
      elements[Kind::kRoof].push_back(roof);
      for (const ZoneSection& section : roof->GetZone().GetSections()) {
        elements[Kind::kRoofPoint].push_back(section.fBottom);
        elements[Kind::kRoofPoint].push_back(section.fTop);
      }
      for (int32 list = 0; list < kProfileListCount; ++list)
        for (ProfilePoint* point : roof->GetProfile().GetList(static_cast<EProfileList>(list)))
          elements[Kind::kProfilePoint].push_back(point);
    }
  }
  return elements;
}

class StoredFlagsTest : public PlanFixture {
 protected:
  // Sets `bit` on every element of `kind`, saves, reads the save into a fresh building
  // and answers how many of the read elements of that kind carry the bit, out of how many.
  std::pair<size_t, size_t> RoundTrip(Kind kind, uint32 bit, std::string& saved, std::string& savedAgain) {
    const std::vector<CommonBase*> source = ElementsOf(*fBuilding)[kind];
    std::vector<uint32> flags;
    for (CommonBase* element : source) {
      flags.push_back(element->GetFlags());
      element->SetFlag(bit);
    }
    saved = WriteBuilding(*fBuilding);
    BuildingPrim* read = new BuildingPrim();
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(saved);
    EXPECT_EQ(read->ReadContent(stream), MC_S_OK);
    const std::vector<CommonBase*> elements = ElementsOf(*read)[kind];
    size_t carrying = 0;
    for (const CommonBase* element : elements) carrying += element->HasFlag(bit) ? 1 : 0;
    savedAgain = WriteBuilding(*read);
    read->Release();
    for (size_t i = 0; i < source.size(); ++i) source[i]->SetFlags(flags[i]);
    return {carrying, elements.size()};
  }
  static std::string WriteBuilding(BuildingPrim& building) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ(building.WriteContent(stream), MC_S_OK);
    stream->GetIOStream()->EndLine();
    return std::string(stream->GetText());
  }
};

TEST_F(StoredFlagsTest, EveryStoredBitRoundTripsAndNoTransientMarkIsWrittenOrKept) {
  for (const char* example : {"stairway.scene", "openings.scene", "attic.scene"}) {
    fBuilding->Release();
    fBuilding = new BuildingPrim();
    ASSERT_EQ(ReadExample(example), MC_S_OK) << example;
    const std::string plain = WriteBuilding(*fBuilding);
    for (const KindMarks& kind : kKinds) {
      if (ElementsOf(*fBuilding)[kind.kind].empty()) continue;
      for (int32 shift = 0; shift < 32; ++shift) {
        const uint32 bit = 1u << shift;
        if (kind.placed & bit) continue;
        SCOPED_TRACE(testing::Message() << example << ", " << kind.name << ", bit 0x" << std::hex << bit);
        std::string saved, savedAgain;
        const auto [carrying, count] = RoundTrip(kind.kind, bit, saved, savedAgain);
        EXPECT_GT(count, 0u);
        if (kind.transient & bit) {
          if (!(kind.rebuilt & bit)) {
            EXPECT_EQ(carrying, 0u);
          }
          EXPECT_EQ(saved, plain);
        } else {
          EXPECT_EQ(carrying, count);
        }
        EXPECT_EQ(savedAgain, saved);
      }
    }
  }
}

}  // namespace
