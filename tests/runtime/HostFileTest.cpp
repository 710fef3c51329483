/*
 * Checks the host's file object against the real file system: making folders, appending, failing
 * without side effects and taking a name from a path. Each test sets a path on a new object, works
 * through it and releases it.
 */
#include "runtime/HostFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/TMCString.h"

namespace fs = std::filesystem;

namespace {

// Clears the folder before and after each test but doesn't create it, so a test that needs it must
// make it.
class HostFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolder = fs::temp_directory_path() / ("plughost-file-" + std::to_string(::getpid()));
    fs::remove_all(fFolder);
  }
  void TearDown() override { fs::remove_all(fFolder); }

  // The caller owns the returned object and must call Release.
  HostFile* Make(const fs::path& path) {
    HostFile* file = new HostFile();
    file->SetFullPath(TMCString1023(path.string().c_str()));
    return file;
  }
  fs::path fFolder;
};

TEST_F(HostFileTest, CreatesFoldersWithTheirParents) {
  HostFile* folder = Make(fFolder / "a" / "b");
  EXPECT_FALSE(folder->Exists());
  EXPECT_EQ(folder->CreateFolder(), MC_S_OK);
  EXPECT_TRUE(folder->Exists());
  EXPECT_TRUE(folder->IsFolder());
  folder->Release();
}

TEST_F(HostFileTest, OpeningAppendsToEarlierContent) {
  fs::create_directories(fFolder);
  // The second pass calls CreateFile on an existing file, which must keep the first five bytes.
  // Release without Close must still leave the text on disk.
  for (const char* text : {"one\r\n", "two\r\n"}) {
    HostFile* file = Make(fFolder / "log.txt");
    EXPECT_EQ(file->CreateFile(), MC_S_OK);
    EXPECT_EQ(file->Open(), MC_S_OK);
    EXPECT_EQ(file->Write(text, 5), MC_S_OK);
    file->Release();
  }
  std::ifstream in(fFolder / "log.txt", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(), "one\r\ntwo\r\n");
}

TEST_F(HostFileTest, ReportsFailuresInsteadOfWriting) {
  HostFile* missing = Make(fFolder / "no" / "such" / "file.txt");
  EXPECT_NE(missing->Open(), MC_S_OK);
  EXPECT_FALSE(missing->IsOpen());
  EXPECT_NE(missing->Write("x", 1), MC_S_OK);
  // Starts at 7 so that the 0 below proves a failed Read resets the count.
  uint32 got = 7;
  char byte = 0;
  EXPECT_NE(missing->Read(&byte, 1, got), MC_S_OK);
  EXPECT_EQ(got, 0u);
  missing->Release();

  HostFile* unnamed = new HostFile();
  EXPECT_FALSE(unnamed->Exists());
  EXPECT_NE(unnamed->CreateFolder(), MC_S_OK);
  EXPECT_NE(unnamed->CreateFile(), MC_S_OK);
  unnamed->Release();
}

TEST_F(HostFileTest, FileNameIsTheLastComponent) {
  HostFile* file = Make("/some/folder/image.png");
  TMCString255 name;
  file->GetFileName(name);
  EXPECT_EQ(name, "image.png");
  file->Release();
}

}  // namespace
