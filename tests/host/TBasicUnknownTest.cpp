/*
 * Checks how a component counts references, answers interface queries and is destroyed, both alone
 * and as the inner part of an aggregate. Probe is the component under test and reports its
 * destruction through gDestroyed, which the tests that read it reset first. Alone, it goes when
 * its own count reaches zero. Once a controlling object is set, references taken through its
 * interfaces are counted by Outer, and the inner object goes when Outer answers its Release with
 * kOuterReleasedInner.
 */
#include "host/sdk/TBasicUnknown.h"

#include <gtest/gtest.h>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

constexpr MCGUID IID_IProbe{0x11111111, 0x22222222, 0x33333333, 0x44444444};
constexpr MCGUID IID_IOuterOnly{0x55555555, 0x22222222, 0x33333333, 0x44444444};

struct IProbe : public IMCUnknown {
  virtual int32 Value() = 0;
};

int gDestroyed = 0;

class Probe final : public TBasicUnknown, public IProbe {
 public:
  ~Probe() override { ++gDestroyed; }
  MC_FORWARD_UNKNOWN(TBasicUnknown)
  int32 Value() override { return 42; }

 protected:
  // The result travels as void* and the caller casts it straight back to the interface, so it must
  // point at the IProbe base and not at the start of the object. Unknown ids go on to the base
  // class.
  void* GetInterface(const MCGUID& riid) override {
    if (riid == IID_IProbe) return static_cast<IProbe*>(this);
    return TBasicUnknown::GetInterface(riid);
  }
};

// A host-side controlling object: it counts for the aggregate and, once its own count is
// gone, tells the inner object to go by answering 0xffffffff.
class Outer final : public IMCUnknown {
 public:
  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    if (riid == IID_IOuterOnly) {
      FillCountedSlot(ppvObj, static_cast<IMCUnknown*>(this));
      return MC_S_OK;
    }
    ++fForwardedQueries;
    // A failed query still writes null, which also releases what the slot held.
    FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
    return MC_E_NOINTERFACE;
  }
  uint32 AddRef() override { return ++fCount; }
  uint32 Release() override {
    if (fDying) return kOuterReleasedInner;
    return --fCount;
  }
  // Destroys the aggregate the way the host does when it lets go of the outer object.
  void DropInner(IMCUnknown* inner) {
    // The flag has to be set first: the inner Release comes back to Outer::Release, which would
    // otherwise just lower the count and let the inner object live.
    fDying = true;
    inner->Release();
  }
  // Starts at 1 for the test's own hold. Outer lives on the stack and never deletes itself.
  uint32 fCount = 1;
  int fForwardedQueries = 0;
  bool fDying = false;
};

TEST(TBasicUnknownTest, CountsForItselfAndIsDestroyedAtZero) {
  gDestroyed = 0;
  // The live count is shared by the whole process, so it is compared with its value at the start.
  const int32 before = TBasicUnknown::GetLiveComponentCount();
  Probe* probe = new Probe();
  EXPECT_EQ(TBasicUnknown::GetLiveComponentCount(), before + 1);
  EXPECT_EQ(probe->AddRef(), 2u);
  EXPECT_EQ(probe->Release(), 1u);
  EXPECT_EQ(probe->Release(), 0u);
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_EQ(TBasicUnknown::GetLiveComponentCount(), before);
}

// Releases itself while it is being destroyed, as a teardown that lets go of a reference
// back to its owner would: that Release comes when the count is already 0.
class SelfReleasing final : public TBasicUnknown {
 public:
  ~SelfReleasing() override { fAnswer = Release(); }
  MC_FORWARD_UNKNOWN(TBasicUnknown)
  static uint32 fAnswer;
};
// Starts at a value Release should not give, so reading 0 later proves the destructor's call ran.
uint32 SelfReleasing::fAnswer = 7;

TEST(TBasicUnknownTest, AReleasePastZeroAnswersZeroAndDestroysNothingAgain) {
  const int32 before = TBasicUnknown::GetLiveComponentCount();
  SelfReleasing* object = new SelfReleasing();
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(SelfReleasing::fAnswer, 0u);
  EXPECT_EQ(TBasicUnknown::GetLiveComponentCount(), before);
}

TEST(TBasicUnknownTest, QueryFillsACountedSlotAndReleasesItsOldContent) {
  Probe* first = new Probe();
  Probe* second = new Probe();
  // Must start as null, because filling the slot releases its old content.
  void* slot = nullptr;
  ASSERT_EQ(first->QueryInterface(IID_IProbe, &slot), MC_S_OK);
  EXPECT_EQ(static_cast<IProbe*>(slot)->Value(), 42);
  EXPECT_EQ(first->GetOwnRefCount(), 2u);
  ASSERT_EQ(second->QueryInterface(IID_IProbe, &slot), MC_S_OK);
  EXPECT_EQ(first->GetOwnRefCount(), 1u);
  EXPECT_EQ(second->QueryInterface(IID_IOuterOnly, &slot), MC_E_NOINTERFACE);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(second->GetOwnRefCount(), 1u);
  first->Release();
  second->Release();
}

TEST(TBasicUnknownTest, AggregatedComponentForwardsToItsOuterAndDiesWithIt) {
  gDestroyed = 0;
  Outer outer;
  Probe* inner = new Probe();
  inner->SetControllingUnknown(&outer);

  TMCCountedPtr<IProbe> probe;
  ASSERT_EQ(inner->QueryInterface(IID_IProbe, probe.AsSlot()), MC_S_OK);
  EXPECT_EQ(outer.fCount, 2u);
  // The query was counted on the outer object; the inner one keeps just its creation reference.
  EXPECT_EQ(inner->GetOwnRefCount(), 1u);

  TMCCountedPtr<IMCUnknown> outerOnly;
  EXPECT_EQ(probe->QueryInterface(IID_IOuterOnly, outerOnly.AsSlot()), MC_S_OK);
  EXPECT_EQ(outerOnly.get(), &outer);
  outerOnly = nullptr;

  probe = nullptr;
  EXPECT_EQ(outer.fCount, 1u);
  EXPECT_EQ(gDestroyed, 0);
  // Probe reaches IMCUnknown through two bases, so the cast has to name one.
  outer.DropInner(static_cast<TBasicUnknown*>(inner));
  EXPECT_EQ(gDestroyed, 1);
}

}  // namespace
