/*
 * Checks the file service from its caller's side: a token stream kept in memory gives back the
 * entry written to it, and a new file object starts with no file behind it. Each test makes its
 * own service with new and ends with Release.
 */
#include "runtime/FileService.h"

#include <gtest/gtest.h>

#include "host/TMCCountedPtr.h"
#include "host/TMCString.h"
#include "host/interfaces/IMCFile.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

TEST(FileServiceTest, MemoryTokenStreamReadsBackWhatWasWritten) {
  FileService* files = new FileService("/data");
  TMCCountedPtr<IShTokenStream> stream;
  ASSERT_EQ(files->NewTokenStreamOnMemory(&stream), MC_S_OK);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->WriteInt32Entry(MakeFourCC("GrdI"), 3), MC_S_OK);
  // Writing comes first; StartStream and NextToken then make the entry current before its keyword
  // and value are read.
  ASSERT_EQ(stream->StartStream(), MC_S_OK);
  ASSERT_EQ(stream->NextToken(), MC_S_OK);
  EXPECT_EQ(stream->TokenKeyword(), MakeFourCC("GrdI"));
  int32 value = 0;
  EXPECT_EQ(stream->ReadInt32(value), MC_S_OK);
  EXPECT_EQ(value, 3);
  files->Release();
}

TEST(FileServiceTest, StandardFolderAndFileObjects) {
  FileService* files = new FileService("/data");
  TMCString255 folder;
  files->GetStandardFolder(folder);
  EXPECT_EQ(folder, "/data/standard");
  TMCCountedPtr<IMCFile> file;
  ASSERT_EQ(files->CreateFileObject(&file), MC_S_OK);
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->Exists());
  // A null slot is refused, as the new object would have nowhere to go.
  EXPECT_EQ(files->CreateFileObject(nullptr), MC_E_INVALIDARG);
  files->Release();
}

}  // namespace
