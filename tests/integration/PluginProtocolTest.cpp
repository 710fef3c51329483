/*
 * Checks the contract between a plugin bundle and its host: the exported symbols, the answer to an
 * unknown class id, the balance of allocations over a load and unload, and the errors of a failed
 * load. The parameterised tests run once per bundle named at the end, through dlopen directly or
 * through the fixture's Load.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "host/interfaces/InterfaceIds.h"
#include "integration/BundleFixture.h"

namespace {

class PluginProtocolTest : public BundleFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PluginProtocolTest, BundleExportsOnlyItsFourEntryPoints) {
  // RTLD_NOW makes an unresolved symbol fail here rather than at a later call.
  void* handle = dlopen(BundlePath(GetParam()).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  for (const char* entry : {"MCDllInit", "MCDllGetClassObject", "MCDllCanUnloadNow", "MCDllCleanUp"})
    EXPECT_NE(dlsym(handle, entry), nullptr) << entry;
  // dlsym compares raw symbol names, so C++ functions are looked up under their mangled spelling
  // as well as the plain one.
  for (const char* hidden : {"MakeCOMObject", "_Z13MakeCOMObjectRK6MCGUID", "gShellUtilities", "MCmalloc", "_Z8MCmallocm"})
    EXPECT_EQ(dlsym(handle, hidden), nullptr) << hidden;
  dlclose(handle);
}

TEST_P(PluginProtocolTest, UnknownClassIdIsAnsweredWithClassNotAvailable) {
  std::unique_ptr<Bundle> bundle = Load(GetParam());
  const MCGUID unknown{0x01234567, 0x89abcdef, 0x01234567, 0x89abcdef};
  void* slot = nullptr;
  EXPECT_EQ(bundle->CreateComponent(unknown, IID_IMCUnknown, &slot), MC_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(slot, nullptr);
  EXPECT_TRUE(bundle->CanUnloadNow());
}

TEST_P(PluginProtocolTest, InitialisationTakesReferencesToTheServicesAndCleanUpGivesThemBack) {
  const int64_t before = fEnvironment->Memory().GetLiveAllocationCount();
  {
    // The block destroys the bundle before the second count, so memory still held after unloading
    // would raise it.
    std::unique_ptr<Bundle> bundle = Load(GetParam());
    EXPECT_EQ(bundle->GetResourceService().GetContextDepth(), 0);
  }
  EXPECT_EQ(fEnvironment->Memory().GetLiveAllocationCount(), before);
}

TEST_F(BundleFixture, MissingBundleOrResourceFileIsReportedByName) {
  EXPECT_THROW(Bundle::Load(fDataFolder.string() + "/libNothing.so", *fEnvironment), std::runtime_error);
  // Only the library is copied, so the load finds no Stavelo.json beside it.
  const std::string copy = (fDataFolder / "libStavelo.so").string();
  std::filesystem::copy_file(BundlePath("Stavelo"), copy);
  try {
    Bundle::Load(copy, *fEnvironment);
    FAIL() << "a bundle without its resource file loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Stavelo.json"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Bundles, PluginProtocolTest, ::testing::Values("Stavelo", "Velmora"));

}  // namespace
