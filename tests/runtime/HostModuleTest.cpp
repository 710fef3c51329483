/*
 * Checks the host's side of a plug-in module: its preferences buffer, the notice sent after an
 * edit, and windows built from resources. An edit changes bytes in the buffer and then reaches the
 * plug-in's module through DataChanged; a refused edit does neither.
 */
#include "runtime/HostModule.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/sdk/TBasicModule.h"
#include "runtime/HostDocument.h"
#include "runtime/ResourceFile.h"

namespace {

// Counts the changes posted to it. InitializeModule does the listening setup, so SetHostModule has
// to come before Initialize.
class CountingModule final : public TBasicModule {
 public:
  MCResult Initialize(IMCUnknown*) override { return InitializeModule(); }
  MCResult DataChanged(IChangeChannel*, uint32, IMCUnknown*) override {
    ++fChanges;
    return MC_S_OK;
  }
  int fChanges = 0;
};

class HostModuleTest : public ::testing::Test {
 protected:
  // Built in order of need: the resources are loaded before the context points to them, and the
  // module comes last. Members are destroyed in reverse, so the module goes first and the log
  // last.
  void SetUp() override {
    fChanges.Adopt(new ChangeService(fLog));
    fResources = ResourceFile::Load(std::string(PLUGHOST_SOURCE_DIR) + "/tests/runtime/fixtures/ui-resources.json");
    PartContextPtr parts = std::make_shared<PartContext>(fLog, fAnswers);
    parts->fResources = &fResources;
    fDocument.Adopt(new HostDocument(*fChanges, "house"));
    fModule.Adopt(new HostModule(*fChanges, parts, fDocument, kModelerPrefsSize));
  }
  // Copies the bytes out because the buffer is untyped; the offset counts bytes, and T must match
  // what is stored there.
  template <class T>
  T Pref(uint32 offset) {
    T value;
    std::memcpy(&value, static_cast<uint8*>(fModule->GetPrefsBuffer()) + offset, sizeof value);
    return value;
  }

  HostCallLog fLog;
  std::deque<DialogAnswer> fAnswers;
  TMCCountedPtr<ChangeService> fChanges;
  ResourceFile fResources;
  TMCCountedPtr<HostDocument> fDocument;
  TMCCountedPtr<HostModule> fModule;
};

TEST_F(HostModuleTest, ThePreferencesBufferStartsAtTheHostDefaults) {
  // The last field read below, a four-byte float at 268, ends exactly at 272.
  ASSERT_EQ(fModule->GetPrefsBufferSize(), 272u);
  EXPECT_EQ(Pref<float>(12), 1.0f);     // grid spacing
  EXPECT_EQ(Pref<int32>(24), 300);      // panel split
  EXPECT_EQ(Pref<uint8>(216), 1);       // grid snapping
  EXPECT_EQ(Pref<float>(220), 3.0f);    // level height
  EXPECT_EQ(Pref<float>(268), 2.0f);    // stairway length
  EXPECT_EQ(Pref<uint8>(218), 0);       // padding
}

TEST_F(HostModuleTest, APreferenceEditPostsOnTheModuleToItsListeners) {
  TMCCountedPtr<CountingModule> module;
  module.Adopt(new CountingModule());
  module->SetHostModule(static_cast<I3DShModule*>(fModule.get()));
  ASSERT_EQ(module->Initialize(nullptr), MC_S_OK);
  ASSERT_EQ(module->Initialize(nullptr), MC_S_OK);  // the listener goes on once
  std::string error;
  EXPECT_TRUE(fModule->SetPreference("DSpa", "0.5", error));
  EXPECT_EQ(Pref<float>(12), 0.5f);
  EXPECT_EQ(module->fChanges, 1);
  struct Case {
    const char* name;
    const char* value;
  };
  // Refused edits must explain themselves: "half" is no number, for instance, and 1e39 is beyond
  // the largest float, about 3.4e38.
  for (const Case& c : {Case{"DSpa", "half"}, Case{"DSna", "2"}, Case{"labelSize", "1.5"}, Case{"nothing", "1"},
                        Case{"DWBX", "1e39"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(fModule->SetPreference(c.name, c.value, error));
    EXPECT_FALSE(error.empty());
  }
  // Still 1 from the accepted edit, so the five refused ones posted nothing.
  EXPECT_EQ(module->fChanges, 1);
  // Destroy must take the module off the listener list, or the host would go on calling a dead
  // object.
  module->Destroy();
  EXPECT_EQ(fModule->GetListenerCount(), 0u);
}

TEST_F(HostModuleTest, WindowsComeFromTheBundlesWindowResources) {
  TMCCountedPtr<IMFPart> window;
  ASSERT_EQ(fModule->CreateWindowFromResource(&window, 1407), MC_S_OK);
  TMCCountedPtr<IMFWindow> asWindow;
  EXPECT_EQ(window->QueryInterface(IID_IMFWindow, asWindow.AsSlot()), MC_S_OK);
  // No window comes from 1408, and the slot is emptied although it still held the window made from
  // 1407.
  EXPECT_EQ(fModule->CreateWindowFromResource(&window, 1408), MC_E_CANNOTCREATE);
  EXPECT_EQ(window.get(), nullptr);
  TMCCountedPtr<IMFDocument> document;
  ASSERT_EQ(fModule->GetDocument(&document), MC_S_OK);
  TMCString63 name;
  document->GetName(name);
  EXPECT_STREQ(name.StrGet(), "house");
}

}  // namespace
