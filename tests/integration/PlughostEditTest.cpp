#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "integration/BundleFixture.h"

namespace {

// plughost edit, as a user runs it on the example documents.
class PlughostEditTest : public BundleFixture {
 protected:
  // The exit code of plughost with `arguments`; what it prints goes to fLog.
  int Run(const std::string& arguments) {
    const std::filesystem::path log = fDataFolder / "log.txt";
    const std::string command = std::string(PLUGHOST_BUNDLE_DIR) + "/plughost --data-folder '" +
                                (fDataFolder / "host").string() + "' " + arguments + " >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    fLog = ReadText(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string Example(const char* name) { return std::string(PLUGHOST_SOURCE_DIR) + "/examples/" + name; }
  std::string Output() const { return (fDataFolder / "out.scene").string(); }

  std::string fLog;
};

TEST_F(PlughostEditTest, EditChainWritesADocumentThatRoundTripsAndMeshes) {
  ASSERT_EQ(Run("edit '" + Example("rooms.scene") +
                "' --do 'level 0' --do 'select-walls 0,2' --do 'offset 0.5,0' --do consistency --do split "
                "--do 'set wall-height 4' --do 'roof 3' --status -o '" +
                Output() + "'"),
            0)
      << fLog;
  EXPECT_NE(fLog.find("old wall-height:"), std::string::npos) << fLog;
  EXPECT_NE(fLog.find("selected-walls "), std::string::npos) << fLog;
  const std::filesystem::path again = fDataFolder / "again.scene";
  ASSERT_EQ(Run("save '" + Output() + "' -o '" + again.string() + "'"), 0) << fLog;
  EXPECT_EQ(ReadText(again), ReadText(Output()));
  ASSERT_EQ(Run("mesh '" + Output() + "' -o '" + (fDataFolder / "out.obj").string() + "'"), 0) << fLog;
}

TEST_F(PlughostEditTest, UnreadableVerbIsAUsageErrorAndRefusedVerbAFailureNeitherWriting) {
  // verb, exit code, text the message holds
  const std::tuple<const char*, int, const char*> cases[] = {
      {"frobnicate 3", 2, "frobnicate 3"},
      {"offset 1", 2, "offset 1"},
      {"level 9", 1, "level 9"},
      {"attach Nowhere", 1, "Nowhere"},
  };
  for (const auto& [verb, code, text] : cases) {
    std::filesystem::remove(Output());
    EXPECT_EQ(Run("edit '" + Example("rooms.scene") + "' --do '" + verb + "' -o '" + Output() + "'"), code) << verb;
    EXPECT_NE(fLog.find(text), std::string::npos) << fLog;
    EXPECT_FALSE(std::filesystem::exists(Output())) << verb;
  }
}

TEST_F(PlughostEditTest, AttachLinksAnotherPrimitiveOfTheDocumentToTheSelectedObjects) {
  // The openings example with a second building as the object to show in the holes.
  const std::string text = ReadText(Example("openings.scene"));
  std::string second = text;
  const std::size_t name = second.find("Name \"Openings\"");
  ASSERT_NE(name, std::string::npos);
  second.replace(name, std::string("Name \"Openings\"").size(), "Name \"Frame\"");
  const std::filesystem::path scene = fDataFolder / "two.scene";
  std::ofstream(scene) << text << second;
  ASSERT_EQ(Run("edit '" + scene.string() + "' --do 'level 0' --do 'marquee -100,-100 100,100' --do 'attach Frame' -o '" +
                Output() + "'"),
            0)
      << fLog;
  EXPECT_NE(fLog.find("old objects:"), std::string::npos) << fLog;
  const std::string written = ReadText(Output());
  // The building's private group and the linked instances in it are named by their paths,
  // the instances' one level below the group's.
  EXPECT_NE(written.find("Priv 2,"), std::string::npos) << written.substr(0, 400);
  EXPECT_NE(written.find("Chil 3,"), std::string::npos);
}

}  // namespace
