#pragma once
// Binds the building code to a headless host whose folders lie in a fresh temporary
// folder, with the plug-in's own resource file, as the host's initialisation would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/sdk/HostServices.h"
#include "runtime/HostEnvironment.h"
#include "runtime/ResourceFile.h"

class BuildingServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fDataFolder = std::filesystem::temp_directory_path() /
                  ("building-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(fDataFolder);
    std::filesystem::create_directories(fDataFolder);
    fEnvironment = std::make_unique<HostEnvironment>(fDataFolder.string());
    fEnvironment->Parts().SetEcho(false);
    fResources.Adopt(new ResourceService(ResourceFile::Load(std::string(PLUGHOST_SOURCE_DIR) + "/resources/Stavelo.json")));
    TMCCountedPtr<IMCUnknown> root;
    root.Adopt(fEnvironment->MakeRoot(fResources.get()));
    MCAcquireHostServices(root);
  }
  void TearDown() override {
    MCReleaseHostServices();
    fResources = nullptr;
    fEnvironment.reset();
    std::filesystem::remove_all(fDataFolder);
  }

  int64_t LiveAllocations() const { return fEnvironment->Memory().GetLiveAllocationCount(); }

  std::filesystem::path fDataFolder;
  std::unique_ptr<HostEnvironment> fEnvironment;
  TMCCountedPtr<ResourceService> fResources;
};
