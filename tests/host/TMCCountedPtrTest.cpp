// TMCCountedPtr: reference taking and giving back, the assignment order (new reference
// first), MakeCounted, TMCCountedCreateHelper and the counted out-slot.

#include "host/TMCCountedPtr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "host/MCMemory.h"
#include "host/TMCObject.h"
#include "host/interfaces/IMCMemoryService.h"

namespace {

// A counted node that may own a child, as a parent element owns its parts.
class Node : public TMCCountedObject {
 public:
  // The tally sits in a function-local static, so derived classes count into the same number that
  // the fixture resets and checks.
  static int& Living() {
    static int living = 0;
    return living;
  }
  explicit Node(int value = 0) : fValue(value) { ++Living(); }
  ~Node() override {
    --Living();
    fValue = -1;
  }

  int fValue;
  // Owning reference. It is destroyed after the body of ~Node, so deleting a parent gives back the
  // child's reference and can delete a whole chain.
  TMCCountedPtr<Node> fChild;
};

// Parent (count 1, held by the returned pointer only) owning a child (count 1, held by
// the parent only).
TMCCountedPtr<Node> ParentWithChild() {
  TMCCountedPtr<Node> parent = MakeCounted<Node>(__FILE__, __LINE__, 1);
  parent->fChild = MakeCounted<Node>(__FILE__, __LINE__, 2);
  EXPECT_EQ(parent->GetRefCount(), 1u);
  EXPECT_EQ(parent->fChild->GetRefCount(), 1u);
  return parent;
}

// Allocate and Reallocate fail every time. The fixed counts from AddRef and Release suit an object
// that lives on the stack and is never deleted by count.
struct FailingMemoryService : IMCMemoryService {
  MCResult QueryInterface(const MCGUID&, void**) override { return MC_E_NOINTERFACE; }
  uint32 AddRef() override { return 1; }
  uint32 Release() override { return 1; }
  void* Allocate(std::size_t) override { return nullptr; }
  void* Reallocate(void*, std::size_t) override { return nullptr; }
  void Free(void* block) override { std::free(block); }
};

// Binds a service for one scope. The previous binding is read before the body replaces it, and the
// destructor puts it back. Declare it after the service it binds, so that it is destroyed first
// and the binding does not outlive the service.
class BoundService {
 public:
  explicit BoundService(IMCMemoryService* service) : fPrevious(MCBoundMemoryService()) {
    MCBindMemoryService(service);
  }
  ~BoundService() { MCBindMemoryService(fPrevious); }

 private:
  IMCMemoryService* fPrevious;
};

class TMCCountedPtrTest : public ::testing::Test {
 protected:
  void SetUp() override { Node::Living() = 0; }
  void TearDown() override { EXPECT_EQ(Node::Living(), 0) << "nodes leaked"; }
};

TEST_F(TMCCountedPtrTest, ConstructionCopyAndDestructionCount) {
  Node* node = new Node(5);
  ASSERT_NE(node, nullptr);
  {
    // Building from a raw pointer adds a reference to the one `new` left with the test: 1 + 1 = 2.
    // The copy adds a third and the move adds none.
    TMCCountedPtr<Node> a(node);
    EXPECT_EQ(node->GetRefCount(), 2u);
    TMCCountedPtr<Node> b(a);
    EXPECT_EQ(node->GetRefCount(), 3u);
    TMCCountedPtr<Node> c(std::move(b));
    EXPECT_EQ(node->GetRefCount(), 3u);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
    EXPECT_EQ(c->fValue, 5);
    EXPECT_EQ((*c).fValue, 5);
    EXPECT_EQ(c.get(), node);
    EXPECT_TRUE(c == a);
  }
  EXPECT_EQ(node->GetRefCount(), 1u);
  node->Release();
}

TEST_F(TMCCountedPtrTest, MakeCountedHandsOverTheCreationReference) {
  TMCCountedPtr<Node> p = MakeCounted<Node>(__FILE__, __LINE__, 3);
  EXPECT_EQ(p->GetRefCount(), 1u);
  EXPECT_EQ(p->fValue, 3);
  p = nullptr;
  EXPECT_EQ(Node::Living(), 0);
}

TEST_F(TMCCountedPtrTest, MakeCountedThrowsWhenMemoryFails) {
  FailingMemoryService failing;
  BoundService bound(&failing);
  try {
    // `new Node` yields null here, and MakeCounted turns that into an exception carrying the file
    // and line it was given.
    MakeCounted<Node>("caller.cpp", 77);
    FAIL() << "no exception";
  } catch (const TMCException& e) {
    EXPECT_EQ(static_cast<uint32>(e.GetCode()), 0x80010002u);
    EXPECT_STREQ(e.GetFile(), "caller.cpp");
    EXPECT_EQ(e.GetLine(), 77);
  }
}

TEST_F(TMCCountedPtrTest, AssigningARawChildOnlyTheOldReferenceKeepsAlive) {
  TMCCountedPtr<Node> p = ParentWithChild();
  // The child has count 1, held by the parent. Taking the new reference first makes it 2, then the
  // parent's deletion drops it to 1. In the other order the child would be deleted before p could
  // count it.
  p = p->fChild.get();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->fValue, 2);
  EXPECT_EQ(p->GetRefCount(), 1u);  // the parent died and gave back its reference
  EXPECT_EQ(Node::Living(), 1);
}

TEST_F(TMCCountedPtrTest, AssigningACountedChildOnlyTheOldReferenceKeepsAlive) {
  TMCCountedPtr<Node> p = ParentWithChild();
  p = p->fChild;  // `other` lives inside the object being released
  ASSERT_TRUE(p);
  EXPECT_EQ(p->fValue, 2);
  EXPECT_EQ(p->GetRefCount(), 1u);
  EXPECT_EQ(Node::Living(), 1);
}

TEST_F(TMCCountedPtrTest, MovingAChildOutOfTheObjectBeingReleased) {
  TMCCountedPtr<Node> p = ParentWithChild();
  // The move must empty the parent's fChild before the parent is released. Otherwise the parent's
  // destructor would give back a reference that p now owns.
  p = std::move(p->fChild);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->fValue, 2);
  EXPECT_EQ(p->GetRefCount(), 1u);
  EXPECT_EQ(Node::Living(), 1);
}

TEST_F(TMCCountedPtrTest, AssigningAGrandchildThroughAChain) {
  TMCCountedPtr<Node> p = ParentWithChild();
  p->fChild->fChild = MakeCounted<Node>(__FILE__, __LINE__, 3);
  // Node 1 owns node 2, which owns node 3. Replacing p deletes 1, which deletes 2, and node 3
  // survives on p's reference: living goes from 3 to 1.
  p = p->fChild->fChild;
  EXPECT_EQ(p->fValue, 3);
  EXPECT_EQ(p->GetRefCount(), 1u);
  EXPECT_EQ(Node::Living(), 1);
}

TEST_F(TMCCountedPtrTest, SelfAssignmentKeepsTheObject) {
  TMCCountedPtr<Node> p = MakeCounted<Node>(__FILE__, __LINE__, 4);
  TMCCountedPtr<Node>& same = p;
  // Source and target are one object in all three forms. Releasing before taking would delete the
  // node at count 1.
  p = same;
  p = p.get();
  p = std::move(same);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->fValue, 4);
  EXPECT_EQ(p->GetRefCount(), 1u);
}

TEST_F(TMCCountedPtrTest, AdoptAndDetachMoveTheReferenceWithoutCounting) {
  Node* node = new Node(6);
  TMCCountedPtr<Node> p;
  // Adopt takes over the creation reference, so the count stays 1. After Detach the caller owes
  // one Release, a debt settled below by adopting the same node again.
  p.Adopt(node);
  EXPECT_EQ(node->GetRefCount(), 1u);
  Node* detached = p.Detach();
  EXPECT_EQ(detached, node);
  EXPECT_FALSE(p);
  EXPECT_EQ(node->GetRefCount(), 1u);
  p.Adopt(detached);
  p.Adopt(new Node(7));  // releases the first
  EXPECT_EQ(Node::Living(), 1);
  EXPECT_EQ(p->fValue, 7);
}

TEST_F(TMCCountedPtrTest, ConvertsFromADerivedPointer) {
  class Derived : public Node {};
  TMCCountedPtr<Derived> derived = MakeCounted<Derived>(__FILE__, __LINE__);
  TMCCountedPtr<Node> base(derived);
  EXPECT_EQ(derived->GetRefCount(), 2u);
  base = nullptr;
  EXPECT_EQ(derived->GetRefCount(), 1u);
}

TEST_F(TMCCountedPtrTest, CreateHelperStoresAFreshObject) {
  TMCCountedPtr<Node> slot = MakeCounted<Node>(__FILE__, __LINE__, 1);
  {
    TMCCountedCreateHelper<Node> helper(&slot);
    // The slot ends at count 1, so the helper hands over the creation reference of the new node
    // rather than adding one.
    helper = new Node(2);
  }
  EXPECT_EQ(slot->fValue, 2);
  EXPECT_EQ(slot->GetRefCount(), 1u);
  EXPECT_EQ(Node::Living(), 1);  // the old object was released
}

TEST_F(TMCCountedPtrTest, CreateHelperThrowsOutOfMemoryForNull) {
  TMCCountedPtr<Node> slot = MakeCounted<Node>(__FILE__, __LINE__, 1);
  Node* held = slot.get();
  try {
    TMCCountedCreateHelper<Node> helper(&slot);
    // The null check comes before the slot is changed, so the old node keeps its place and count.
    // The exception names the header, where it is thrown, not this caller.
    helper = nullptr;
    FAIL() << "no exception";
  } catch (const TMCException& e) {
    EXPECT_EQ(static_cast<uint32>(e.GetCode()), 0x80010002u);
    EXPECT_NE(std::strstr(e.GetFile(), "TMCCountedPtr.h"), nullptr);
    EXPECT_GT(e.GetLine(), 0);
  }
  EXPECT_EQ(slot.get(), held);  // untouched
  EXPECT_EQ(held->GetRefCount(), 1u);
}

TEST_F(TMCCountedPtrTest, CreateHelperThrowsWhenTheObjectCannotBeAllocated) {
  TMCCountedPtr<Node> slot;
  FailingMemoryService failing;
  BoundService bound(&failing);
  TMCCountedCreateHelper<Node> helper(&slot);
  EXPECT_THROW(helper = new Node(1), TMCException);
  EXPECT_FALSE(slot);
}

// An interface-style object, to check the counted out-slot rule.
class Unknown : public IMCUnknown {
 public:
  MCResult QueryInterface(const MCGUID&, void** slot) override {
    FillCountedSlot(slot, this);
    return MC_S_OK;
  }
  uint32 AddRef() override { return ++fCount; }
  uint32 Release() override { return --fCount; }  // lives on the stack in this test
  uint32 fCount = 1;
};

TEST_F(TMCCountedPtrTest, CountedSlotReleasesWhatItHeld) {
  Unknown first;
  Unknown second;
  TMCCountedPtr<IMCUnknown> p(&first);
  EXPECT_EQ(first.fCount, 2u);
  // AsSlot exposes the held pointer for overwriting: first drops from 2 to 1 as second rises from
  // 1 to 2.
  EXPECT_EQ(second.QueryInterface(MCGUID{}, p.AsSlot()), MC_S_OK);
  EXPECT_EQ(first.fCount, 1u);
  EXPECT_EQ(second.fCount, 2u);
  EXPECT_EQ(p.get(), &second);
  // Asking the held object again keeps its count.
  EXPECT_EQ(second.QueryInterface(MCGUID{}, p.AsSlot()), MC_S_OK);
  EXPECT_EQ(second.fCount, 2u);
  p = nullptr;
  EXPECT_EQ(second.fCount, 1u);
  FillCountedSlot<IMCUnknown>(nullptr, &first);  // a null slot is ignored
  EXPECT_EQ(first.fCount, 1u);
}

}  // namespace
