#pragma once
// IMCFile over POSIX: a path naming a file or folder, and an open file that appends.

#include <cstdio>
#include <string>

#include "host/interfaces/IMCFile.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

class HostFile final : public THostObject<IMCFile> {
 public:
  // `log`: where the calls are listed ("file PATH.CALL ...") when it lists every call, or
  // null.
  explicit HostFile(HostCallLog::Link log = nullptr) : THostObject(IID_IMCFile), fLog(std::move(log)) {}
  ~HostFile() override;

  MCResult SetFullPath(const TMCString& path) override;
  MCResult GetFullPath(TMCString& path) override;
  MCResult GetFileName(TMCString& name) override;
  bool Exists() override;
  bool IsFolder() override;
  MCResult CreateFolder() override;
  MCResult CreateFile() override;
  MCResult Open() override;
  bool IsOpen() override;
  MCResult Write(const void* bytes, uint32 count) override;
  MCResult Read(void* bytes, uint32 count, uint32& got) override;
  MCResult Close() override;

 private:
  MCResult CloseFile();
  // Lists a call with what it answered.
  void Note(const std::string& call, const std::string& answer);
  MCResult Noted(const std::string& call, MCResult result);
  bool Noted(const std::string& call, bool answer);

  bool Listing() const { return fLog && *fLog && (*fLog)->ListsEveryCall(); }

  HostCallLog::Link fLog;
  std::string fPath;
  std::FILE* fFile = nullptr;
};
