#pragma once
// IMCFile over POSIX: a path naming a file or folder, and an open file that appends.

#include <cstdio>
#include <string>

#include "host/interfaces/IMCFile.h"
#include "runtime/HostObject.h"

class HostFile final : public THostObject<IMCFile> {
 public:
  HostFile() : THostObject(IID_IMCFile) {}
  ~HostFile() override;

  MCResult SetFullPath(const TMCString& path) override;
  MCResult GetFullPath(TMCString& path) override;
  MCResult GetFileName(TMCString& name) override;
  bool Exists() override;
  bool IsFolder() override;
  MCResult CreateFolder() override;
  MCResult CreateFile() override;
  MCResult Open() override;
  bool IsOpen() override { return fFile != nullptr; }
  MCResult Write(const void* bytes, uint32 count) override;
  MCResult Read(void* bytes, uint32 count, uint32& got) override;
  MCResult Close() override;

 private:
  std::string fPath;
  std::FILE* fFile = nullptr;
};
