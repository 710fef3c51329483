/*
 * Runs lines of text as edit verbs on a building and checks the result code, the printed output
 * and the change in the document. Do is the way in for every line: it empties the output, then
 * passes the building, the session and the line to RunEditVerb. The session outlives a single
 * line, so a level chosen by one verb holds for those after it. Written and ReadAndWrite turn the
 * building into text and back, which serves to prove that a bad line changed nothing and that
 * edited documents survive a round trip. RandomVerb feeds the last test with long mixed sequences.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "building/FacadeFixture.h"
#include "building/primitive/PEditVerbs.h"
#include "runtime/TokenStream.h"

namespace {

class EditVerbsTest : public FacadeFixture {
 protected:
  // The output is emptied first, so Output() holds what the latest line printed and nothing older.
  EEditVerbResult Do(const char* line) {
    fOutput.Clear();
    return RunEditVerb(*fBuilding, fSession, line, fOutput);
  }
  std::string Output() const { return fOutput.StrGet(); }
  // Reads `text` into a new building and answers what that writes.
  std::string ReadAndWrite(const std::string& text) {
    // This replaces fBuilding, so walls, rooms and levels fetched earlier must not be used after
    // the call.
    ResetBuilding();
    TMCCountedPtr<MemoryTokenStream> in = MemoryTokenStream::CreateFromText(text);
    EXPECT_EQ(fBuilding->ReadContent(in), MC_S_OK);
    return Written();
  }
  std::string Written() {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
    // Copied into a string, because the stream that holds the text is released on return.
    return std::string(stream->GetText());
  }

  EditSession fSession;
  TMCDynamicString fOutput;
};

TEST_F(EditVerbsTest, LinesThatCannotBeReadAreNamedAndChangeNothing) {
  Join(Point(0, 0), Point(4, 0));
  const std::string before = Written();
  // Besides unknown verbs and missing or surplus arguments, the list has well-formed numbers that
  // count as unreadable: "roof 42", "show-hide 11", an infinite scale and a negative wall index.
  for (const char* line : {"frobnicate", "offset 1", "offset a,b", "offset 1,2 3", "marquee 0,0", "roof x", "roof 42",
                           "set wall-height", "set colour 3", "level x", "flip w", "rotate", "select-walls 0,x",
                           "select-walls -1", "show-hide 11", "scale 1,inf", "", "   "}) {
    EXPECT_EQ(Do(line), kEditVerbUnparsed) << line;
    // A blank line has nothing to repeat in the message, and searching for an empty string would
    // succeed anyway.
    if (*line && line[0] != ' ') {
      EXPECT_NE(Output().find(line), std::string::npos) << line;
    }
  }
  EXPECT_EQ(Written(), before);
}

TEST_F(EditVerbsTest, VerbsTheDocumentRefusesSayWhy) {
  Join(Point(0, 0), Point(4, 0));
  // These lines read well but ask for something the document lacks: it has a single wall, so index
  // 9 is refused, whereas "select-walls -1" above is not even read. Domain 3 is built in, and 8 is
  // one past the eight a new building has.
  for (const char* line : {"level 7", "select-walls 9", "room", "roof 3", "del-domain 3", "del-domain 8",
                           "attach Nothing", "insert-level 5 0 -1"}) {
    EXPECT_EQ(Do(line), kEditVerbRefused) << line;
    EXPECT_FALSE(Output().empty()) << line;
  }
}

TEST_F(EditVerbsTest, SelectMoveAndSetPrintTheOldValues) {
  RoomInside(Square(0, 0, 4));
  ASSERT_EQ(Do("level 0"), kEditVerbDone);
  ASSERT_EQ(Do("select-walls 0"), kEditVerbDone);
  Wall* wall = GetPlan().GetWalls()[0];
  EXPECT_TRUE(Selected(wall));
  EXPECT_EQ(Do("set wall-height 4"), kEditVerbDone);
  EXPECT_EQ(Output(), "old wall-height: 3\n");
  EXPECT_FLOAT_EQ(wall->GetWallHeight(), 4);
  // Taken just before the move, so the check measures the offset alone.
  const TVector2 start = wall->GetStartPoint()->GetPosition();
  EXPECT_EQ(Do("offset 0.5,0"), kEditVerbDone);
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), start + TVector2(0.5f, 0)));
  EXPECT_EQ(Do("consistency"), kEditVerbDone);
  EXPECT_EQ(Do("split"), kEditVerbDone);
  // Only wall 0 is selected, so the split turns the square's four walls into five.
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 5u);
  EXPECT_EQ(Do("select-all"), kEditVerbDone);
  EXPECT_EQ(Do("roof 3"), kEditVerbDone);
  EXPECT_EQ(GetPlan().GetRoofs().GetElemCount(), 1u);
  EXPECT_EQ(Do("set name Porch"), kEditVerbDone);
  EXPECT_EQ(wall->GetName(), "Porch");
}

TEST_F(EditVerbsTest, MarqueeSelectsObjectsWhoseCentresNoPaneHasDrawnYet) {
  ASSERT_EQ(ReadExample("openings.scene"), MC_S_OK);
  fLevel = fBuilding->GetLevel(0);
  WallSubObject* object = nullptr;
  // Ends with the first object of the last wall that has any.
  for (Wall* wall : GetPlan().GetWalls())
    if (!wall->GetObjects().IsEmpty()) object = wall->GetObjects()[0];
  ASSERT_NE(object, nullptr);
  TVector3 centre;
  // The centre is copied out here because the reset below takes the object away; reading the same
  // scene again puts an object at the same place.
  object->GetCenter(centre);
  // A fresh read has validated nothing; the verb validates the centres the marquee reads.
  ResetBuilding();
  ASSERT_EQ(ReadExample("openings.scene"), MC_S_OK);
  fLevel = fBuilding->GetLevel(0);
  TMCString255 line;
  // A box of 0.1 by 0.1 around the centre. %g keeps six significant digits, so a coordinate such
  // as 12.3456 is off by far less than the 0.05 margin.
  line.Format("marquee %g,%g %g,%g", centre.x - 0.05, centre.y - 0.05, centre.x + 0.05, centre.y + 0.05);
  ASSERT_EQ(Do(line.StrGet()), kEditVerbDone);
  // At least one, since other objects may have their centres in the same box.
  EXPECT_GE(fBuilding->GetStatus()->fSelectedWallObjects, 1);
}

TEST_F(EditVerbsTest, DeletingADomainRenumbersAndIsRefusedForTheDefaults) {
  Room* room = RoomInside(Square(0, 0, 4));
  ASSERT_EQ(Do("add-domain Tiles"), kEditVerbDone);
  ASSERT_EQ(Do("add-domain Oak"), kEditVerbDone);
  // Tiles is 8 and Oak is 9, so the floor uses the later one. Deleting 8 moves Oak down, and the
  // floor must follow from 9 to 8 while the count drops from ten to nine.
  room->SetDomains(9, 3);
  EXPECT_EQ(Do("del-domain 8"), kEditVerbDone);
  EXPECT_EQ(room->GetFloorDomain(), 8);
  EXPECT_EQ(fBuilding->GetUVSpaceCount(), 9u);
  EXPECT_EQ(Do("del-domain 2"), kEditVerbRefused);
}

TEST_F(EditVerbsTest, UnfoldTurnsTheContinuousTexturesOn) {
  Join(Point(0, 0), Point(2, 0));
  Wall* second = Join(Point(0, 5), Point(3, 5));
  EXPECT_EQ(Do("unfold-uv"), kEditVerbDone);
  EXPECT_EQ(Data().fUVMode, 1);
  // The two walls share no point, yet the second does not start again at zero.
  EXPECT_FLOAT_EQ(second->GetUnfoldU(), 4);
}

TEST_F(EditVerbsTest, LevelSelectorStaysForTheFollowingVerbs) {
  // Both points lie at (1, 1), one on each level, so the marquee can only tell them apart by the
  // level kept in the session.
  VPoint* lower = Point(1, 1);
  Level* upper = AddLevel();
  fLevel = upper;
  VPoint* above = Point(1, 1);
  ASSERT_EQ(Do("level 1"), kEditVerbDone);
  ASSERT_EQ(Do("marquee 0,0 2,2"), kEditVerbDone);
  EXPECT_TRUE(Selected(above));
  EXPECT_FALSE(Selected(lower));
  EXPECT_EQ(fSession.fSelector, 1);
}

// Verb lines with arguments drawn from `random`.
std::string RandomVerb(std::mt19937& random) {
  // The standard fixes the numbers of mt19937 but not how the distributions use them, so the same
  // seed can give other lines with another standard library.
  const auto number = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const auto real = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const auto pair = [&](float lo, float hi) { return std::to_string(real(lo, hi)) + "," + std::to_string(real(lo, hi)); };
  // 24 has no case of its own and falls to the default, which makes all 25 verbs equally likely.
  switch (number(0, 24)) {
    case 0: return "level " + std::to_string(number(-4, 3));
    case 1: return "select-walls " + std::to_string(number(0, 8)) + "," + std::to_string(number(0, 8));
    case 2: return "select-points " + std::to_string(number(0, 8));
    case 3: return "marquee " + pair(-5, 15) + " " + pair(-5, 15);
    case 4: return "offset " + pair(-2, 2);
    case 5: return "scale " + pair(0.5f, 1.5f);
    case 6: return "rotate " + std::to_string(real(-180, 180));
    // The std::string is needed: a character added to a bare literal would move the pointer
    // instead of appending.
    case 7: return std::string("flip ") + "xyz"[number(0, 2)];
    case 8: return "split";
    case 9: return "merge";
    case 10: return "consistency";
    case 11: return "delete";
    case 12: return "roof " + std::to_string(number(0, 9));
    case 13: return "set wall-height " + std::to_string(real(1, 5));
    case 14: return "set floor-thickness " + std::to_string(real(0.05f, 0.5f));
    case 15: return "room";
    case 16: return "invert";
    case 17: return "select-all";
    case 18: return "show-hide " + std::to_string(number(0, 10));
    case 19: return "move-objects " + pair(-1, 1);
    case 20: return "set name N" + std::to_string(number(0, 3));
    case 21: return "domain " + std::to_string(number(0, 3)) + " " + std::to_string(number(0, 9));
    case 22: return "set no-ceiling " + std::to_string(number(0, 1));
    case 23: return "insert-level " + std::to_string(number(-4, 2)) + " " + std::to_string(number(0, 1)) + " " +
                    std::to_string(-number(1, 3));
    default: return "unfold-uv";
  }
}

TEST_F(EditVerbsTest, RandomVerbSequencesOnTheExamplesWriteDocumentsThatReadBackByteForByte) {
  const char* const examples[] = {"attic.scene", "castle.scene",   "house.scene", "openings.scene",
                                  "rooms.scene", "stairway.scene", "walls.scene", "roofs.scene"};
  // One generator serves all runs, 8 scenes * 6 runs * 40 verbs = 1920 lines, so a run's verbs
  // depend on those drawn before it. A failing run is best repeated from its log.
  std::mt19937 random(20261219);
  for (const char* example : examples) {
    for (int run = 0; run < 6; ++run) {
      ResetBuilding();
      // A fresh session as well, or the level selected in the previous run would carry over to
      // this scene.
      fSession = EditSession();
      ASSERT_EQ(ReadExample(example), MC_S_OK) << example;
      std::string log;
      for (int i = 0; i < 40; ++i) {
        const std::string line = RandomVerb(random);
        log += line + "\n";
        // The result is ignored on purpose: refused lines belong to the sequence, and the document
        // must stay writable after them too.
        Do(line.c_str());
      }
      SCOPED_TRACE(std::string(example) + "\n" + log);
      TMCCountedPtr<FacetMesh> mesh;
      // The edited building must still give a mesh; this is asked before ReadAndWrite replaces it.
      EXPECT_EQ(fBuilding->GetFacetMesh(0, &mesh), MC_S_OK);
      const std::string first = Written();
      const std::string second = ReadAndWrite(first);
      // Compares the edited building with the one read from its text; the next line asks the same
      // of a building that itself came from text.
      EXPECT_EQ(second, first);
      EXPECT_EQ(ReadAndWrite(second), second);
    }
  }
}

}  // namespace
