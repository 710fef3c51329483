// Tools dropped on the panes and the scene room's level panel, played through plughost
// session: examples/sessions/drop.session and the lines' errors.

#include <gtest/gtest.h>

#include <vector>

#include "PlughostFixture.h"

namespace {

class DropSessionTest : public PlughostFixture {
 protected:
  // Plays `script` from the source folder, as the README does (scripts name the examples
  // from there).
  PlughostRun Play(const std::string& script) {
    const std::filesystem::path out = fDataFolder / "stdout.txt", err = fDataFolder / "stderr.txt";
    const std::string command = std::string("cd ") + PLUGHOST_SOURCE_DIR + " && " + PLUGHOST_BUNDLE_DIR +
                                "/plughost --data-folder " + Quoted(fDataFolder / "host") + " session " + script +
                                " -o " + Quoted(Out()) + " >" + Quoted(out) + " 2>" + Quoted(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
  }
  PlughostRun PlayText(const std::string& text) { return Play(Quoted(Write("script.session", text))); }
  std::filesystem::path Out() const { return fDataFolder / "out"; }
  std::string Saved(const std::string& name) const { return ReadText(Out() / name); }
  // The objects ("o NAME") of an OBJ file, in order.
  std::vector<std::string> ObjObjects(const std::string& name) const {
    std::vector<std::string> objects;
    const std::string text = Saved(name);
    for (std::size_t at = text.find("\no "); at != std::string::npos; at = text.find("\no ", at + 1))
      objects.push_back(text.substr(at + 3, text.find('\n', at + 1) - at - 3));
    return objects;
  }
  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
  }
};

TEST_F(DropSessionTest, TheDropSessionInsertsADoorAndALevelAndItsObjHoldsOnlyTheLevelShown) {
  const PlughostRun run = Play("examples/sessions/drop.session");
  ASSERT_EQ(run.fExit, 0) << run.fErr;
  EXPECT_NE(run.fOut.find("assemble ShAO=Opt1: render all levels 0, rendered level 0\n"), std::string::npos) << run.fOut;
  EXPECT_NE(run.fOut.find("assemble ShUp: render all levels 0, rendered level 1\n"), std::string::npos) << run.fOut;
  const std::string log = Saved("session.log");
  EXPECT_NE(log.find("drop 3017 at 140,280: answered 1"), std::string::npos);
  EXPECT_NE(log.find("drop 3037 at 160,180: answered 1"), std::string::npos);
  EXPECT_NE(log.find("gMenuUtilities.SetCurrentTool 3037 1"), std::string::npos);
  // The door is in the ground floor's front wall, the new level of four walls on top.
  const std::string dropped = Saved("dropped.scene");
  EXPECT_EQ(Count(dropped, "WObj {"), 1u);
  EXPECT_EQ(Count(dropped, "Leve {"), 3u);
  EXPECT_EQ(ObjObjects("dropped.obj"), (std::vector<std::string>{"Two_Storey_House.Ground_Floor",
                                                                  "Two_Storey_House.Upper_Floor",
                                                                  "Two_Storey_House.Level_3"}));
  EXPECT_TRUE(std::filesystem::exists(Out() / "dropped-persp.png"));
  // In the scene room the building renders its upper floor alone.
  EXPECT_EQ(ObjObjects("shown.obj"), (std::vector<std::string>{"Two_Storey_House.Upper_Floor"}));
  EXPECT_EQ(Count(Saved("shown.scene"), "Leve {"), 3u);
  EXPECT_FALSE(std::filesystem::exists(Out() / "shown-top.png"));
  // The session ended in the scene room: nothing is saved as "final".
  EXPECT_FALSE(std::filesystem::exists(Out() / "final.scene"));
}

TEST_F(DropSessionTest, ToolsThatCannotBeDraggedDropNothing) {
  const PlughostRun run = PlayText("open " + ExamplePath("rooms") +
                                   "\nview top centre 4.5,4\ndrop 3001 1.5,0\ndrop 3015 1.5,0\ndrop 3047 1.5,0\nsave kept\n");
  ASSERT_EQ(run.fExit, 0) << run.fErr;
  const std::string log = Saved("session.log");
  for (const char* line : {"drop 3001 at 140,280: the tool is not dragged", "drop 3015 at 140,280: the tool is not dragged",
                           "drop 3047 at 140,280: the tool is not dragged"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("SetCurrentTool 3001"), std::string::npos);
  EXPECT_EQ(Count(Saved("kept.scene"), "WObj {"), 0u);
}

TEST_F(DropSessionTest, TheScenePanelStepsWithinTheLevelsAndWantsTheSceneRoom) {
  // Stepping past either end leaves the level where it is; all levels come back with Opt0.
  PlughostRun run = PlayText("open " + ExamplePath("rooms") +
                             "\nclose\nassemble ShAO=Opt1\nassemble ShDn\nassemble ShUp\nassemble ShUp\n"
                             "save one\nassemble ShAO=Opt0\nsave all\n");
  ASSERT_EQ(run.fExit, 0) << run.fErr;
  EXPECT_NE(run.fOut.find("assemble ShDn: render all levels 0, rendered level 0\n"), std::string::npos) << run.fOut;
  EXPECT_EQ(Count(run.fOut, "assemble ShUp: render all levels 0, rendered level 1\n"), 2u) << run.fOut;
  EXPECT_EQ(ObjObjects("one.obj"), (std::vector<std::string>{"Two_Storey_House.Upper_Floor"}));
  EXPECT_EQ(ObjObjects("all.obj"),
            (std::vector<std::string>{"Two_Storey_House.Ground_Floor", "Two_Storey_House.Upper_Floor"}));
  // With the modeling room open the panel is not there; nor is an object the document lacks.
  run = PlayText("open " + ExamplePath("rooms") + "\nassemble ShUp\n");
  EXPECT_EQ(run.fExit, 1);
  EXPECT_NE(run.fErr.find(":2: assemble is the scene room's: close the modeling room first"), std::string::npos)
      << run.fErr;
  EXPECT_TRUE(std::filesystem::exists(Out() / "final.scene"));
  run = PlayText("open " + ExamplePath("rooms") + "\nclose\nassemble Shed ShUp\n");
  EXPECT_EQ(run.fExit, 1);
  EXPECT_NE(run.fErr.find(":3: " + ExamplePath("rooms") + " holds no object Shed"), std::string::npos) << run.fErr;
  // A closed scene room closes the document.
  run = PlayText("open " + ExamplePath("rooms") + "\nclose\nclose\nassemble ShUp\n");
  EXPECT_EQ(run.fExit, 1);
  EXPECT_NE(run.fErr.find(":4: assemble needs an open document"), std::string::npos) << run.fErr;
}

}  // namespace
