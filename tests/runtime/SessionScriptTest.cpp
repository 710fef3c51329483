#include "runtime/SessionScript.h"

#include <gtest/gtest.h>

namespace {

ScriptLine Parse(const std::string& text) {
  ScriptLine line;
  EXPECT_TRUE(ParseScriptLine(text, 7, line)) << text;
  return line;
}

// One table of every line the session knows; later commands add their rows here.
TEST(SessionScriptTest, LinesBecomeTheirCommands) {
  struct Case {
    const char* text;
    ScriptLine::EKind kind;
    std::size_t words;
    std::size_t points;
    int32 number;
  };
  const Case cases[] = {
      {"open examples/house.scene", ScriptLine::kOpen, 1, 0, 0},
      {"open examples/house.scene House  # the building", ScriptLine::kOpen, 2, 0, 0},
      {"pref DSpa=0.5 DSna=0", ScriptLine::kPref, 0, 0, 0},
      {"view top scale 15 centre 5,4", ScriptLine::kView, 1, 1, 0},
      {"view persp camera 0 mode 5", ScriptLine::kView, 1, 0, 0},
      {"pane front", ScriptLine::kPane, 1, 0, 0},
      {"tool 3001", ScriptLine::kTool, 0, 0, 3001},
      {"move 1.5,2", ScriptLine::kMove, 0, 1, 0},
      {"click 1,2,3 extend double", ScriptLine::kClick, 0, 1, 0},
      {"press px:200,180 free direction alternate", ScriptLine::kPress, 0, 1, 0},
      {"drag 0,0 1,0 1,1 extend", ScriptLine::kDrag, 0, 3, 0},
      {"release 2,2", ScriptLine::kRelease, 0, 1, 0},
      {"key esc", ScriptLine::kKey, 0, 0, 27},
      {"key backspace", ScriptLine::kKey, 0, 0, 8},
      {"key delete", ScriptLine::kKey, 0, 0, 127},
      {"key 65", ScriptLine::kKey, 0, 0, 65},
      {"menu 1110", ScriptLine::kMenu, 0, 0, 1110},
      {"answer dialog 5310 ok Valu=2.5", ScriptLine::kAnswerDialog, 0, 0, 5310},
      {"answer dialog 5320 cancel", ScriptLine::kAnswerDialog, 0, 0, 5320},
      {"answer question yes", ScriptLine::kAnswerQuestion, 0, 0, 0},
      {"nodrag on", ScriptLine::kNoDrag, 0, 0, 0},
      {"undo", ScriptLine::kUndo, 0, 0, 1},
      {"redo 3", ScriptLine::kRedo, 0, 0, 3},
      {"save step-1", ScriptLine::kSave, 1, 0, 0},
      {"close", ScriptLine::kClose, 0, 0, 0},
      {"offset 0.5,-2", ScriptLine::kOffset, 0, 0, 0},
      {"scale 2,0.5", ScriptLine::kScaleBy, 0, 0, 0},
      {"rotate -90", ScriptLine::kRotate, 0, 0, 0},
      {"panel", ScriptLine::kPanel, 0, 0, 0},
      {"set OffX=2", ScriptLine::kSetPart, 0, 0, 0},
      {"set DiUp", ScriptLine::kSetPart, 0, 0, 0},
      {"choose pop0 Exterior Wall Faces", ScriptLine::kChoose, 0, 0, 0},
      {"drop 3017 2,0", ScriptLine::kDrop, 0, 1, 3017},
      {"drop 3037 px:200,150", ScriptLine::kDrop, 0, 1, 3037},
      {"assemble ShAO=Opt1", ScriptLine::kAssemble, 1, 0, 0},
      {"assemble Garage ShDn", ScriptLine::kAssemble, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ScriptLine line = Parse(c.text);
    EXPECT_EQ(line.fKind, c.kind);
    EXPECT_EQ(line.fLine, 7);
    EXPECT_EQ(line.fWords.size(), c.words);
    EXPECT_EQ(line.fPoints.size(), c.points);
    EXPECT_EQ(line.fNumber, c.number);
  }
}

TEST(SessionScriptTest, PointsModifiersAndValuesKeepWhatTheLineSays) {
  const ScriptLine click = Parse("click 1,2,3 extend double");
  EXPECT_EQ(click.fPoints[0], (ScriptPoint{ScriptPoint::kProjected, 1, 2, 3}));
  EXPECT_EQ(click.fModifiers.fExtend, 1);
  EXPECT_TRUE(click.fDouble);
  EXPECT_EQ(click.fModifiers.fFreeMove, 0);
  const ScriptLine press = Parse("press px:200,180 free direction alternate");
  EXPECT_EQ(press.fPoints[0], (ScriptPoint{ScriptPoint::kPixel, 200, 180, 0}));
  EXPECT_EQ(press.fModifiers.fFreeMove, 1);
  EXPECT_EQ(press.fModifiers.fDirectionSnap, 1);
  EXPECT_EQ(press.fModifiers.fAlternate, 1);
  const ScriptLine view = Parse("view top camera 4 scale 15 centre 5,-4");
  EXPECT_EQ(view.fCamera, 4);
  EXPECT_EQ(view.fScale, 15.0f);
  EXPECT_EQ(view.fPoints[0], (ScriptPoint{ScriptPoint::kViewPlane, 5, -4, 0}));
  const ScriptLine answer = Parse("answer dialog 5310 ok Valu=2.5 Chld=Opt1");
  EXPECT_TRUE(answer.fFlag);
  ASSERT_EQ(answer.fValues.size(), 2u);
  EXPECT_EQ(answer.fValues[1], (std::pair<std::string, std::string>{"Chld", "Opt1"}));
  EXPECT_FALSE(Parse("answer question no").fFlag);
  EXPECT_FALSE(Parse("nodrag off").fFlag);
  const ScriptLine offset = Parse("offset 0.5,-2");
  EXPECT_EQ(offset.fAmount[0], 0.5f);
  EXPECT_EQ(offset.fAmount[1], -2.0f);
  const ScriptLine scale = Parse("scale 0,1.25");
  EXPECT_EQ(scale.fAmount[0], 0.0f);
  EXPECT_EQ(scale.fAmount[1], 1.25f);
  EXPECT_EQ(Parse("rotate 22.5").fAmount[0], 22.5f);
  // A panel edit names its part and the value as typed; a button has none.
  const ScriptLine set = Parse("set Angl=nan");
  ASSERT_EQ(set.fValues.size(), 1u);
  EXPECT_EQ(set.fValues[0], std::make_pair(std::string("Angl"), std::string("nan")));
  EXPECT_TRUE(set.fFlag);
  const ScriptLine button = Parse("set DiUp");
  EXPECT_EQ(button.fValues[0].first, "DiUp");
  EXPECT_FALSE(button.fFlag);
  EXPECT_EQ(Parse("choose pop1 New Domain...").fValues[0], std::make_pair(std::string("pop1"), std::string("New Domain...")));
  const ScriptLine assemble = Parse("assemble Garage ShUp");
  EXPECT_EQ(assemble.fWords, (std::vector<std::string>{"ShUp", "Garage"}));
  EXPECT_EQ(Parse("drop 3030 1,2,0").fPoints[0], (ScriptPoint{ScriptPoint::kProjected, 1, 2, 0}));
}

TEST(SessionScriptTest, BlankAndCommentLinesAreNoCommands) {
  ScriptLine line;
  for (const char* text : {"", "   ", "# a comment", "  # indented comment"}) EXPECT_FALSE(ParseScriptLine(text, 1, line));
}

TEST(SessionScriptTest, MalformedLinesAreRefusedWithTheirLine) {
  const char* const bad[] = {
      "fly 3",                      // unknown command
      "open",                       // no scene
      "open a.scene b c",           // too much
      "pref",                       // nothing to set
      "pref DSpa",                  // no value
      "pref gridWidth=2",           // no such preference
      "pref DSpa=wide",             // no number
      "view side",                  // no such pane
      "view top zoom 3",            // no such setting
      "view top scale 0",           // nothing shows
      "view top camera 9",          // no such camera
      "pane left",                  // no such pane
      "tool",                       // no id
      "tool 3001.5",                // not an integer
      "move",                       // no point
      "move 1",                     // half a point
      "move 1,2,3,4",               // too many coordinates
      "move a,b",                   // no numbers
      "move nan,1",                 // no number
      "move px:1.5,2",              // half a pixel
      "click 1,2 sideways",         // no such modifier
      "drag 1,2",                   // one point is no drag
      "release 1,2 extend",         // release takes no modifiers
      "key",                        // no key
      "key space",                  // no such key
      "key 0",                      // no character
      "panel all",                  // the panel takes nothing
      "set",                        // no part
      "set Offset=2",               // no four-character id
      "set OffX=1 OffY=2",          // one part a line
      "choose pop0",                // no item
      "answer dialog 5310 maybe",   // neither ok nor cancel
      "answer dialog 5310 ok Value=1",  // not a part id
      "answer question perhaps",    // neither yes nor no
      "answer everything",          // neither dialog nor question
      "nodrag sometimes",           // neither on nor off
      "undo 0",                     // nothing to undo
      "redo -2",                    // nothing to redo
      "save",                       // no name
      "save ../escape",             // leaves the folder
      "save /tmp/abs",              // leaves the folder
      "save sub/dir",               // leaves the folder
      "save .hidden",               // hidden or relative
      "save a b",                   // two names
      "close now",                  // close takes nothing
      "offset",                     // no offset
      "offset 1",                   // half an offset
      "offset 1,2,3",               // too many values
      "offset 1,2 3",               // too much
      "scale inf,1",                // no number
      "scale 1,",                   // half a pair
      "rotate",                     // no angle
      "rotate 1,2",                 // not one angle
      "rotate nan",                 // no number
      "drop",                       // no tool
      "drop 3030",                  // no point
      "drop 3030 1,2 3,4",          // one drop point
      "drop 3030.5 1,2",            // not an integer
      "assemble",                   // no step
      "assemble ShAO",              // no option
      "assemble ShAO=Opt2",         // no such option
      "assemble House ShUp ShDn",   // one step a line
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    ScriptLine line;
    try {
      ParseScriptLine(text, 12, line);
      ADD_FAILURE() << "accepted";
    } catch (const ScriptSyntaxError& e) {
      EXPECT_EQ(e.GetLine(), 12);
      EXPECT_STRNE(e.what(), "");
    }
  }
}

TEST(SessionScriptTest, AScriptStopsAtItsFirstMalformedLine) {
  try {
    ParseScript("open a.scene\n\n# fine\r\nclick 1,2\nfly\nclose\n");
    ADD_FAILURE() << "accepted";
  } catch (const ScriptSyntaxError& e) {
    EXPECT_EQ(e.GetLine(), 5);
  }
  EXPECT_EQ(ParseScript("open a.scene\r\nclose\n").size(), 2u);
}

}  // namespace
