// The modeler's properties panel through the bundle and plughost session: which groups
// and values each selection shows, the tool tab by tool, and what each edit posts (by
// its command id in the host's action log) or writes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "BundleFixture.h"

namespace {

// Reads the file byte for byte. A file that cannot be opened gives an empty string rather than an
// error, so a test that compares two files for equality has to rule out the empty case itself.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Matches a whole line, not a part of one: "XDim=1" is not found in "XDim=12". The newline put
// before the text lets its first line match too; the last line matches only if it ends in a
// newline.
bool Has(const std::string& text, const std::string& line) { return ("\n" + text).find("\n" + line + "\n") != std::string::npos; }
// Matches the start of a line. With just a group's name it tells whether the group is shown at
// all, whatever its values.
bool HasPrefix(const std::string& text, const std::string& start) { return ("\n" + text).find("\n" + start) != std::string::npos; }

// A building of two levels: on the ground a square of four points (0,0) (4,0) (4,4)
// (0,4), walls along its sides from each point to the next, a room on it; the upper level
// empty. The extras are written into the blocks. Selections are made by clicks in the
// top pane: 2,0 the first wall, 4,2 the second, 2,2 the room, the corners their points.
struct SquareScene {
  // Entry i goes into the block of wall i, which runs from point i to the next. The text is
  // inserted as it stands, so it needs its own indentation and closing newline.
  std::string fWallExtra[4];
  // Wraps wall i's block in a WCre block.
  bool fCrenellated[4] = {false, false, false, false};
  // Written after the inner Wall block has closed but still inside WCre, and left out when
  // fCrenellated[i] is false.
  std::string fCrenelExtra[4];
  std::string fRoomExtra;
  // A window "Window" in the first wall, 1 wide and 1.2 high, and a stairway "Stairway"
  // in the room, (2,2) to (3,3).
  bool fObjects = false;

  // Builds the scene file. Points are written before walls and room because those refer to them by
  // index, 0 to 3 in the order of kPoints.
  std::string Text() const {
    static const char* const kPoints[] = {"0 0", "4 0", "4 4", "0 4"};
    std::ostringstream s;
    s << "Prim {\n  Clas 4 -1047860737 1090137554 -1267123523 -1278616503\n  Name \"Square\"\n  Data {\n    Buil {\n"
         "      Vers 1.3\n      UVLe 2.5\n      Leve {\n        LevH -1\n        Plan {\n";
    for (int i = 0; i < 4; ++i) s << "          Poin {\n            Posi " << kPoints[i] << "\n          }\n";
    for (int i = 0; i < 4; ++i) {
      if (fCrenellated[i]) s << "          WCre {\n";
      // The remainder closes the ring: the last wall joins point 3 to point 0.
      s << "          Wall {\n            Inde 2 " << i << " " << (i + 1) % 4 << "\n" << fWallExtra[i];
      // Inside a wall the outline runs along the wall and up it: 1.5 to 2.5 along gives the width
      // 1 and the centre 2, and 0.8 to 2 up gives the height 1.2.
      if (fObjects && i == 0) s << Outline("WObj", "1.5 0.8", "2.5 0.8", "2.5 2", "1.5 2", "Window");
      s << "          }\n";
      if (fCrenellated[i]) s << fCrenelExtra[i] << "          }\n";
    }
    s << "          Room {\n            PatC 4\n            Path 4 0 1 2 3\n" << fRoomExtra;
    // In a room the outline lies in the plan instead, so 2 to 3 both ways is a square of side 1
    // centred on (2.5, 2.5).
    if (fObjects) s << Outline("RObj", "2 2", "3 2", "3 3", "2 3", "Stairway");
    s << "          }\n";
    s << "        }\n        Flag 0\n        Name \"Ground\"\n      }\n      Leve {\n        LevH -1\n        Plan {\n        }\n"
         "        Flag 0\n        Name \"Upper\"\n      }\n      GrdI 0\n    }\n  }\n}\n";
    return s.str();
  }
  // Writes one inserted object as a block of four corner points in order round the outline, then
  // its name. It is static so that a test can put a further object into fWallExtra.
  static std::string Outline(const char* block, const char* a, const char* b, const char* c, const char* d,
                             const char* name) {
    std::string text = std::string("            ") + block + " {\n";
    for (const char* point : {a, b, c, d}) text += std::string("              Poin {\n                Posi ") + point + "\n              }\n";
    return text + "              Name \"" + name + "\"\n            }\n";
  }
};

// The select-by-name dialog takes the objects of that name into the selection.
std::string SelectNamed(const char* name) {
  // The answer comes before the menu command, so it is already waiting when the command asks for
  // the name.
  return std::string("answer dialog 5330 ok NaLi=") + name + "\nmenu 2129\n";
}

// Each test writes a scene and a script, lets plughost play them in a process of its own, and then
// judges only the files left in the output folder: panel texts, scenes, images and the session
// log.
class PropertiesPanelTest : public BundleFixture {
 protected:
  // Plays `lines` on the scene (opened, top pane, move tool) and answers the output folder.
  std::filesystem::path Play(const std::string& scene, const std::string& lines, int expectStatus = 0) {
    // The run number keeps the files of several plays in one test apart. It goes up only where the
    // output folder is named, so scene, script and folder of one play share a number.
    const std::filesystem::path scenePath = fDataFolder / ("panel" + std::to_string(fRuns) + ".scene");
    std::ofstream(scenePath, std::ios::binary) << scene;
    const std::filesystem::path script = fDataFolder / ("panel" + std::to_string(fRuns) + ".session");
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before plughost starts. The tool chosen here is the one that lets a plain click
    // select.
    std::ofstream(script) << "open " << scenePath.string() << "\npane top\ntool 18003\n" << lines;
    const std::filesystem::path out = fDataFolder / ("out" + std::to_string(fRuns++));
    // The host's data folder lies in the test's own folder. Both output streams go to stdout.txt,
    // which each play overwrites, so it holds the messages of the latest play alone.
    const std::string command = std::string(PLUGHOST_BUNDLE_DIR) + "/plughost --data-folder " +
                                (fDataFolder / "host").string() + " session " + script.string() + " -o " +
                                out.string() + " > " + (fDataFolder / "stdout.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    // The exit code has a meaning only after a normal exit; a process ended by a signal counts as
    // -1, which matches no expected status. The check does not stop the test, because a fatal
    // assertion cannot be used in a function that returns a value.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, expectStatus) << Contents(fDataFolder / "stdout.txt");
    return out;
  }
  // Reads the panel text stored by the save named `stem`. The default is the state at the end of
  // the session, which is stored without a save line in the script.
  std::string Panel(const std::filesystem::path& out, const char* stem = "final") {
    return Contents(out / (std::string(stem) + "-panel.txt"));
  }
  // The command ids posted after each `set` or `choose` of the log, one list per edit.
  static std::vector<std::vector<int>> PostsByEdit(const std::string& log) {
    // Splits the log at its edits. The lines "set MovX=3", "gActionManager.PostAction 4310", "set
    // OffX=0" give {{4310}, {}}: an edit that posts nothing still has its empty list, which keeps
    // the lists in step with the cases.
    std::vector<std::vector<int>> edits;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("set ", 0) == 0 || line.rfind("choose ", 0) == 0) edits.emplace_back();
      if (line.rfind("save ", 0) == 0 || line.rfind("panel ", 0) == 0) continue;
      const std::string posted = "gActionManager.PostAction ";
      // Posts before the first edit, such as those of the selecting click, belong to no list and
      // are dropped. stoi stops at the first character after the id, so whatever follows it in the
      // line does no harm.
      if (!edits.empty() && line.rfind(posted, 0) == 0) edits.back().push_back(std::stoi(line.substr(posted.size())));
    }
    return edits;
  }
  int fRuns = 0;
};

// ---- pages per selection shape ----

TEST_F(PropertiesPanelTest, OneSelectedWallShowsItsWallGroupNameAndDomains) {
  SquareScene scene;
  // A thickness in the file makes the type "Custom", while the height, which the wall does not
  // give, stays "Automatic".
  scene.fWallExtra[0] = "            Thic 0.3\n";
  const std::string panel = Panel(Play(scene.Text(), "click 2,0\npanel\n"));
  // The value is held in single precision: 0.3 becomes 0.300000012 when printed to nine digits.
  EXPECT_TRUE(Has(panel, "Stac WaDa WaCT=0.300000012")) << panel;
  EXPECT_TRUE(Has(panel, "Stac WaDa WaAT=Opt2 \"Custom\"")) << panel;
  EXPECT_TRUE(Has(panel, "Stac WaDa WaAu=Opt1 \"Automatic\"")) << panel;
  EXPECT_TRUE(Has(panel, "Stac SNaP SNam=Wall")) << panel;
  EXPECT_FALSE(HasPrefix(panel, "Stac RmDa")) << panel;
  EXPECT_TRUE(HasPrefix(panel, "Shad nod0 pop0=")) << panel;
  EXPECT_FALSE(HasPrefix(panel, "Shad nod3")) << panel;
}

TEST_F(PropertiesPanelTest, AWallTogetherWithARoomShowsNeitherGroup) {
  // The second click extends the selection instead of replacing it, so the wall is still selected
  // when the room joins it.
  const std::string panel = Panel(Play(SquareScene().Text(), "click 2,0\nclick 2,2 extend\n"));
  EXPECT_FALSE(HasPrefix(panel, "Stac WaDa")) << panel;
  EXPECT_FALSE(HasPrefix(panel, "Stac RmDa")) << panel;
  EXPECT_FALSE(HasPrefix(panel, "Shad nod0")) << panel;
}

TEST_F(PropertiesPanelTest, ARoomAloneShowsItsSlabsAgainstTheDefaults) {
  SquareScene scene;
  // Only the floor slab has a thickness of its own, so the floor reads as custom and the ceiling
  // as automatic. 0.25 is exact in binary and prints without extra digits.
  scene.fRoomExtra = "            FloT 0.25\n";
  const std::string panel = Panel(Play(scene.Text(), "click 2,2\n"));
  EXPECT_TRUE(Has(panel, "Stac RmDa FTCu=0.25")) << panel;
  EXPECT_TRUE(Has(panel, "Stac RmDa FTAu=Opt2 \"Custom\"")) << panel;
  EXPECT_TRUE(Has(panel, "Stac RmDa CTAu=Opt1 \"Automatic\"")) << panel;
  EXPECT_TRUE(Has(panel, "Stac RmDa DrCe=1")) << panel;
  EXPECT_FALSE(HasPrefix(panel, "Stac WaDa")) << panel;
}

TEST_F(PropertiesPanelTest, WallsOfDifferentHeightsShowMinusOneAndCustom) {
  SquareScene scene;
  scene.fWallExtra[0] = "            Heig 2\n";
  scene.fWallExtra[1] = "            Heig 3.5\n";
  const std::string panel = Panel(Play(scene.Text(), "click 2,0\nclick 4,2 extend\n"));
  // Heights of 2 and 3.5 have no common value, and the field then holds -1. The popup must not say
  // "Automatic", since neither wall uses the default.
  EXPECT_TRUE(Has(panel, "Stac WaDa WaCu=-1")) << panel;
  EXPECT_TRUE(Has(panel, "Stac WaDa WaAu=Opt2 \"Custom\"")) << panel;
}

TEST_F(PropertiesPanelTest, CrenellatedWallsOfDifferentMerlonWidthsShowDiff) {
  SquareScene scene;
  scene.fCrenellated[0] = scene.fCrenellated[1] = true;
  // Widths of 0.4 and 0.6 differ while the height 0.5 is shared, so one test sees both a mixed
  // field and a common one. Here the mixed field reads "diff", not -1 as the wall height does.
  scene.fCrenelExtra[0] = "          CrWi 0.4\n          CrHe 0.5\n";
  scene.fCrenelExtra[1] = "          CrWi 0.6\n          CrHe 0.5\n";
  const std::string panel = Panel(Play(scene.Text(), "click 2,0\nclick 4,2 extend\n"));
  EXPECT_TRUE(Has(panel, "Stac CrDa CrWi=diff")) << panel;
  EXPECT_TRUE(Has(panel, "Stac CrDa CrHe=0.5")) << panel;
  EXPECT_FALSE(HasPrefix(panel, "Stac WaGa")) << panel;
}

TEST_F(PropertiesPanelTest, TwoSelectedPointsShowBothPositionsAndOneItsPositionAndName) {
  // Opposite corners differ in both coordinates, so a swap of the two points or of x and y would
  // show in the values.
  const std::string both = Panel(Play(SquareScene().Text(), "click 4,0\nclick 0,4 extend\n"));
  EXPECT_TRUE(Has(both, "Stac Pos2 XPo1=4")) << both;
  EXPECT_TRUE(Has(both, "Stac Pos2 XPo2=0")) << both;
  EXPECT_TRUE(Has(both, "Stac Pos2 YPo2=4")) << both;
  EXPECT_FALSE(HasPrefix(both, "Stac Pos1")) << both;
  const std::string single = Panel(Play(SquareScene().Text(), "click 4,4\n"));
  EXPECT_TRUE(Has(single, "Stac Pos1 XPo1=4")) << single;
  EXPECT_TRUE(Has(single, "Stac Pos1 YPo1=4")) << single;
  EXPECT_TRUE(Has(single, "Stac SNaP SNam=Point")) << single;
  EXPECT_FALSE(HasPrefix(single, "Stac Pos2")) << single;
}

TEST_F(PropertiesPanelTest, AnOpenWallChainShowsItsFloatingEndAndNothingElse) {
  // The panel is read from a save made while the chain is still open, with the pointer moved on
  // from the last click. The first click selects a wall, whose group must be gone by then.
  const std::string panel =
      Panel(Play(SquareScene().Text(), "click 2,0\ntool 3001\nclick 6,-2\nclick 6,-2\nmove 7,-2\nsave chain\n"), "chain");
  EXPECT_TRUE(HasPrefix(panel, "Stac Pos1 XPo1=")) << panel;
  EXPECT_FALSE(HasPrefix(panel, "Stac WaDa")) << panel;
  EXPECT_FALSE(HasPrefix(panel, "Stac SNaP")) << panel;
}

TEST_F(PropertiesPanelTest, TheToolTabFollowsTheCurrentTool) {
  // One session steps through the tools with the same wall selected and saves after each switch,
  // so the differences between the panels come from the tool alone.
  const std::filesystem::path out =
      Play(SquareScene().Text(), "click 2,0\nsave move\ntool 18005\nsave scale\ntool 18004\nsave rotate\ntool 18006\nsave view\n"
                         "tool 8041\nsave camera\ntool 3001\nsave other\n");
  const std::string move = Panel(out, "move");
  EXPECT_TRUE(Has(move, "Tabs Tabs tab=2")) << move;
  // The middle of the wall's extent, 0 to 4.
  EXPECT_TRUE(Has(move, "Tabs Tabs MovX=2")) << move;
  const std::string scale = Panel(out, "scale");
  EXPECT_TRUE(Has(scale, "Tabs Tabs tab=3")) << scale;
  EXPECT_TRUE(Has(scale, "Tabs Tabs ScaG=100")) << scale;
  // The wall's length. Only the start of the value is compared, so further digits may follow.
  EXPECT_TRUE(HasPrefix(scale, "Tabs Tabs SizX=4")) << scale;
  const std::string rotate = Panel(out, "rotate");
  EXPECT_TRUE(Has(rotate, "Tabs Tabs tab=4")) << rotate;
  // The rotate tab leaves the move and scale fields as they were.
  EXPECT_TRUE(Has(rotate, "Tabs Tabs ScaG=100")) << rotate;
  // The view and camera tools share a tab; a tool without a tab of its own, such as 3001, falls
  // back to the first.
  EXPECT_TRUE(Has(Panel(out, "view"), "Tabs Tabs tab=5"));
  EXPECT_TRUE(Has(Panel(out, "camera"), "Tabs Tabs tab=5"));
  EXPECT_TRUE(Has(Panel(out, "other"), "Tabs Tabs tab=1"));
}

TEST_F(PropertiesPanelTest, InsertedObjectsShowTheirGroupsOnlyWhenAllAreOfOneKind) {
  SquareScene scene;
  scene.fObjects = true;
  const std::string window = Panel(Play(scene.Text(), SelectNamed("Window")));
  // The window's outline runs from 1.5 to 2.5: the width is 2.5 - 1.5 = 1, and the centre (1.5 +
  // 2.5) / 2 = 2.
  EXPECT_TRUE(Has(window, "Stac WaOP XDim=1")) << window;
  EXPECT_TRUE(Has(window, "Stac Cent XCen=2")) << window;
  EXPECT_TRUE(Has(window, "Stac ObjP PTyp=Opt3 \"Fill\"")) << window;
  EXPECT_TRUE(Has(window, "Stac SNaP SNam=Window")) << window;
  EXPECT_FALSE(HasPrefix(window, "Stac RoOP")) << window;
  EXPECT_FALSE(HasPrefix(window, "Shad nod0")) << window;
  const std::string stairway = Panel(Play(scene.Text(), SelectNamed("Stairway")));
  EXPECT_TRUE(Has(stairway, "Stac RoOP YDim=1")) << stairway;
  EXPECT_TRUE(Has(stairway, "Stac Cent YCen=2.5")) << stairway;
  // The two picks add up, so the selection holds an object in a wall and one in a room, and even
  // the groups each showed alone, such as its centre and name, must go.
  const std::string both = Panel(Play(scene.Text(), SelectNamed("Window") + SelectNamed("Stairway")));
  for (const char* group : {"Stac ObjP", "Stac WaOP", "Stac RoOP", "Stac Cent", "Stac SNaP"})
    EXPECT_FALSE(HasPrefix(both, group)) << group << "\n" << both;
}

// ---- edits ----

// One edit of the panel and the commands it posts, in order.
struct EditCase {
  // Only the pointer is kept, so a line built at run time must live in a string that outlasts the
  // case.
  const char* fLine;
  // Empty when the edit must post nothing.
  std::vector<int> fPosted;
};

// Compares case i with the posts of edit i. The size check comes first and leaves the function
// when it fails, since a missing edit would shift every later pair and could run past the end.
void ExpectPosts(const std::vector<EditCase>& cases, const std::vector<std::vector<int>>& posts) {
  ASSERT_EQ(posts.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Names the edit in the failure message, which would otherwise show just two lists of numbers.
    SCOPED_TRACE(cases[i].fLine);
    EXPECT_EQ(posts[i], cases[i].fPosted);
  }
}

// Turns the cases into script lines in the same order. Each line has to start with "set " or
// "choose ", because PostsByEdit opens a list for those alone.
std::string Lines(const std::vector<EditCase>& cases) {
  std::string text;
  for (const EditCase& edit : cases) text += std::string(edit.fLine) + "\n";
  return text;
}

// The cases run in one session, so each starts from what the earlier ones left: MovX=3 takes the
// centre from 2 to 3, and the later offsets are measured from there.
TEST_F(PropertiesPanelTest, TheToolTabsFieldsPostTheirPositionCommandsOrNothing) {
  // The first wall, (0,0) to (4,0): its box centre is (2, 0), its size 4 by 0.
  const std::vector<EditCase> cases = {
      {"set MovX=2", {}},               // the centre already
      {"set MovX=3", {4310}},           // moves by 1
      {"set OffX=0", {}},               // no move
      {"set OffY=1.5", {4310}},
      {"set OffY=nan", {}},             // no number: nothing
      {"set Angl=0", {}},
      {"set Angl=1.5707964", {4311}},   // a quarter turn, in radians
      {"set Angl=inf", {}},
      {"set ScaG=100", {}},             // the identity is refused
      {"set ScaG=50", {4312}},          // no inserted objects: no object scale either
      {"set ScaX=200", {4312}},
      {"set ScaY=-inf", {}},
      {"set ScaG=0", {4312}},           // posted; the command itself refuses it
      {"set SizY=1", {4312}},           // a size of zero: a scale by 0 along y
  };
  // The click stands before the first edit, so its own posts are not counted.
  const std::filesystem::path out = Play(SquareScene().Text(), "click 2,0\n" + Lines(cases));
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
  const std::string panel = Panel(out);
  // The offset and angle fields go back to 0, the scale fields to 100.
  EXPECT_TRUE(Has(panel, "Tabs Tabs OffY=0")) << panel;
  // The last angle typed was inf, which is refused, so the field shows 0 and not the rejected
  // text.
  EXPECT_TRUE(Has(panel, "Tabs Tabs Angl=0")) << panel;
}

TEST_F(PropertiesPanelTest, AScaleTheCommandRefusesLeavesNoUndoStep) {
  // The script makes one change that can be undone, the click, and then the refused scale. A
  // single undo therefore tells whether the scale left a step of its own.
  const std::filesystem::path out =
      Play(SquareScene().Text(), "click 2,0\nsave first\nsave before\nset ScaG=0\nsave after\nundo\nsave undone\n");
  const std::string before = Contents(out / "before.scene");
  // Two missing files would both read as empty and compare equal, so the first must be shown to
  // have content.
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(Contents(out / "after.scene"), before);
  // The undo takes back the click's selection, not an empty scale.
  EXPECT_NE(Contents(out / "undone.scene"), before);
}

// These edits post no command whether they are accepted or refused, so the empty lists alone prove
// little; the values left in the panel at the end tell the two apart.
TEST_F(PropertiesPanelTest, WorkingBoxSettingsAreWrittenDirectlyAndUnusableOnesRefused) {
  const std::vector<EditCase> cases = {
      {"set DSpa=0.5", {}},  {"set DSpa=0", {}},   {"set DSpa=0.00006", {}}, {"set DSpa=nan", {}},
      {"set DWBX=12", {}},   {"set DWBX=0", {}},   {"set DWBY=-3", {}},      {"set DWBZ=inf", {}},
      {"set DSnP=0", {}},    {"set DSnP=-0.1", {}}, {"set DCsA=0", {}},      {"set DCsA=30", {}},
      {"set DSna=0", {}},
  };
  const std::filesystem::path out = Play(SquareScene().Text(), Lines(cases));
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
  const std::string panel = Panel(out);
  // DSpa is still 0.5 after 0, 0.00006 and nan, and DWBX still 12 after 0. DWBY and DWBZ were
  // given only refused values and show what they had from the start. DSnP accepts 0 but not -0.1.
  for (const char* line : {"DWor DWor DSpa=0.5", "DWor DWor DWBX=12", "DWor DWor DWBY=40", "DWor DWor DWBZ=20",
                           "DWor DWor DSnP=0", "DWor DWor DCsA=30", "DWor DWor DSna=0"})
    EXPECT_TRUE(Has(panel, line)) << line << "\n" << panel;
}

TEST_F(PropertiesPanelTest, ReferenceImagesAreWrittenDirectlyAndShownInTheirPane) {
  const std::string picture = std::string(PLUGHOST_SOURCE_DIR) + "/tests/runtime/fixtures/picture-palette.png";
  // Kept in a named string because EditCase stores only the pointer to its text.
  const std::string image = "set imTB=" + picture;
  const std::vector<EditCase> cases = {{image.c_str(), {}}, {"set enTB=1", {}}, {"set enTB=0", {}}};
  std::string lines = Lines(cases);
  // Puts a save between switching the image on and off. A save line opens no list in PostsByEdit,
  // so the count of edits stays at three.
  lines.insert(lines.find("set enTB=0"), "save shown\n");
  const std::filesystem::path out = Play(SquareScene().Text(), lines);
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
  const std::string shown = Panel(out, "shown");
  EXPECT_TRUE(Has(shown, "Back Back imTB=" + picture)) << shown;
  EXPECT_TRUE(Has(shown, "Back Back enTB=1")) << shown;
  EXPECT_TRUE(Has(Panel(out), "Back Back enTB=0")) << Panel(out);
  // The same pane with the image and without it must differ, which shows that the switch reaches
  // the drawing and not just the panel.
  EXPECT_NE(Contents(out / "shown-top.png"), Contents(out / "final-top.png"));
}

TEST_F(PropertiesPanelTest, TheLevelButtonsStepTheActiveLevelWithinTheBuilding) {
  // Starts on the lower of the two levels: down stays on Ground, up reaches Upper, up again stays
  // there, and down returns to Ground. The second and third saves agree because the step past the
  // top does nothing.
  const std::filesystem::path out = Play(SquareScene().Text(), "set DiDn\nsave bottom\nset DiUp\nsave up\nset DiUp\nsave top\nset DiDn\n");
  EXPECT_TRUE(Has(Panel(out, "bottom"), "Leve Leve LNam=Ground"));
  EXPECT_TRUE(Has(Panel(out, "up"), "Leve Leve LNam=Upper"));
  EXPECT_TRUE(Has(Panel(out, "top"), "Leve Leve LNam=Upper"));
  EXPECT_TRUE(Has(Panel(out), "Leve Leve LNam=Ground"));
}

TEST_F(PropertiesPanelTest, ElementEditsGoThroughTheirMenuHandlers) {
  SquareScene scene;
  // Gives the wall a height of its own, so that the edits start from a custom value.
  scene.fWallExtra[0] = "            Heig 2\n";
  const std::vector<EditCase> cases = {
      {"set WaCu=2.5", {2120}},
      {"set WaCT=nan", {}},     // no number: nothing
      {"set WaAu=Opt1", {2120}},  // the default height
      {"set WaAu=Opt2", {}},      // custom: the value is typed into WaCu
      {"set WaAT=Opt1", {2120}},
      {"set WaOf=0.5", {2120}},
      {"set WaSg=4", {2120}},
      {"set WalO=Opt2", {2126}},
      {"set WalO=Opt3", {}},      // the mixed entry keeps every wall as it is
      {"set SNam=Front", {2128}},
      {"choose pop1 Floors", {9102}},  // the right face's domain, by the item's command
      {"choose WaAT Custom", {}},
      {"set XDim=2", {}},         // no object size to scale from
      {"set YDim=inf", {}},
      {"set DLeH=3.5", {1007}},
      {"set DLeH=nan", {}},
      {"set LNam=Base", {2128}},
      {"set LeCu=2.8", {2117}},
      {"set LeAu=Opt1", {2117}},
      {"set LeAu=Opt2", {}},
      {"set DiAL=Opt2", {2067}},
      {"set DelL", {4330}},
      {"set Pre1", {}},
      {"set Pre2", {}},
  };
  // One handler serves several fields: height, thickness, offset and segments all post 2120, and
  // the names of wall and level both post 2128. The list proves which handler ran, not which value
  // it changed.
  const std::filesystem::path out = Play(scene.Text(), "click 2,0\n" + Lines(cases));
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
}

TEST_F(PropertiesPanelTest, ObjectEditsScaleMoveAndPlaceTheSelectedObjects) {
  SquareScene scene;
  scene.fObjects = true;
  const std::vector<EditCase> cases = {
      {"set XDim=2", {4320}},         // twice as wide
      {"set YDim=nan", {}},
      {"set XCen=2.5", {4320}},
      {"set ScaG=50", {4312, 4320}},  // the selection and its objects
      {"set PTyp=Opt2", {2048}},
      {"set POfX=0.5", {2048}},
      {"set AuFl=0", {2126}},
      {"choose Chil No Object", {2047}},  // its item's command is no menu command: a part edit
  };
  // The window is selected by name, since a click at 2,0 takes the wall. Those lines come before
  // the first edit and so add nothing to the lists.
  const std::filesystem::path out = Play(scene.Text(), SelectNamed("Window") + Lines(cases));
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
}

TEST_F(PropertiesPanelTest, ObjectsOfDifferentWidthsScaleOnlyAlongTheSizeTheyShare) {
  SquareScene scene;
  scene.fObjects = true;
  // A second window, half as wide as the first and as high.
  scene.fWallExtra[1] = SquareScene::Outline("WObj", "1 0.8", "1.5 0.8", "1.5 2", "1 2", "Window");
  const std::vector<EditCase> cases = {
      {"set XDim=2", {}},      // the widths differ: no width to scale from
      {"set YDim=2.4", {4320}},
  };
  // Both windows bear the same name, so one pick takes the two. The save precedes the edits and
  // records the mixed width, 1 against 0.5; the height 1.2 is common, so 2.4 is a factor of 2 for
  // both.
  const std::filesystem::path out = Play(scene.Text(), SelectNamed("Window") + "save both\n" + Lines(cases));
  EXPECT_TRUE(Has(Panel(out, "both"), "Stac WaOP XDim=-1")) << Panel(out, "both");
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
}

TEST_F(PropertiesPanelTest, UserDomainsAreAddedRenamedAndDeletedFromTheirList) {
  // The order matters: the new domain must be added before it can be chosen as "Domain 8", and
  // after the renaming the list knows it only as "Brick".
  const std::vector<EditCase> cases = {
      {"set AddD", {9400}},
      {"choose DomL Domain 8", {}},
      {"set DNam=Brick", {}},  // written directly, not undoable
      {"choose DomL Brick", {}},
      {"set DelD", {9420}},
  };
  std::string lines = Lines(cases);
  // Saves right after the renaming, while the domain still exists; by the end of the session it
  // has been deleted.
  lines.insert(lines.find("choose DomL Brick"), "save renamed\n");
  const std::filesystem::path out = Play(SquareScene().Text(), "click 2,0\n" + lines);
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
  EXPECT_TRUE(HasPrefix(Panel(out, "renamed"), "ShDm ShDm DomL=[Brick]")) << Panel(out, "renamed");
  // The empty brackets show that the deletion took the only user domain out of the list.
  EXPECT_TRUE(HasPrefix(Panel(out), "ShDm ShDm DomL=[]")) << Panel(out);
}

TEST_F(PropertiesPanelTest, RoomEditsGoThroughTheirMenuHandlers) {
  const std::vector<EditCase> cases = {
      {"set FTCu=0.3", {2120}}, {"set FTAu=Opt1", {2120}}, {"set CTCu=0.2", {2120}},
      {"set CTAu=Opt2", {}},    {"set DrCe=0", {2126}},    {"set CTCu=-inf", {}},
  };
  const std::filesystem::path out = Play(SquareScene().Text(), "click 2,2\n" + Lines(cases));
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
  // A room starts with DrCe=1, so the 0 shows that the posted command changed the room.
  EXPECT_TRUE(Has(Panel(out), "Stac RmDa DrCe=0")) << Panel(out);
}

TEST_F(PropertiesPanelTest, RoofEditsGoThroughTheirMenuHandlersAndAProfileLeavesItsPopupWithoutAnOption) {
  // The marquee takes everything; the roof made over it is then the selection.
  const std::vector<EditCase> cases = {
      {"set RoCu=6", {2120}},
      {"set RoAu=Opt2", {}},          // custom: the value is typed into RoCu
      {"set RoAu=Opt1", {2120}},      // the default roof maximum
      {"set RoCB=2.5", {2120}},
      {"set RoAB=Opt1", {2120}},
      {"set TopS=Opt2", {2033}},
      {"set TopS=Opt2", {2033}},      // no option shown: the same profile again
      {"choose TopI Profile 4", {2033}},
      {"set BotS=Opt9", {2033}},
      {"choose BotI Profile 1", {2033}},
  };
  // The drag runs from one unit outside the square to one unit beyond the opposite corner, so it
  // encloses points, walls and room. The save before the edits keeps the roof as it was made.
  const std::filesystem::path out =
      Play(SquareScene().Text(), "drag -1,-1 5,5\nmenu 2038\nsave roofed\n" + Lines(cases));
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
  const std::string roofed = Panel(out, "roofed");
  // A new roof's profile still corresponds to an entry of its popup; after the edits below it no
  // longer shows one.
  EXPECT_TRUE(Has(roofed, "Stac RoDa TopS=Opt0 \"Profile 1\"")) << roofed;
  EXPECT_TRUE(HasPrefix(roofed, "Shad nod3 pop3=")) << roofed;
  EXPECT_FALSE(HasPrefix(roofed, "Stac WaDa")) << roofed;
  // The reloads after the posts leave the profile popups as the edits left them.
  const std::string panel = Panel(out);
  for (const char* line : {"Stac RoDa TopS=none", "Stac RoDa TopI=none", "Stac RoDa BotS=none", "Stac RoDa BotI=none"})
    EXPECT_TRUE(Has(panel, line)) << line << "\n" << panel;
  // The posts must also have changed the roof itself, not only the popups.
  EXPECT_NE(Contents(out / "final.scene"), Contents(out / "roofed.scene"));
  // A person can only pick one of the options.
  Play(SquareScene().Text(), "drag -1,-1 5,5\nmenu 2038\nset TopS=NoPt\n", 1);
  // The latest play has overwritten stdout.txt, so the message found here belongs to the refused
  // edit.
  EXPECT_NE(Contents(fDataFolder / "stdout.txt").find("the part TopS takes no value \"NoPt\""), std::string::npos)
      << Contents(fDataFolder / "stdout.txt");
}

TEST_F(PropertiesPanelTest, ACrenellatedWallsShapeIsItsOptionCode) {
  SquareScene scene;
  scene.fCrenellated[0] = true;
  const std::vector<EditCase> cases = {{"set CrSh=Opt2", {2120}}, {"set CrWi=0.3", {2120}}, {"set CrSp=nan", {}}};
  const std::filesystem::path out = Play(scene.Text(), "click 2,0\n" + Lines(cases));
  ExpectPosts(cases, PostsByEdit(Contents(out / "session.log")));
  // The popup has no title for the shape, so the option's code stands in the title's place as
  // well.
  EXPECT_TRUE(Has(Panel(out), "Stac CrDa CrSh=Opt2 \"Opt2\"")) << Panel(out);
}

TEST_F(PropertiesPanelTest, ThePanelSessionEditsAWallStageByStage) {
  // Play is not used here, because the session is a ready script that opens its own scene and
  // needs the source folder as its working directory.
  const std::filesystem::path out = fDataFolder / "panel-session";
  // The script names its scene from the source folder.
  const std::string command = std::string("cd ") + PLUGHOST_SOURCE_DIR + " && " + PLUGHOST_BUNDLE_DIR + "/plughost --data-folder " + (fDataFolder / "host").string() +
                              " session " + PLUGHOST_SOURCE_DIR + "/examples/sessions/panel.session -o " + out.string() +
                              " > /dev/null 2>&1";
  // Fatal, since all the checks below read the files of this run.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(HasPrefix(Panel(out, "selected"), "Stac WaDa WaCu=")) << Panel(out, "selected");
  const char* const stages[] = {"selected", "moved", "turned", "halved", "finer", "upper"};
  // Only the first three steps change the document: moved against selected, turned against moved,
  // halved against turned. The later stages are checked by panel and picture instead.
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_NE(Contents(out / (std::string(stages[i]) + ".scene")), Contents(out / (std::string(stages[i - 1]) + ".scene")))
        << stages[i];
  // The field has gone back to 100 after the halving, ready for the next scale.
  EXPECT_TRUE(Has(Panel(out, "halved"), "Tabs Tabs ScaG=100")) << Panel(out, "halved");
  EXPECT_TRUE(Has(Panel(out, "finer"), "DWor DWor DSpa=0.5"));
  EXPECT_NE(Contents(out / "finer-top.png"), Contents(out / "halved-top.png"));
  EXPECT_TRUE(Has(Panel(out, "upper"), "Leve Leve LNam=Ground Floor"));
  // A cancelled action must leave the document as it was, byte for byte.
  EXPECT_EQ(Contents(out / "cancelled.scene"), Contents(out / "upper.scene"));
}

}  // namespace
