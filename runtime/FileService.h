#pragma once
// gFileUtilities: file objects over POSIX, the standard folder under the host's data
// folder, and token streams over memory.

#include <string>

#include "host/interfaces/IShFileUtilities.h"
#include "runtime/HostObject.h"

class FileService final : public THostObject<IShFileUtilities> {
 public:
  explicit FileService(std::string dataFolder)
      : THostObject(IID_IShFileUtilities), fDataFolder(std::move(dataFolder)) {}

  MCResult CreateFileObject(IMCFile** file) override;
  MCResult GetStandardFolder(TMCString& folder) override;
  MCResult NewTokenStreamOnMemory(IShTokenStream** stream) override;

 private:
  std::string fDataFolder;
};
