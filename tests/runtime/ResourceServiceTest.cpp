/*
 * Tests loading a JSON resource file and reading strings from it through a ResourceService.
 * WriteFile puts the text into the temporary directory, MakeService loads it, and each test that
 * takes a service gives it back with Release. Strings can be read only between
 * EnterResourceContext, with the two codes named in the file, and LeaveResourceContext. Calls
 * outside that order fail, and the service keeps a count of balance errors.
 */
#include "runtime/ResourceService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/TMCString.h"

namespace {

class ResourceServiceTest : public ::testing::Test {
 protected:
  // Each test runs in a process of its own, and tests run side by side: the file name
  // carries the process id so that no test reads a file another one is writing.
  static std::string WriteFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
    // The unnamed stream is closed at the end of this statement, so the text is wholly on disk
    // before the path is handed to Load.
    std::ofstream(path) << text;
    return path.string();
  }

  // The caller owns the returned service and has to call Release on it.
  ResourceService* MakeService() {
    const std::string path = WriteFile("plughost-resources-test.json", R"({
      "bundle": "Probe", "context": ["prim", "BuiP"],
      "components": [{"name": "Thing", "clsid": ["0x1", "0x2", "0x3", "0xffffffff"]}],
      "strings": {"147": ["first", "second"], "159": ["only"]}
    })");
    return new ResourceService(ResourceFile::Load(path));
  }
};

TEST_F(ResourceServiceTest, LoadsStringsByListAndIndexInsideTheContext) {
  ResourceService* service = MakeService();
  TMCString255 text;
  ASSERT_EQ(service->EnterResourceContext(MakeFourCC("prim"), MakeFourCC("BuiP")), MC_S_OK);
  // Indexes count from 1: list 147 holds "first" and "second", so 2 gives "second".
  EXPECT_EQ(service->LoadStringFromList(text, 147, 2), MC_S_OK);
  EXPECT_EQ(text, "second");
  EXPECT_EQ(service->LoadStringFromList(text, 159, 1), MC_S_OK);
  EXPECT_EQ(text, "only");
  EXPECT_EQ(service->LeaveResourceContext(), MC_S_OK);
  EXPECT_EQ(service->GetContextDepth(), 0);
  EXPECT_EQ(service->GetBalanceErrors(), 0);
  service->Release();
}

TEST_F(ResourceServiceTest, MissingEntriesFailAndEmptyTheText) {
  ResourceService* service = MakeService();
  service->EnterResourceContext(MakeFourCC("prim"), MakeFourCC("BuiP"));
  // List 147 has two strings, so 0 and 3 lie just outside its valid indexes; 158 is a list the
  // file does not have.
  const struct {
    int32 list;
    int32 index;
  } cases[] = {{147, 0}, {147, 3}, {147, -1}, {158, 1}};
  for (const auto& c : cases) {
    // Starts filled, so that a failed load which left the old text standing would be noticed.
    TMCString255 text("stale");
    EXPECT_NE(service->LoadStringFromList(text, c.list, c.index), MC_S_OK) << c.list << "/" << c.index;
    EXPECT_TRUE(text.IsEmpty());
  }
  service->LeaveResourceContext();
  service->Release();
}

TEST_F(ResourceServiceTest, UnbalancedUseIsCountedAndRefused) {
  ResourceService* service = MakeService();
  TMCString255 text;
  EXPECT_NE(service->LoadStringFromList(text, 147, 1), MC_S_OK);
  EXPECT_NE(service->LeaveResourceContext(), MC_S_OK);
  EXPECT_NE(service->EnterResourceContext(MakeFourCC("shdr"), MakeFourCC("BuiP")), MC_S_OK);
  EXPECT_EQ(service->GetContextDepth(), 0);
  // Three calls were refused, but only two of them count as balance errors, and none leaves a
  // context open.
  EXPECT_EQ(service->GetBalanceErrors(), 2);
  service->Release();
}

TEST_F(ResourceServiceTest, ReadsRegisteredComponents) {
  ResourceService* service = MakeService();
  ASSERT_EQ(service->GetFile().GetComponents().size(), 1u);
  const MCGUID id = service->GetFile().GetComponents()[0].fClassId;
  // The last number has all 32 bits set, the largest value that a part of the id can hold.
  EXPECT_TRUE(IsEqualGUID(id, MCGUID{1, 2, 3, 0xffffffffu}));
  service->Release();
}

TEST_F(ResourceServiceTest, MalformedFilesAreRefusedWithTheirName) {
  // In order: no JSON at all, one context code where two are needed, an id of two numbers instead
  // of four, an id number that needs 33 bits, and a context code of five characters.
  const char* bad[] = {
      "not json",
      R"({"bundle": "X", "context": ["prim"], "components": [], "strings": {}})",
      R"({"bundle": "X", "context": ["prim", "BuiP"], "components": [{"name": "a", "clsid": ["1", "2"]}],
          "strings": {}})",
      R"({"bundle": "X", "context": ["prim", "BuiP"], "components": [{"name": "a", "clsid": ["1", "2", "3", "0x1ffffffff"]}],
          "strings": {}})",
      R"({"bundle": "X", "context": ["primx", "BuiP"], "components": [], "strings": {}})",
  };
  for (const char* text : bad) {
    const std::string path = WriteFile("plughost-bad-resources.json", text);
    // Caught by hand, since the message has to be looked at too: it must contain the path of the
    // file.
    try {
      ResourceFile::Load(path);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
  }
  EXPECT_THROW(ResourceFile::Load("/nonexistent/plughost.json"), std::runtime_error);
}

}  // namespace
