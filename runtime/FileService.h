#pragma once
// gFileUtilities: file objects over POSIX, the standard folder under the host's data
// folder, and token streams over memory.

#include <deque>
#include <string>
#include <vector>

#include "host/interfaces/IShFileUtilities.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

class FileService final : public THostObject<IShFileUtilities> {
 public:
  explicit FileService(std::string dataFolder)
      : THostObject(IID_IShFileUtilities), fDataFolder(std::move(dataFolder)) {}

  MCResult CreateFileObject(IMCFile** file) override;
  MCResult GetStandardFolder(TMCString& folder) override;
  MCResult AskForFileToOpen(const TMCString& prompt, uint32 importerKind, TMCString& path) override;
  MCResult NewTokenStreamOnMemory(IShTokenStream** stream) override;

  // The files the next open dialogs choose, in order (an empty text cancels); once none
  // is left a dialog is cancelled.
  void ScriptFilesToOpen(std::vector<std::string> paths);
  const std::vector<std::string>& GetOpenPromptsShown() const { return fOpenPrompts; }
  // Where the calls, and those to the file objects made from now on, are listed (when it
  // lists every call), or null.
  void SetLog(HostCallLog::Link log) { fLog = std::move(log); }

 private:
  std::string fDataFolder;
  std::deque<std::string> fFilesToOpen;
  std::vector<std::string> fOpenPrompts;
  bool Listing() const { return fLog && *fLog && (*fLog)->ListsEveryCall(); }

  HostCallLog::Link fLog;
};
