// Doors and windows in the stored "Wall" block: what a document keeps of them, the
// older entries still read, and the objects that reading refuses.

#include <cmath>
#include <string>

#include "building/WallObjectFixture.h"
#include "runtime/TokenStream.h"

namespace {

// Builds small plan texts by hand, feeds them through the plan or building reader, and checks what
// arrives in the wall's object list. Two outcomes are kept apart: an object without a usable
// outline is dropped while the read still succeeds, whereas a malformed child path throws and
// aborts the read. Round trips compare written texts rather than objects, so the first text is the
// reference for the second. Tests that read more than once into the fixture's plan delete the wall
// in between where a clean start matters.
class WallObjectStorageTest : public WallObjectFixture {
 protected:
  // A plan of two points and one wall whose block holds `objects` after its ends.
  static std::string WallWith(const std::string& objects) {
    // The nine lines up to Inde fix where the objects start, which the log test relies on for its
    // line numbers. The closing brace is appended directly, so a non-empty objects text must end
    // with a newline.
    return "Plan {\n Poin {\n  Posi 0 0\n }\n Poin {\n  Posi 6 0\n }\n Wall {\n  Inde 2 0 1\n" + objects + " }\n}\n";
  }
  // A one by one square from (1, 1) to (2, 2), with extra entries placed after its points and
  // before the closing brace. An extra text has to end with its own newline.
  static std::string Square(const std::string& extra = "") {
    return "  WObj {\n   Poin {\n    Posi 1 1\n   }\n   Poin {\n    Posi 2 1\n   }\n   Poin {\n    Posi 2 2\n   }\n"
           "   Poin {\n    Posi 1 2\n   }\n" +
           extra + "  }\n";
  }
  // The first token is taken here because Read is called with the stream already on Plan. EXPECT
  // is used since ASSERT cannot return from a function that yields a value.
  MCResult ReadPlan(const std::string& text) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    EXPECT_EQ(stream->NextToken(), MC_S_OK);
    return GetPlan().Read(stream);
  }
  Wall* ReadWall() {
    EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
    return GetPlan().GetWalls().IsEmpty() ? nullptr : GetPlan().GetWalls()[0];
  }
};

TEST_F(WallObjectStorageTest, ADocumentHoldingEveryKindOfObjectRoundTrips) {
  ASSERT_EQ(ReadExample("openings.scene"), MC_S_OK);
  const std::string first = WriteRecordText();
  uint32 objects = 0;
  for (Wall* wall : fBuilding->GetLevel(0)->GetPlan().GetWalls()) objects += wall->GetObjects().GetElemCount();
  // Without this count, two equally impoverished texts would still compare equal below.
  EXPECT_EQ(objects, 15u);

  // Held by a raw pointer, so the checks up to Release are EXPECTs: an ASSERT would leave the test
  // before the reference is given back.
  BuildingPrim* other = new BuildingPrim();
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(first);
  EXPECT_EQ(other->ReadContent(stream), MC_S_OK);
  TMCCountedPtr<MemoryTokenStream> again = MemoryTokenStream::Create();
  EXPECT_EQ(other->WriteContent(again), MC_S_OK);
  // WriteRecordText ends its text the same way; without this the two strings would differ at the
  // end.
  again->GetIOStream()->EndLine();
  EXPECT_EQ(std::string(again->GetText()), first);
  other->Release();
}

TEST_F(WallObjectStorageTest, EveryStoredFieldOfAnObjectComesBack) {
  // In Chil the first number is the count of ids that follow: 3, then 5, 9 and 2. The flags are
  // stored in decimal: 524289 is 524288 + 1, or 0x80001.
  ASSERT_EQ(ReadPlan(WallWith(Square("   Left 0\n   Chil 3,5,9,2\n   Plac 5\n   POff 0.5 0.25 -1\n"
                                    "   PSca 2 1 0.5\n   PRot 10 20 30\n   Flag 524289\n   Name \"Garden Door\"\n"))),
            MC_S_OK);
  Wall* wall = ReadWall();
  ASSERT_EQ(wall->GetObjects().GetElemCount(), 1u);
  WallSubObject* object = wall->GetObjects()[0];
  EXPECT_FALSE(object->IsLeft());
  EXPECT_EQ(std::vector<uint32>(object->GetChildPath().fIds.begin(), object->GetChildPath().fIds.end()),
            (std::vector<uint32>{5, 9, 2}));
  EXPECT_EQ(object->GetPlacementType(), 5);
  EXPECT_EQ(object->GetOffset(), TVector3(0.5f, 0.25f, -1));
  EXPECT_EQ(object->GetScale(), TVector3(2, 1, 0.5f));
  EXPECT_EQ(object->GetRotation(), TVector3(10, 20, 30));
  EXPECT_EQ(object->GetFlags(), 0x80001u);
  EXPECT_EQ(object->GetName(), "Garden Door");
  EXPECT_EQ(Positions(object), (std::vector<TVector2>{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
  EXPECT_EQ(object->GetOutline()[0]->GetOwner(), object);
  EXPECT_EQ(object->GetWall(), wall);
  EXPECT_EQ(object->GetBuilding(), fBuilding);

  // Written and read again, the plan is the same text.
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
  ASSERT_EQ(GetPlan().Write(stream), MC_S_OK);
  const std::string written(stream->GetText());
  EXPECT_NE(written.find("Chil 3,5,9,2"), std::string::npos);
  wall->DeleteWall();
  // The points have to go too, or the second text would list them beside those read again.
  // Counting down keeps the index valid while removal shrinks the array.
  for (uint32 i = GetPlan().GetPoints().GetElemCount(); i-- > 0;) GetPlan().RemovePointReference(GetPlan().GetPoints()[i]);
  ASSERT_EQ(ReadPlan(written), MC_S_OK);
  TMCCountedPtr<MemoryTokenStream> again = MemoryTokenStream::Create();
  ASSERT_EQ(GetPlan().Write(again), MC_S_OK);
  EXPECT_EQ(std::string(again->GetText()), written);
}

TEST_F(WallObjectStorageTest, ObjectsWithoutAUsableOutlineAreDroppedAtReadTime) {
  struct Case {
    const char* what;
    std::string object;
    uint32 kept;
  };
  // Three points are the least that is kept. The older form gives a count and then x y pairs, so
  // OutC 3 with six numbers is the triangle (1, 1), (2, 1), (2, 2), while OutC 4 with the same six
  // lacks its fourth point and loses the whole object.
  const Case cases[] = {
      {"no points", "  WObj {\n   Plac 1\n  }\n", 0},
      {"two points", "  WObj {\n   Poin {\n    Posi 1 1\n   }\n   Poin {\n    Posi 2 1\n   }\n  }\n", 0},
      {"a point that is no number",
       "  WObj {\n   Poin {\n    Posi 1 1\n   }\n   Poin {\n    Posi #7fc00000 1\n   }\n   Poin {\n    Posi 2 2\n"
       "   }\n  }\n",
       0},
      {"three points", "  WObj {\n   Poin {\n    Posi 1 1\n   }\n   Poin {\n    Posi 2 1\n   }\n   Poin {\n"
                       "    Posi 2 2\n   }\n  }\n",
       1},
      {"the older outline entries", "  WObj {\n   OutC 3\n   Outl 1 1 2 1 2 2\n   ChIn 4\n  }\n", 1},
      {"an older count beyond its positions", "  WObj {\n   OutC 4\n   Outl 1 1 2 1 2 2\n  }\n", 0},
      {"an older count without positions", "  WObj {\n   OutC 3\n  }\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A dropped object is no read error: the result is still MC_S_OK.
    ASSERT_EQ(ReadPlan(WallWith(c.object)), MC_S_OK);
    Wall* wall = GetPlan().GetWalls().LastElem();
    EXPECT_EQ(wall->GetObjects().GetElemCount(), c.kept);
    // The wall itself stays, and its mesh has a hole only for the object kept.
    TMCCountedPtr<FacetMesh> mesh;
    EXPECT_TRUE(wall->GetWallFacetMesh(&mesh, 0, 0));
    wall->DeleteWall();
  }
}

TEST_F(WallObjectStorageTest, TheOlderOutlineCountCostsOnlyThePointsTheStreamHolds) {
  // A document of a few hundred bytes whose counts announce a billion points each costs
  // no more than the same document whose counts match its positions.
  const auto objectsCounting = [](const char* count) {
    std::string objects;
    // Four lines per object; the expected reports below count on this.
    for (int32 i = 0; i < 8; ++i) objects += std::string("  WObj {\n   OutC ") + count + "\n   Outl 1 1 2 1 2 2\n  }\n";
    return objects;
  };
  const auto peakOfReading = [&](const std::string& objects) {
    // The peak is taken relative to the bytes live beforehand, so memory held by the fixture does
    // not count. Deleting the wall afterwards keeps one reading's objects out of the next.
    const int64_t before = fEnvironment->Memory().GetLiveBytes();
    fEnvironment->Memory().ResetPeak();
    EXPECT_EQ(ReadPlan(WallWith(objects)), MC_S_OK);
    const int64_t peak = fEnvironment->Memory().GetPeakLiveBytes() - before;
    GetPlan().GetWalls().LastElem()->DeleteWall();
    return peak;
  };
  // Measured first as the yardstick: if the announced count were allocated up front, the second
  // peak would far exceed it.
  const int64_t matching = peakOfReading(objectsCounting("3"));
  EXPECT_LE(peakOfReading(objectsCounting("1000000000")), matching);
  const std::string objects = objectsCounting("1000000000");
  ASSERT_EQ(ReadPlan(WallWith(objects)), MC_S_OK);
  // The positions present fill three of the points announced: no object is kept with
  // the rest at (0, 0), and each is reported.
  EXPECT_TRUE(ReadWall()->GetObjects().IsEmpty());
  std::string reports;
  // Reports name the line where the WObj block opens: nine lines precede the first, so the eight
  // blocks start at 10, 14 and so on up to 38.
  for (int32 i = 0; i < 8; ++i)
    reports += "Wall::Read: line " + std::to_string(10 + 4 * i) + ": an inserted object without a usable outline was dropped\r\n";
  ExpectLogged([&] { ReadPlan(WallWith(objects)); }, reports);
}

TEST_F(WallObjectStorageTest, AMalformedChildPathFailsTheReadAndTheBuildingKeepsWhatItHad) {
  StraightWall(6);
  // The path announces two ids, but a space stands where the comma before the second belongs.
  const std::string text = "Buil {\n Leve {\n  " + WallWith(Square("   Chil 2,3 4\n")) + " }\n}\n";
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
  try {
    fBuilding->ReadContent(stream);
    ADD_FAILURE() << "no exception";
  } catch (const TMCException& e) {
    EXPECT_EQ(e.GetCode(), MC_E_STREAMREAD);
  }
  ASSERT_EQ(fBuilding->GetLevelCount(), 1u);
  // The old wall and the one in the text have the same ends, so the level's identity is what shows
  // that nothing was replaced.
  EXPECT_EQ(fBuilding->GetLevel(0), fLevel);
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
  EXPECT_TRUE(GetPlan().GetWalls()[0]->GetObjects().IsEmpty());
}

TEST_F(WallObjectStorageTest, AnObjectWithoutOutlineHasSafeBoxesAndCutsNothing) {
  StraightWall(6);
  WallSubObject* object = Insert(kFirstWindowType, TVector2(2, 1.4f));
  object->SetOutline(TMCCountedPtrArray<OutlinePoint>());
  // Starting at 9 shows that both calls write their result instead of leaving the argument alone.
  TVector2 low(9, 9);
  TVector2 high(9, 9);
  object->MinCorner(low);
  object->MaxCorner(high);
  EXPECT_EQ(low, TVector2());
  EXPECT_EQ(high, TVector2());
  EXPECT_EQ(object->GetCenter2D(), TVector2());
  TMCClassArray<TVector3> corners;
  object->GetBox(corners);
  // One NaN or infinite coordinate makes the sum non-finite, so a single test covers all three.
  for (const TVector3& corner : corners) EXPECT_TRUE(std::isfinite(corner.x + corner.y + corner.z));
  TMCClassArray<TVector3> first;
  TMCClassArray<TVector3> second;
  TMCClassArray<TVector3> normals;
  object->Get3DOutlines(first, second, normals);
  EXPECT_TRUE(first.IsEmpty());
  // A sound window in the same wall gives Collide a real partner, so the empty outline is the
  // reason for no collision.
  WallSubObject* window = Insert(kFirstWindowType, TVector2(4, 1.4f));
  TVector2 contact;
  EXPECT_EQ(object->Collide(window, contact), kNoCollision);
  TMCCountedPtr<FacetMesh> mesh;
  fWall->GetWallFacetMesh(&mesh, 0, 0);
  // The wall must still yield faces with the empty object in its list.
  EXPECT_GT(mesh->GetFacetCount(), 0u);
}

}  // namespace
