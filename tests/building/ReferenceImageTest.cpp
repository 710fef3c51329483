/*
 * Checks what happens to the front image path of a building when the record is read and the image
 * may be missing. Each case sets up the disk, the number of image importers and the scripted
 * dialog answer, then reads one record either as a document or as an undo snapshot. The path kept
 * and the number of prompts are compared afterwards. A prompt is expected only for a missing image
 * in a document read with an importer present.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "building/BuildingFixture.h"

namespace {

struct LocateCase {
  const char* name;
  bool imageThere;         // the stored image exists
  const char* chosen;      // what the open dialog answers ("" cancels, null: never asked)
  uint32 importers;        // image importers of the host
  bool hostRead;           // a document read (true) or an undo snapshot (false)
  const char* expected;    // the path read, relative to the data folder when it starts with '@'
  size_t prompts;
};

class ReferenceImageTest : public BuildingFixture, public ::testing::WithParamInterface<LocateCase> {
 protected:
  // The case table is fixed before the fixture has a data folder, so '@' marks the paths that are
  // completed here at run time.
  std::string Resolve(const char* path) const {
    return path[0] == '@' ? (fDataFolder / (path + 1)).string() : std::string(path);
  }
};

TEST_P(ReferenceImageTest, MissingImageIsLocatedByTheUserOnlyWhenADocumentIsRead) {
  const LocateCase& c = GetParam();
  const std::string stored = Resolve("@images/front.png");
  if (c.imageThere) {
    std::filesystem::create_directories(fDataFolder / "images");
    std::ofstream(stored) << "png";
  }
  fEnvironment->FileFormats().SetImageImporterCount(c.importers);
  // An empty answer is scripted as a cancel, while null scripts nothing.
  if (c.chosen) fEnvironment->Files().ScriptFilesToOpen({c.chosen[0] ? Resolve(c.chosen) : std::string()});

  const std::string record = "Buil {\nLeve {\n}\nFBRP \"" + stored + "\"\n}\n";
  MCResult result;
  if (c.hostRead) {
    // The document read takes the record inside an outer pair of braces; ReadRecord is given it
    // bare.
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText("{\n" + record + "}\n");
    result = fBuilding->Read(stream);
  } else {
    result = ReadRecord(record);
  }
  ASSERT_EQ(result, MC_S_OK);
  EXPECT_EQ(std::string(fBuilding->GetData().fFrontBackImagePath.StrGet()), Resolve(c.expected));
  const auto& prompts = fEnvironment->Files().GetOpenPromptsShown();
  // The count is asserted so that prompts[0] exists below.
  ASSERT_EQ(prompts.size(), c.prompts);
  if (c.prompts) {
    EXPECT_NE(prompts[0].find("front.png"), std::string::npos) << prompts[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceImageTest,
    ::testing::Values(LocateCase{"found_where_stored", true, nullptr, 1, true, "@images/front.png", 0},
                      LocateCase{"located_by_the_user", false, "@moved/front.png", 1, true, "@moved/front.png", 1},
                      LocateCase{"user_cancels", false, "", 1, true, "@images/front.png", 1},
                      LocateCase{"no_image_importer", false, nullptr, 0, true, "@images/front.png", 0},
                      LocateCase{"undo_snapshot_never_asks", false, nullptr, 1, false, "@images/front.png", 0}),
    [](const ::testing::TestParamInfo<LocateCase>& info) { return std::string(info.param.name); });

}  // namespace
