/*
 * Tests how change messages travel from the service through a channel to its listeners. Listeners
 * are added to a channel, PostMessage on the service calls them in turn, and each writes its name
 * and the message code into the journal. Other tests cover removal, also in the middle of a post,
 * and which channels the service hands out or accepts.
 */
#include "runtime/ChangeService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The reference counts are dummies that never delete, because the tests keep these listeners on
// the stack. A listener must therefore stay alive for as long as posts can reach it.
class NotedListener final : public IChangeListener {
 public:
  NotedListener(std::vector<std::string>& journal, std::string name) : fJournal(journal), fName(std::move(name)) {}
  MCResult QueryInterface(const MCGUID&, void**) override { return MC_E_NOINTERFACE; }
  uint32 AddRef() override { return 1; }
  uint32 Release() override { return 1; }
  MCResult DataChanged(IChangeChannel* channel, uint32 code, IMCUnknown*) override {
    fJournal.push_back(fName + " " + std::to_string(code));
    // The entry is written before the hook runs, so a listener that changes the channel is still
    // in the journal.
    if (fOnChange) fOnChange(channel);
    return MC_S_OK;
  }
  std::function<void(IChangeChannel*)> fOnChange;

 private:
  std::vector<std::string>& fJournal;
  std::string fName;
};

class ChangeServiceTest : public ::testing::Test {
 protected:
  HostCallLog fLog;
  // The initializer uses fLog, so fLog has to be declared above it: members are initialized in the
  // order of declaration.
  TMCCountedPtr<ChangeService> fChanges = [this] {
    TMCCountedPtr<ChangeService> made;
    made.Adopt(new ChangeService(fLog));
    return made;
  }();
  std::vector<std::string> fJournal;
};

TEST_F(ChangeServiceTest, PostingCallsEveryListenerInTheOrderTheyWereAddedBeforeItReturns) {
  NotedListener a(fJournal, "a"), b(fJournal, "b"), c(fJournal, "c");
  TMCCountedPtr<ChangeChannel> channel = fChanges->NewChannel();
  // The order b, a, c differs from the alphabet, so sorting by name could not pass. Taking a out
  // of the middle must leave b before c.
  channel->AddListener(&b);
  channel->AddListener(&a);
  channel->AddListener(&c);
  channel->RemoveListener(&a);
  fChanges->PostMessage(channel, 7, nullptr);
  EXPECT_EQ(fJournal, (std::vector<std::string>{"b 7", "c 7"}));
}

TEST_F(ChangeServiceTest, RemovingAListenerNeverAddedIsHarmless) {
  NotedListener a(fJournal, "a"), stranger(fJournal, "stranger");
  TMCCountedPtr<ChangeChannel> channel = fChanges->NewChannel();
  channel->AddListener(&a);
  EXPECT_EQ(channel->RemoveListener(&stranger), MC_S_OK);
  // A null listener is accepted in the same way, and neither call may disturb the one that was
  // added.
  EXPECT_EQ(channel->RemoveListener(nullptr), MC_S_OK);
  fChanges->PostMessage(channel, 1, nullptr);
  EXPECT_EQ(fJournal, (std::vector<std::string>{"a 1"}));
}

TEST_F(ChangeServiceTest, AListenerRemovedDuringAPostIsNotCalledAfterwards) {
  NotedListener a(fJournal, "a"), b(fJournal, "b");
  TMCCountedPtr<ChangeChannel> channel = fChanges->NewChannel();
  // The first listener removes the second while the post is still under way. Walking a copy of the
  // list without looking again would still call b.
  a.fOnChange = [&](IChangeChannel* on) { on->RemoveListener(&b); };
  channel->AddListener(&a);
  channel->AddListener(&b);
  fChanges->PostMessage(channel, 2, nullptr);
  EXPECT_EQ(fJournal, (std::vector<std::string>{"a 2"}));
}

TEST_F(ChangeServiceTest, TheHostHasASelectionAndAGlobalChannelAndNoOther) {
  TMCCountedPtr<IChangeChannel> selection, global, other;
  EXPECT_EQ(fChanges->GetChannel(&selection, kSelectionChannelKind), MC_S_OK);
  EXPECT_EQ(fChanges->GetChannel(&global, kGlobalChannelKind), MC_S_OK);
  EXPECT_NE(selection.get(), global.get());
  // A kind that the service does not have must leave the caller's pointer null as well as return
  // the error.
  EXPECT_EQ(fChanges->GetChannel(&other, 5), MC_E_INVALIDARG);
  EXPECT_EQ(other.get(), nullptr);
}

TEST_F(ChangeServiceTest, APostOnAChannelTheHostDoesNotKnowIsRefused) {
  TMCCountedPtr<ChangeService> otherHost;
  otherHost.Adopt(new ChangeService(fLog));
  // This channel is a real one but was made by another service, so being non-null is not enough
  // for a post to be accepted.
  TMCCountedPtr<ChangeChannel> foreign = otherHost->NewChannel();
  EXPECT_EQ(fChanges->PostMessage(foreign, 1, nullptr), MC_E_INVALIDARG);
  EXPECT_EQ(fChanges->PostMessage(nullptr, 1, nullptr), MC_E_INVALIDARG);
}

}  // namespace
