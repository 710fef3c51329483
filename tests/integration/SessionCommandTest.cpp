// plughost session end to end: the example session, its files, and its refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "BundleFixture.h"
#include "runtime/PngFile.h"

namespace {

// A missing file reads as an empty string, so a search in it fails with an ordinary test message.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SessionCommandTest : public BundleFixture {
 protected:
  // Runs plughost from the source folder, so scripts name examples as the README does.
  int Run(const std::string& arguments, std::string* errors = nullptr) {
    // Each run overwrites this file, so it holds the messages of the latest run alone.
    const std::filesystem::path errorFile = fDataFolder / "stderr.txt";
    const std::string command = std::string("cd ") + PLUGHOST_SOURCE_DIR + " && " + PLUGHOST_BUNDLE_DIR +
                                "/plughost --data-folder " + (fDataFolder / "host").string() + " " + arguments +
                                " > /dev/null 2> " + errorFile.string();
    const int status = std::system(command.c_str());
    // Filled whatever the exit status, so a caller can print the messages when the status is not
    // the one it wanted.
    if (errors) *errors = Contents(errorFile);
    // A run ended by a signal gives -1, distinct from the codes 0, 1 and 2 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path Script(const std::string& text) {
    // The name is fixed, so each call replaces the script before it; a test has to run one script
    // before it writes the next.
    const std::filesystem::path path = fDataFolder / "script.session";
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(SessionCommandTest, TheLookSessionWritesTheHouseAsSaveDoesWithItsMeshesAndPaneImages) {
  const std::filesystem::path out = fDataFolder / "look";
  ASSERT_EQ(Run("session examples/sessions/look.session -o " + out.string()), 0);
  // The plain save command gives the reference: opening and saving in a session must write the
  // same bytes.
  ASSERT_EQ(Run("save examples/house.scene -o " + (fDataFolder / "saved.scene").string()), 0);
  EXPECT_EQ(Contents(out / "house.scene"), Contents(fDataFolder / "saved.scene"));
  for (const char* stem : {"house", "attic", "final"}) {
    SCOPED_TRACE(stem);
    EXPECT_TRUE(std::filesystem::exists(out / (std::string(stem) + ".obj")));
    EXPECT_NE(Contents(out / (std::string(stem) + "-top.svg")).find("<svg"), std::string::npos);
    for (const char* pane : {"-top", "-front", "-right", "-persp"}) {
      int width = 0, height = 0;
      // The sizes start at 0, and the reader sets them from the picture.
      const std::vector<uint8> rgb = ReadPngFile((out / (std::string(stem) + pane + ".png")).string(), width, height);
      EXPECT_EQ(width, 400);
      EXPECT_EQ(height, 400);
    }
  }
  // The attic's views show its walls and roofs: far more than the grid's few colours.
  int width = 0, height = 0;
  const std::vector<uint8> persp = ReadPngFile((out / "attic-persp.png").string(), width, height);
  // The modeler draws them in its display colours, far darker than the background and the
  // grid lines.
  int shown = 0;
  // Steps three bytes at a time, one pixel of red, green and blue, and counts it when its
  // brightest channel is below 180: (170, 120, 90) counts, (200, 100, 90) does not.
  for (std::size_t k = 0; k < persp.size(); k += 3) shown += std::max({persp[k], persp[k + 1], persp[k + 2]}) < 180;
  // The picture has 400 by 400 = 160000 pixels, so the bound asks for little more than one in a
  // hundred and does not depend on the exact drawing.
  EXPECT_GT(shown, 2000);
  const std::string log = Contents(out / "session.log");
  EXPECT_NE(log.find("open examples/house.scene"), std::string::npos);
  // The bulk calls too: the bundles' resource strings and their memory, counted.
  EXPECT_NE(log.find("\ngResourceUtilities.EnterResourceContext prim BuiP\n"), std::string::npos);
  EXPECT_NE(log.find("\ngMemoryService: Allocate "), std::string::npos);
  EXPECT_EQ(log.find("exception from a bundle"), std::string::npos);
}

TEST_F(SessionCommandTest, TheModelerLookSessionShowsTheHouseInTheModelersPanes) {
  const std::filesystem::path out = fDataFolder / "modeler-look";
  ASSERT_EQ(Run("session examples/sessions/modeler-look.session -o " + out.string()), 0);
  // The top pane labels the ground floor's walls with their lengths.
  const std::string plan = Contents(out / "selected-top.svg");
  // The angle brackets tie the label to the whole text of an SVG element, so "16.00" would not
  // pass for "6.00".
  for (const char* label : {">6.00<", ">4.00<", ">8.00<"}) EXPECT_NE(plan.find(label), std::string::npos) << label;
  const std::string log = Contents(out / "session.log");
  EXPECT_NE(log.find("module.CreateWindowFromResource 1407"), std::string::npos);
  EXPECT_NE(log.find("SetCursor 1630"), std::string::npos);  // the level tool over the house
  EXPECT_EQ(log.find("exception from a bundle"), std::string::npos);
}

TEST_F(SessionCommandTest, AMalformedLineIsAUsageErrorNamingScriptAndLine) {
  // The bad line is the third because the comment line is counted as well.
  const std::filesystem::path script = Script("open examples/house.scene\n# fine\nwobble 3\nsave never\n");
  std::string errors;
  // Status 2 stands for a script that is itself wrong; a proper line that fails while it is played
  // gives 1.
  EXPECT_EQ(Run("session " + script.string() + " -o " + (fDataFolder / "out").string(), &errors), 2);
  EXPECT_NE(errors.find(script.string() + ":3: unknown command \"wobble\""), std::string::npos) << errors;
  EXPECT_FALSE(std::filesystem::exists(fDataFolder / "out" / "never.scene"));
}

TEST_F(SessionCommandTest, SaveNamesStayInsideTheOutputFolder) {
  // A step to the parent, an absolute path and a subfolder: each would write somewhere other than
  // directly in the output folder.
  for (const char* name : {"../escaped", "/tmp/escaped", "deeper/escaped"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path script = Script(std::string("open examples/house.scene\nsave ") + name + "\n");
    std::string errors;
    EXPECT_EQ(Run("session " + script.string() + " -o " + (fDataFolder / "out").string(), &errors), 2);
    EXPECT_NE(errors.find(":2: "), std::string::npos) << errors;
  }
  // The output folder lies directly in fDataFolder, so this is where "../escaped" would have
  // landed.
  EXPECT_FALSE(std::filesystem::exists(fDataFolder / "escaped.scene"));
}

TEST_F(SessionCommandTest, ALineThatCannotBeCarriedOutStopsTheSessionButKeepsWhatWasOpen) {
  // The click is well formed but its point is not in view, so the failure comes while playing and
  // the later save is never reached.
  const std::filesystem::path script = Script("open examples/house.scene\nclick 500,0\nsave late\n");
  std::string errors;
  EXPECT_EQ(Run("session " + script.string() + " -o " + (fDataFolder / "out").string(), &errors), 1);
  EXPECT_NE(errors.find(":2: the point lies outside the top pane"), std::string::npos) << errors;
  EXPECT_FALSE(std::filesystem::exists(fDataFolder / "out" / "late.scene"));
  // The document was open when the session stopped, so its state is still written as "final".
  EXPECT_TRUE(std::filesystem::exists(fDataFolder / "out" / "final.scene"));
  // Without an open line there is no document, and the very first line fails.
  EXPECT_EQ(Run("session " + Script("save early\n").string() + " -o " + (fDataFolder / "out").string(), &errors), 1);
  EXPECT_NE(errors.find(":1: save needs an open document"), std::string::npos) << errors;
}

TEST_F(SessionCommandTest, EveryKindOfLinePlaysThroughTheBundlesModeler) {
  // One line or more of each kind, with their optional parts: named document, pixel point,
  // modifiers and a drag through several points. The answers stand ready for dialogs and questions
  // that may come up.
  const std::filesystem::path script = Script(
      "open examples/attic.scene Attic\n"
      "pref DSpa=0.5 DSna=0 levelHeight=2.75\n"
      "view top scale 10 centre 8,3\n"
      "view persp centre 8,3,2\n"
      "pane front\n"
      "tool 3001\n"
      "move 2,1.5\n"
      "click 3,2 extend double\n"
      "press px:100,100 free\n"
      "drag 1,1 2,1 3,1 direction\n"
      "release 3,1\n"
      "key esc\n"
      "menu 1110\n"
      "answer dialog 5310 ok Valu=2.5\n"
      "answer question yes\n"
      "nodrag on\n"
      "undo 2\n"
      "redo\n"
      "save step\n"
      "close\n");
  const std::filesystem::path out = fDataFolder / "out";
  std::string errors;
  ASSERT_EQ(Run("session " + script.string() + " -o " + out.string(), &errors), 0) << errors;
  const std::string log = Contents(out / "session.log");
  // The log records what was carried out rather than the script's wording: esc appears as key code
  // 27, and undo and redo appear with a command id.
  for (const char* line : {"open examples/attic.scene (Attic)", "module.CreateWindowFromResource 1407", "tool 3001",
                           "key 27", "undo 1007", "redo 1007", "save step"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("no modeler"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(out / "step-persp.png"));
  // Closed before the end: there is nothing left to save as "final".
  EXPECT_FALSE(std::filesystem::exists(out / "final.scene"));
}

}  // namespace
