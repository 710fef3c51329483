#pragma once
// Loads the built bundles into a headless host whose folders lie in a fresh temporary
// folder, the way the host application would at start-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/Bundle.h"

class BundleFixture : public ::testing::Test {
 protected:
  static std::string BundlePath(const char* name) { return std::string(PLUGHOST_BUNDLE_DIR) + "/lib" + name + ".so"; }

  void SetUp() override {
    fDataFolder = std::filesystem::temp_directory_path() /
                  ("plughost-it-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(fDataFolder);
    std::filesystem::create_directories(fDataFolder);
    fEnvironment = std::make_unique<HostEnvironment>(fDataFolder.string());
    fEnvironment->Parts().SetEcho(false);
  }
  void TearDown() override {
    // No exception may reach the host from a bundle: each one the host caught fails the test.
    for (const std::string& line : fEnvironment->Log().GetLines())
      EXPECT_EQ(line.find("exception from a bundle"), std::string::npos) << line;
    fEnvironment.reset();
    std::filesystem::remove_all(fDataFolder);
  }

  std::unique_ptr<Bundle> Load(const char* name) { return Bundle::Load(BundlePath(name), *fEnvironment); }

  std::filesystem::path fDataFolder;
  std::unique_ptr<HostEnvironment> fEnvironment;
};
