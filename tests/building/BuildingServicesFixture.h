#pragma once
// Binds the building code to a headless host whose folders lie in a fresh temporary
// folder, with the plug-in's own resource file, as the host's initialisation would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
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

  // The building's exception log as the process-wide sink writes it into this test's
  // folders.
  std::string ReadExceptionLog() const {
    std::ifstream in(fDataFolder / "user1" / "merovane" / "StaveloExceptions.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Runs the test again in a fresh process up to `action`, then checks that the
  // exception log holds `expected`: the sink keeps the folder of its first report, so
  // only a process of its own writes into this test's folders.
  void ExpectLogged(const std::function<void()>& action, const std::string& expected) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
          action();
          std::cerr << ReadExceptionLog() << std::flush;
          ::_exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::HasSubstr(expected));
  }

  std::filesystem::path fDataFolder;
  std::unique_ptr<HostEnvironment> fEnvironment;
  TMCCountedPtr<ResourceService> fResources;
};
