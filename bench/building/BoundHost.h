#pragma once
// The headless host bound for a whole benchmark run, as a bundle's initialisation binds
// it, with its folders in a temporary folder of the benchmark's own.

#include <filesystem>
#include <memory>
#include <string>

#include "host/TMCCountedPtr.h"
#include "host/sdk/HostServices.h"
#include "runtime/HostEnvironment.h"

class BoundHost {
 public:
  explicit BoundHost(const std::string& folderName)
      : fFolder(std::filesystem::temp_directory_path() / folderName),
        fEnvironment(std::make_unique<HostEnvironment>(fFolder.string())) {
    TMCCountedPtr<IMCUnknown> root;
    root.Adopt(fEnvironment->MakeRoot(nullptr));
    MCAcquireHostServices(root);
  }
  HostEnvironment& Environment() { return *fEnvironment; }
  BoundHost(const BoundHost&) = delete;
  BoundHost& operator=(const BoundHost&) = delete;
  ~BoundHost() {
    MCReleaseHostServices();
    fEnvironment.reset();
    std::filesystem::remove_all(fFolder);
  }

 private:
  std::filesystem::path fFolder;
  std::unique_ptr<HostEnvironment> fEnvironment;
};
