// plughost plan, pick and mesh --modeler, run as the command line runs them: the plan
// pane's SVG and picks at its pixels.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// Runs the built plughost through the shell, with a temporary folder for each test. Files written
// there are read back with Read, and fOutput holds what the latest Run printed.
class PlanPickCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel out of each other's folder.
    // It is emptied first, as a process id can come round again.
    fFolder = std::filesystem::temp_directory_path() /
              ("plughost-plan-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(fFolder);
    std::filesystem::create_directories(fFolder);
  }
  void TearDown() override { std::filesystem::remove_all(fFolder); }

  // Runs plughost with `arguments`; answers its exit code and keeps what it printed.
  int Run(const std::string& arguments) {
    // Standard error is merged into the pipe, so the tests can look for refusal messages in
    // fOutput as well.
    const std::string command = std::string(PLUGHOST_BUNDLE_DIR) + "/plughost --data-folder " +
                                (fFolder / "data").string() + " " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    fOutput.clear();
    // fgets splits lines longer than 511 characters, and appending joins them again. Reading goes
    // on to the end of the output before pclose, so the child is never cut off while still
    // writing.
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) fOutput += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    // A child ended by a signal answers -1, as does a pipe that could not be opened, and no test
    // expects that code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string Example(const char* name) { return std::string(PLUGHOST_SOURCE_DIR) + "/examples/" + name; }
  std::string Read(const std::string& name) {
    std::ifstream in(fFolder / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The pixel of the first SVG circle filled with `fill`.
  static std::string FirstCircle(const std::string& svg, const std::string& fill) {
    // The fill goes into the pattern as it is, so callers must escape its parentheses, as in
    // "rgb\\(250,240,230\\)".
    const std::regex circle("<circle cx=\"([0-9.]+)\" cy=\"([0-9.]+)\" r=\"[0-9.]+\" fill=\"" + fill + "\"");
    std::smatch match;
    // Callers assert that the answer is not empty before they build a command from it.
    if (!std::regex_search(svg, match, circle)) return "";
    // Gives the "x,y" form that --at takes, rounded to whole pixels: a circle at 200.50, 200.00
    // becomes "201,200".
    return std::to_string(std::lround(std::stod(match[1]))) + "," + std::to_string(std::lround(std::stod(match[2])));
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches would count
    // separately.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  std::filesystem::path fFolder;
  std::string fOutput;
};

TEST_F(PlanPickCommandTest, PlanDrawsWallsPointsAndLabelsOfTheLevel) {
  const std::string svg = (fFolder / "walls.svg").string();
  ASSERT_EQ(Run("plan " + Example("walls.scene") + " --level 0 --units 6 -o " + svg), 0) << fOutput;
  EXPECT_NE(fOutput.find("of 2 levels"), std::string::npos) << fOutput;
  const std::string text = Read("walls.svg");
  const std::regex summary("([0-9]+) segment\\(s\\), ([0-9]+) point\\(s\\), ([0-9]+) label\\(s\\)");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(fOutput, match, summary)) << fOutput;
  // The printed totals must equal the elements in the file, so the summary cannot drift from the
  // drawing.
  EXPECT_EQ(Count(text, "<line "), std::stoi(match[1]));
  EXPECT_EQ(Count(text, "<circle "), std::stoi(match[2]));
  EXPECT_EQ(Count(text, "<text "), std::stoi(match[3]));
  // Lengths in millimetres; walls along y are labelled turned.
  EXPECT_NE(text.find(">76.20</text>"), std::string::npos);
  // The pattern is left open after the angle, so that anything may follow it within the
  // parentheses.
  EXPECT_GT(Count(text, "rotate(-90"), 0);
}

TEST_F(PlanPickCommandTest, PlanRefusesALevelTheBuildingLacksAndABadSize) {
  // Levels count from 0 and this building has two, so 2 is the first one that does not exist.
  EXPECT_EQ(Run("plan " + Example("walls.scene") + " --level 2 -o " + (fFolder / "x.svg").string()), 1);
  EXPECT_NE(fOutput.find("has no level 2"), std::string::npos) << fOutput;
  EXPECT_EQ(Run("plan " + Example("walls.scene") + " --level 0 --size 0x9 -o " + (fFolder / "x.svg").string()), 1);
  EXPECT_NE(fOutput.find("--size"), std::string::npos) << fOutput;
}

TEST_F(PlanPickCommandTest, PlanRunsEditVerbsFirstSoTheSelectionShowsInItsColour) {
  const std::string house = Example("house.scene");
  const std::string selected = "stroke=\"rgb(140,160,230)\"";
  ASSERT_EQ(Run("plan " + house + " --level 1 -o " + (fFolder / "plain.svg").string()), 0) << fOutput;
  // Shows that the colour is absent without a selection, so the lines counted afterwards come from
  // select-walls alone.
  EXPECT_EQ(Count(Read("plain.svg"), selected), 0);
  ASSERT_EQ(Run("plan " + house + " --level 1 --do \"level 1\" --do \"select-walls 0,2\" -o " +
                (fFolder / "selected.svg").string()),
            0)
      << fOutput;
  // Each selected wall draws its two faces and its end caps in the selection colour.
  EXPECT_GE(Count(Read("selected.svg"), selected), 4);
  // A verb that cannot be read is a usage error, one the document refuses fails; neither
  // writes the plan.
  const struct {
    const char* verb;
    int exitCode;
  } refusals[] = {{"frobnicate", 2}, {"offset 1", 2}, {"select-walls 99", 1}, {"level 7", 1}};
  // All cases share one file name, so a plan written by any of them would also fail the cases
  // after it.
  for (const auto& refusal : refusals) {
    const std::filesystem::path svg = fFolder / "refused.svg";
    EXPECT_EQ(Run("plan " + house + " --level 1 --do \"" + refusal.verb + "\" -o " + svg.string()), refusal.exitCode)
        << refusal.verb << ": " << fOutput;
    EXPECT_NE(fOutput.find(refusal.verb), std::string::npos) << fOutput;
    EXPECT_FALSE(std::filesystem::exists(svg)) << refusal.verb;
  }
}

TEST_F(PlanPickCommandTest, PickAtAPointOfThePlanFindsThatPoint) {
  ASSERT_EQ(Run("plan " + Example("walls.scene") + " --level 0 -o " + (fFolder / "walls.svg").string()), 0);
  const std::string pixel = FirstCircle(Read("walls.svg"), "rgb\\(250,240,230\\)");
  ASSERT_FALSE(pixel.empty());
  ASSERT_EQ(Run("pick " + Example("walls.scene") + " --level 0 --at " + pixel + " --mask 8"), 0) << fOutput;
  // rfind with position 0 matches only at the start of the text, which makes this a prefix test;
  // the coordinates after the bracket are left open.
  EXPECT_EQ(fOutput.rfind("picked 9 (plan point): point 0 of level 0 at (", 0), 0u) << fOutput;
}

// At an object's handle the object is reported as a wall object, whatever point lies near.
TEST_F(PlanPickCommandTest, PickAtAnObjectHandleFindsTheWallObject) {
  ASSERT_EQ(Run("plan " + Example("openings.scene") + " --level 0 --size 680x240 -o " +
                (fFolder / "openings.svg").string()),
            0);
  const std::string pixel = FirstCircle(Read("openings.svg"), "rgb\\(255,150,60\\)");
  ASSERT_FALSE(pixel.empty());
  // The level and size must equal those of the plan above, because the pixel was measured in that
  // drawing.
  ASSERT_EQ(Run("pick " + Example("openings.scene") + " --level 0 --size 680x240 --at " + pixel), 0) << fOutput;
  EXPECT_EQ(fOutput.rfind("picked 3 (wall object): wall object ", 0), 0u) << fOutput;
}

// A window whose handle lies 1.5 pixels from a plan point: the point is nearer the click,
// but the window is found first and reported as itself, at its handle.
TEST_F(PlanPickCommandTest, PickReportsAHandleObjectWithItsOwnTypeAndPosition) {
  // The window's outline spans x 3.525 to 4.525 and height 0.8 to 2, so its centre is at 4.025 and
  // 1.4. The third plan point, at x 4.1, lies 0.075 away.
  const std::string scene = (fFolder / "near.scene").string();
  std::ofstream(scene) << "Prim {\n Clas 4 -1047860737 1090137554 -1267123523 -1278616503\n Name \"Near\"\n"
                          " Data {\n  Buil {\n   Vers 1.3\n   Leve {\n    Plan {\n"
                          "     Poin {\n      Posi 0 0\n     }\n     Poin {\n      Posi 8 0\n     }\n"
                          "     Poin {\n      Posi 4.1 0\n     }\n"
                          "     Wall {\n      Inde 2 0 1\n      WObj {\n"
                          "       Poin {\n        Posi 3.525 0.8\n       }\n       Poin {\n        Posi 4.525 0.8\n       }\n"
                          "       Poin {\n        Posi 4.525 2\n       }\n       Poin {\n        Posi 3.525 2\n       }\n"
                          "      }\n     }\n    }\n   }\n  }\n }\n}\n";
  ASSERT_EQ(Run("plan " + scene + " --level 0 -o " + (fFolder / "near.svg").string()), 0) << fOutput;
  const std::string svg = Read("near.svg");
  // This drawing puts x at pixel 120 + 20x: the point at 4.1 falls on 202 and the handle at 4.025
  // on 200.5. Both are asserted first, so a change of scale fails here and not as a puzzling pick.
  ASSERT_NE(svg.find("<circle cx=\"202.00\" cy=\"200.00\""), std::string::npos) << svg;
  ASSERT_NE(svg.find("<circle cx=\"200.50\" cy=\"200.00\""), std::string::npos) << svg;
  ASSERT_EQ(Run("pick " + scene + " --level 0 --at 202,200 --mask 8"), 0) << fOutput;
  // The click is exactly on the plan point, yet the position reported is the handle's. The odd
  // decimals are the nearest floats to 4.025 and 1.4, so the comparison depends on the number of
  // digits printed.
  EXPECT_EQ(fOutput, "picked 3 (wall object): wall object 0 of wall 0 of level 0 at (4.0250001, 0, 1.39999998)\n");
}

TEST_F(PlanPickCommandTest, PickAnswersNothingAwayFromTheBuildingAndRefusesBadArguments) {
  // Hitting nothing is a valid answer with exit code 0, unlike the malformed arguments below,
  // which exit with 1.
  ASSERT_EQ(Run("pick " + Example("walls.scene") + " --level 0 --at 2,2"), 0) << fOutput;
  EXPECT_EQ(fOutput, "picked 0 (nothing)\n");
  EXPECT_EQ(Run("pick " + Example("walls.scene") + " --level 0 --at 2x2"), 1);
  EXPECT_NE(fOutput.find("--at"), std::string::npos) << fOutput;
  EXPECT_EQ(Run("pick " + Example("walls.scene") + " --level 0 --at 2,2 --mask 0x80"), 1);
  EXPECT_EQ(Run("pick " + Example("walls.scene") + " --level 0 --at 2,2 --view side"), 1);
  ASSERT_EQ(Run("pick " + Example("walls.scene") + " --level 0 --at 200,200 --view 3d"), 0) << fOutput;
  // Only the form of the answer is checked for the 3d view; "picked 0 (nothing)" would pass too.
  EXPECT_EQ(fOutput.rfind("picked ", 0), 0u) << fOutput;
}

TEST_F(PlanPickCommandTest, ModelerMeshHasAMaterialPerColour) {
  ASSERT_EQ(Run("mesh --modeler --flat " + Example("castle.scene") + " -o " + (fFolder / "castle.obj").string()), 0)
      << fOutput;
  const std::string obj = Read("castle.obj");
  // Only the OBJ is named on the command line; the material file appears beside it under the same
  // base name.
  const std::string mtl = Read("castle.mtl");
  EXPECT_NE(obj.find("mtllib castle.mtl"), std::string::npos);
  EXPECT_GT(Count(obj, "usemtl "), 1);
  // Equal counts mean that faces are grouped by material, with as many usemtl lines as materials
  // defined. The check above for more than one keeps a single-colour mesh from passing.
  EXPECT_EQ(Count(obj, "usemtl "), Count(mtl, "newmtl "));
}

}  // namespace
