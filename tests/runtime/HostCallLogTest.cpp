// The call log: listed lines, counted runs of memory calls between them, and what the
// memory, resource and file services list in it.

#include "runtime/HostCallLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/TMCString.h"
#include "runtime/HostEnvironment.h"
#include "runtime/HostFile.h"

namespace {

using Lines = std::vector<std::string>;

// Counted calls gather in an open run for one service. A recorded line, or a count for another
// service, ends the run, so the list keeps the order in which things happened.
TEST(HostCallLogTest, CountedCallsBetweenTwoListedLinesBecomeOneLineInTheirPlace) {
  HostCallLog log;
  log.Count("gMemoryService", "Allocate", 16);
  EXPECT_EQ(log.GetLines(), (Lines{"gMemoryService: Allocate 1 (16 bytes)"}));
  // Asking for the lines leaves the run open: the next calls still join it.
  log.Count("gMemoryService", "Free");
  // This call joins the run begun before GetLines: 16 + 8 bytes make "Allocate 2 (24 bytes)".
  // Allocate stays ahead of Free because it was counted first.
  log.Count("gMemoryService", "Allocate", 8);
  log.Record("open house.scene");
  log.Count("gMemoryService", "Free");
  // A count under another name ends the run, so the Free after it starts a third run instead of
  // raising the earlier Free to 2.
  log.Count("other", "Call");
  log.Count("gMemoryService", "Free");
  EXPECT_EQ(log.GetLines(), (Lines{"gMemoryService: Allocate 2 (24 bytes), Free 1", "open house.scene",
                                   "gMemoryService: Free 1", "other: Call 1", "gMemoryService: Free 1"}));
  // The process id in the name keeps test processes running at the same time from sharing a file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("call-log-" + std::to_string(getpid()) + ".log")).string();
  ASSERT_TRUE(log.WriteTo(path));
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "gMemoryService: Allocate 2 (24 bytes), Free 1");
  std::filesystem::remove(path);
}

// Gives each test an environment over its own temporary folder and lets it compare just the lines
// its own calls added to the log.
class ServiceLogTest : public ::testing::Test {
 protected:
  // The body runs after the members are initialised, so the environment already has the path when
  // the folder is made. ListEveryCall turns on the bulk records that the tests expect.
  ServiceLogTest() {
    std::filesystem::create_directories(fFolder);
    fEnvironment.Log().ListEveryCall(true);
  }
  ~ServiceLogTest() override { std::filesystem::remove_all(fFolder); }
  // Returns the lines added since the last call and moves fFrom to the new end, so a second check
  // in the same test doesn't see the first one's lines again.
  Lines Logged() {
    Lines lines(fEnvironment.Log().GetLines().begin() + static_cast<std::ptrdiff_t>(fFrom),
                fEnvironment.Log().GetLines().end());
    fFrom = fEnvironment.Log().GetLines().size();
    return lines;
  }

  // The order of these three members matters: the environment is built from the folder's path, and
  // fFrom is read from the environment's log, which skips lines already there at the start.
  std::filesystem::path fFolder = std::filesystem::temp_directory_path() / ("service-log-" + std::to_string(getpid()));
  HostEnvironment fEnvironment{fFolder.string()};
  std::size_t fFrom = fEnvironment.Log().GetLines().size();
};

// A refused call counts twice, once under its own name and once as refused: 100 + 50 bytes make
// "Allocate 2 (150 bytes)", with the 50 given again under "refused 1".
TEST_F(ServiceLogTest, MemoryCallsAreCountedRefusalsToo) {
  MemoryService& memory = fEnvironment.Memory();
  void* block = memory.Allocate(100);
  block = memory.Reallocate(block, 200);
  // Makes the next allocation fail. The block from Reallocate isn't touched by that and still has
  // to be freed.
  memory.FailAllocation(1);
  EXPECT_EQ(memory.Allocate(50), nullptr);
  memory.Free(block);
  EXPECT_EQ(Logged(), (Lines{"gMemoryService: Allocate 2 (150 bytes), Reallocate 1 (200 bytes), refused 1 (50 bytes), "
                             "Free 1"}));
  // Outside a session the bulk calls leave no record.
  fEnvironment.Log().ListEveryCall(false);
  memory.Free(memory.Allocate(10));
  TMCString255 folder;
  fEnvironment.Files().GetStandardFolder(folder);
  EXPECT_EQ(Logged(), Lines{});
}

TEST_F(ServiceLogTest, ResourceCallsAreListedWithWhatWentWrong) {
  const std::filesystem::path path = fFolder / "resources.json";
  // The unnamed stream closes at the end of this statement, so the JSON is complete on disk before
  // Load reads it.
  std::ofstream(path) << R"({"bundle": "Probe", "context": ["prim", "BuiP"], "components": [],
                             "strings": {"147": ["first"]}})";
  TMCCountedPtr<ResourceService> resources;
  resources.Adopt(new ResourceService(ResourceFile::Load(path.string())));
  TMCCountedPtr<IMCUnknown> root;
  root.Adopt(fEnvironment.MakeRoot(resources.get()));
  TMCString255 text;
  resources->LoadStringFromList(text, 147, 1);
  // This context doesn't match the bundle's "prim" and "BuiP", so nothing is entered. That is why,
  // of the two leaves further down, the second finds none to leave.
  resources->EnterResourceContext(MakeFourCC("shdr"), MakeFourCC("BuiP"));
  resources->EnterResourceContext(MakeFourCC("prim"), MakeFourCC("BuiP"));
  resources->LoadStringFromList(text, 147, 1);
  // List 147 holds one string and positions count from 1, so 1 is found and 2 is not.
  resources->LoadStringFromList(text, 147, 2);
  resources->LeaveResourceContext();
  resources->LeaveResourceContext();
  EXPECT_EQ(Logged(), (Lines{"gResourceUtilities.LoadStringFromList 147 1: outside a resource context",
                             "gResourceUtilities.EnterResourceContext shdr BuiP: not this bundle's",
                             "gResourceUtilities.EnterResourceContext prim BuiP",
                             "gResourceUtilities.LoadStringFromList 147 1",
                             "gResourceUtilities.LoadStringFromList 147 2: no such string",
                             "gResourceUtilities.LeaveResourceContext",
                             "gResourceUtilities.LeaveResourceContext: none entered"}));
}

TEST_F(ServiceLogTest, FileCallsAndTheFileObjectsCallsAreListedWithTheirAnswers) {
  FileService& files = fEnvironment.Files();
  TMCString255 text;
  files.GetStandardFolder(text);
  TMCCountedPtr<IMCFile> file;
  files.CreateFileObject(&file);
  const std::string path = (fFolder / "notes.txt").string();
  text = path.c_str();
  file->SetFullPath(text);
  file->Exists();
  // Exists has just answered no, yet Open succeeds: with the folder in place, opening makes the
  // file.
  file->Open();
  file->Write("abc", 3);
  file->Close();
  file->Open();
  char bytes[8];
  uint32 got = 0;
  // The log gives both the size asked for, 8, and the 3 bytes that the file held.
  file->Read(bytes, sizeof bytes, got);
  file = nullptr;  // the host's own closing is no call of the bundle's
  // One scripted answer serves one question: the first AskForFileToOpen takes it, and the second
  // finds none left and counts as cancelled.
  files.ScriptFilesToOpen({"/pictures/front.png"});
  text = "Choose an image";
  TMCString255 chosen;
  files.AskForFileToOpen(text, MakeFourCC("imag"), chosen);
  files.AskForFileToOpen(text, MakeFourCC("imag"), chosen);
  fEnvironment.FileFormats().CountImporters(MakeFourCC("imag"));
  const std::string at = "file " + path + ".";
  EXPECT_EQ(Logged(), (Lines{"gFileUtilities.GetStandardFolder: " + (fFolder / "standard").string(),
                             "gFileUtilities.CreateFileObject", at + "SetFullPath: ok", at + "Exists: no",
                             at + "Open: ok", at + "Write 3 bytes: ok", at + "Close: ok", at + "Open: ok",
                             at + "Read 8 bytes: 3 read",
                             "gFileUtilities.AskForFileToOpen \"Choose an image\" imag: /pictures/front.png",
                             "gFileUtilities.AskForFileToOpen \"Choose an image\" imag: cancelled",
                             "gFileFormatUtilities.CountImporters imag: 1"}));
}

TEST(HostCallLogTest, HostObjectsABundleKeepsOutliveTheLogSafely) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kept-objects-" + std::to_string(getpid()));
  // Declared outside the block so that these references outlast the environment. Both objects are
  // then used after the log they reported to is gone, with listing still switched on when it went.
  TMCCountedPtr<MemoryService> memory;
  TMCCountedPtr<IMCFile> file;
  {
    HostEnvironment environment(folder.string());
    environment.Log().ListEveryCall(true);
    memory = &environment.Memory();
    environment.Files().CreateFileObject(&file);
  }
  memory->Free(memory->Allocate(8));
  EXPECT_FALSE(file->Exists());
  std::filesystem::remove_all(folder);
}

}  // namespace
