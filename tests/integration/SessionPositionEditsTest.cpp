// The typed position edits of plughost session (offset, scale, rotate) through the
// bundle's modeler: each is one undoable step, undo gives back the document and pane
// images from before it, and a refused edit keeps nothing to undo.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BundleFixture.h"

namespace {

// Reads in binary so that scenes and PNG images compare byte for byte. A file that cannot be
// opened gives an empty string, so the tests check that before.scene is not empty before they
// compare other scenes with it.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SessionPositionEditsTest : public BundleFixture {
 protected:
  // The house example with every element whose flags are clear selected.
  std::filesystem::path SelectedHouse() {
    std::string scene = Contents(std::filesystem::path(PLUGHOST_SOURCE_DIR) / "examples" / "house.scene");
    // The pattern is 7 characters long and its digit sits at offset 5: a match at 100 rewrites
    // byte 105 and the search resumes at 107. The newline in the pattern keeps it to flags that
    // are exactly 0.
    for (std::size_t at = 0; (at = scene.find("Flag 0\n", at)) != std::string::npos; at += 7) scene[at + 5] = '1';
    const std::filesystem::path path = fDataFolder / "selected.scene";
    std::ofstream(path, std::ios::binary) << scene;
    return path;
  }
  // Answers plughost's exit code, or -1 when the shell did not exit normally. What the script
  // saves, and session.log, land in the folder `out`.
  int Session(const std::string& text, const std::filesystem::path& out) {
    const std::filesystem::path script = fDataFolder / "edits.session";
    std::ofstream(script) << text;
    const std::string command = std::string(PLUGHOST_BUNDLE_DIR) + "/plughost --data-folder " +
                                (fDataFolder / "host").string() + " session " + script.string() + " -o " +
                                out.string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(SessionPositionEditsTest, EachEditIsOneStepThatUndoAndRedoSwap) {
  const std::filesystem::path out = fDataFolder / "out";
  // The refused scale 0,1 comes straight after the redo, so the undo that follows must take back
  // the offset. Had the refusal left a step of its own, that undo would use it up and
  // refused.scene would still hold the moved house. The other edits are each undone before the
  // next one, so every comparison is with the same starting document. Refused edits do not change
  // the exit code.
  ASSERT_EQ(Session("open " + SelectedHouse().string() +
                        "\nsave before\n"
                        "offset 1.5,-0.5\nsave moved\nundo\nsave undone\nredo\nsave redone\n"
                        "scale 0,1\nundo\nsave refused\n"
                        "rotate 90\nsave turned\nundo\nsave unturned\n"
                        "scale 2,0.5\nsave scaled\nundo\nsave unscaled\n"
                        "offset 0,0\n",
                    out),
            0);
  const std::string before = Contents(out / "before.scene");
  ASSERT_FALSE(before.empty());
  for (const char* changed : {"moved", "turned", "scaled"}) EXPECT_NE(Contents(out / (std::string(changed) + ".scene")), before) << changed;
  for (const char* back : {"undone", "refused", "unturned", "unscaled"}) {
    SCOPED_TRACE(back);
    EXPECT_EQ(Contents(out / (std::string(back) + ".scene")), before);
    EXPECT_EQ(Contents(out / (std::string(back) + "-top.png")), Contents(out / "before-top.png"));
  }
  EXPECT_EQ(Contents(out / "redone.scene"), Contents(out / "moved.scene"));
  const std::string log = Contents(out / "session.log");
  // The first offset was applied, as moved.scene shows, so this line comes from the closing offset
  // of 0,0.
  EXPECT_NE(log.find("offset: refused"), std::string::npos);
  EXPECT_EQ(log.find("no modeler takes it"), std::string::npos);
}

TEST_F(SessionPositionEditsTest, TheFlipCommandIsOneStepThatUndoAndRedoSwap) {
  const std::filesystem::path out = fDataFolder / "out";
  ASSERT_EQ(Session("open " + SelectedHouse().string() +
                        "\nsave before\nmenu 8010\nsave flipped\nundo\nsave undone\nredo\nsave redone\n",
                    out),
            0);
  const std::string before = Contents(out / "before.scene");
  ASSERT_FALSE(before.empty());
  EXPECT_NE(Contents(out / "flipped.scene"), before);
  EXPECT_EQ(Contents(out / "undone.scene"), before);
  EXPECT_EQ(Contents(out / "undone-top.png"), Contents(out / "before-top.png"));
  EXPECT_EQ(Contents(out / "redone.scene"), Contents(out / "flipped.scene"));
  EXPECT_NE(Contents(out / "session.log").find("gActionManager.PostAction 8010"), std::string::npos);
}

}  // namespace
