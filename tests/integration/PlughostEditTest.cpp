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

// The value of the first entry `key` after `after` in `text`, or -1.
long EntryAfter(const std::string& text, const std::string& after, const std::string& key) {
  const std::size_t from = text.find(after);
  if (from == std::string::npos) return -1;
  const std::size_t at = text.find(key + " ", from + after.size());
  return at == std::string::npos ? -1 : std::stol(text.substr(at + key.size() + 1));
}

// Mended edit operations, shown on a small document: a 6 x 4 room on level 0 with its floor
// in domain 9 and a point with no wall at (10,10).
TEST_F(PlughostEditTest, MendedEditsShowInTheWrittenDocument) {
  const std::string document =
      "Prim {\n  Clas 4 -1047860737 1090137554 -1267123523 -1278616503\n  Name \"B\"\n  Data {\n    Buil {\n"
      "      Vers 1.3\n      Leve {\n        LevH -1\n        Plan {\n"
      "          Poin {\n            Posi 0 0\n          }\n          Poin {\n            Posi 6 0\n          }\n"
      "          Poin {\n            Posi 6 4\n          }\n          Poin {\n            Posi 0 4\n          }\n"
      "          Poin {\n            Posi 10 10\n          }\n"
      "          Wall {\n            Inde 2 0 1\n          }\n          Wall {\n            Inde 2 1 2\n          }\n"
      "          Wall {\n            Inde 2 2 3\n          }\n          Wall {\n            Inde 2 3 0\n          }\n"
      "          Room {\n            FDom 9\n            CDom 3\n            PatC 4\n            Path 4 0 1 2 3\n"
      "          }\n        }\n      }\n    }\n  }\n}\n";
  const std::filesystem::path scene = fDataFolder / "mends.scene";
  std::ofstream(scene) << document;
  const struct {
    const char* mend;
    const char* verbs;
    // the entry to read in the written document: the first `key` after `after`
    const char* after;
    const char* key;
    long expected;
    long mask;  // the bits of the value compared
  } cases[] = {
      {"deleting a domain renumbers the rooms of hidden levels",
       "--do 'add-domain A' --do 'add-domain B' --do 'show-hide 5' --do 'del-domain 8'", "Room {", "FDom", 8, -1},
      {"showing a level again shows its points without walls", "--do 'show-hide 5' --do 'show-hide 0'",
       "Posi 10 10", "Flag", 0, 0x4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mend);
    std::filesystem::remove(Output());
    ASSERT_EQ(Run("edit '" + scene.string() + "' " + c.verbs + " -o '" + Output() + "'"), 0) << fLog;
    const std::string written = ReadText(Output());
    const long value = EntryAfter(written, c.after, c.key);
    EXPECT_EQ(value == -1 ? -1 : value & c.mask, c.expected) << written;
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
