/*
 * Exercises the scene tree, the scene's master objects and selection, and the services that create
 * components and hand out the open document's scene. A path lists the ids from the top level down
 * to an element and leaves out the root, so it exists only while the element hangs in a scene.
 * Lookups answer through an out pointer, which a miss sets to null; the tests therefore often
 * reuse a pointer that is still filled. The tree tests share one fixture, whose small tree is
 * built afresh for each of them.
 */
#include "runtime/Scene.h"

#include <gtest/gtest.h>

#include <set>

#include "host/TMCString.h"
#include "runtime/ComponentService.h"
#include "runtime/HostSceneDocument.h"
#include "runtime/Shell3DService.h"

namespace {

TBBox3D UnitBox() {
  TBBox3D box;
  // Two opposite corners are enough to span the box from 0 to 1 on each axis.
  box.AddPoint(TVector3(0, 0, 0));
  box.AddPoint(TVector3(1, 1, 1));
  return box;
}

// Asks twice: first without a buffer to learn the length, then with one of that size. An element
// outside a scene makes the first call fail and gives an empty path.
std::vector<uint32> PathOf(I3DShTreeElement* element) {
  uint32 count = 0;
  if (element->GetTreeIdPath(nullptr, 0, count) != MC_S_OK) return {};
  std::vector<uint32> ids(count);
  element->GetTreeIdPath(ids.data(), count, count);
  return ids;
}

// Keeps the order of the ids, since each one names a level of the tree.
TTreeIdPath TreePath(const std::vector<uint32>& ids) {
  TTreeIdPath path;
  for (const uint32 id : ids) path.fIds.AddElem(id);
  return path;
}

class SceneTest : public ::testing::Test {
 protected:
  // root > group > inner > instance
  void SetUp() override {
    fGroup = SceneGroup::Make();
    fInner = SceneGroup::Make();
    fInstance = SceneInstance::Make(SceneInstance::EKind::kScene);
    // The branch is put together from the bottom up and joined to the root last, so the whole
    // subtree enters the scene with one InsertChild. The inner elements must have their ids after
    // that too.
    fInner->InsertChild(fInstance.get());
    fGroup->InsertChild(fInner.get());
    fScene->GetRoot().InsertChild(fGroup.get());
  }

  // Made before SetUp runs, which needs its root. As the first member it is also destroyed last,
  // after the pointers to the elements have let go.
  TMCCountedPtr<Scene> fScene = Scene::Make();
  TMCCountedPtr<SceneGroup> fGroup;
  TMCCountedPtr<SceneGroup> fInner;
  TMCCountedPtr<SceneInstance> fInstance;
};

TEST_F(SceneTest, ElementsEnteringASceneGetDistinctNonZeroIdsAndPathsFromTheTopLevel) {
  // A set drops duplicates, so three entries prove three different ids.
  const std::set<uint32> ids{fGroup->GetId(), fInner->GetId(), fInstance->GetId()};
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids.count(0), 0u);
  EXPECT_EQ(PathOf(fInstance.get()), (std::vector<uint32>{fGroup->GetId(), fInner->GetId(), fInstance->GetId()}));
  EXPECT_EQ(PathOf(fGroup.get()), std::vector<uint32>{fGroup->GetId()});

  // A short buffer gets the first ids and the whole length.
  uint32 first = 0;
  uint32 count = 0;
  EXPECT_EQ(fInstance->GetTreeIdPath(&first, 1, count), MC_S_OK);
  EXPECT_EQ(first, fGroup->GetId());
  EXPECT_EQ(count, 3u);
}

TEST_F(SceneTest, AnElementOutsideEverySceneHasNoPath) {
  TMCCountedPtr<SceneGroup> loose = SceneGroup::Make();
  // Starts at 7 to show that the failing call itself sets the count to 0.
  uint32 count = 7;
  EXPECT_NE(loose->GetTreeIdPath(nullptr, 0, count), MC_S_OK);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(loose->GetScene(), nullptr);
}

TEST_F(SceneTest, PathsFindTheirElementsAndNothingElse) {
  struct Case {
    const char* what;
    std::vector<uint32> path;
    SceneTreeElement* expected;
  };
  // A null expected means that the lookup must answer MC_S_FALSE. The skipped id shows that the
  // search goes level by level: the instance is in the scene, but not directly below fGroup.
  const Case cases[] = {
      {"the whole path", {fGroup->GetId(), fInner->GetId(), fInstance->GetId()}, fInstance.get()},
      {"a group", {fGroup->GetId(), fInner->GetId()}, fInner.get()},
      {"an id skipped", {fGroup->GetId(), fInstance->GetId()}, nullptr},
      {"an unknown id", {fGroup->GetId(), 999}, nullptr},
      {"the empty path", {}, nullptr},
  };
  for (const Case& c : cases) {
    TMCCountedPtr<I3DShTreeElement> found;
    const MCResult result = fScene->GetTreeElementByPath(TreePath(c.path), &found);
    EXPECT_EQ(result, c.expected ? MC_S_OK : MC_S_FALSE) << c.what;
    // The cast brings both sides to the same interface before they are compared; a null stays
    // null.
    EXPECT_EQ(found.get(), static_cast<I3DShTreeElement*>(c.expected)) << c.what;
  }
}

TEST_F(SceneTest, MovedElementsKeepTheirIdsAndRemovedOnesTakeTheirSubtreeAlong) {
  const uint32 id = fInstance->GetId();
  // The instance still hangs under fInner here. InsertChild takes it out of there by itself, so no
  // RemoveFromParent is needed before a move.
  fGroup->InsertChild(fInstance.get());
  EXPECT_EQ(fInstance->GetId(), id);
  EXPECT_EQ(PathOf(fInstance.get()), (std::vector<uint32>{fGroup->GetId(), id}));
  EXPECT_TRUE(fInner->GetChildren().empty());

  // Must be read before the removal, because afterwards PathOf would return an empty path and the
  // lookup below would prove nothing.
  const std::vector<uint32> innerPath = PathOf(fInner.get());
  // Puts the instance back so that fInner leaves the scene with something below it.
  fInner->InsertChild(fInstance.get());
  EXPECT_EQ(fInner->RemoveFromParent(), MC_S_OK);
  EXPECT_EQ(fScene->Find(innerPath), nullptr);
  EXPECT_EQ(fInstance->GetScene(), nullptr);
  // Only the link between fInner and its parent is cut; the removed subtree stays whole inside.
  EXPECT_EQ(fInstance->GetParent(), fInner.get());
  // With no parent left, a second removal changes nothing and says so with MC_S_FALSE.
  EXPECT_EQ(fInner->RemoveFromParent(), MC_S_FALSE);
}

TEST_F(SceneTest, AnElementCannotBecomeAChildOfItsOwnSubtree) {
  // fInner is a child of fGroup, so this would close a loop with no way up to the root. The next
  // line tries the shortest such loop, an element in itself.
  EXPECT_EQ(fInner->InsertChild(fGroup.get()), MC_E_INVALIDARG);
  EXPECT_EQ(fGroup->InsertChild(fGroup.get()), MC_E_INVALIDARG);
  // A refused insert leaves the element where it was.
  EXPECT_EQ(fGroup->GetParent(), &fScene->GetRoot());
}

TEST_F(SceneTest, MasterObjectsAreFoundByNameAndALaterOneTakesTheName) {
  TMCCountedPtr<SceneObject> chair = SceneObject::Make("Chair", UnitBox());
  // Same name but a different object, so the pointers alone tell which of the two was found.
  TMCCountedPtr<SceneObject> newer = SceneObject::Make("Chair", UnitBox());
  fScene->AddMasterObject(chair);
  TMCCountedPtr<I3DShObject> found;
  EXPECT_EQ(fScene->GetMasterObjectByName(TMCString63("Chair"), &found), MC_S_OK);
  EXPECT_EQ(found.get(), static_cast<I3DShObject*>(chair.get()));
  fScene->AddMasterObject(newer);
  fScene->GetMasterObjectByName(TMCString63("Chair"), &found);
  EXPECT_EQ(found.get(), static_cast<I3DShObject*>(newer.get()));
  // The pointer still holds the newer chair, so the null below comes from the miss.
  EXPECT_EQ(fScene->GetMasterObjectByName(TMCString63("Table"), &found), MC_S_FALSE);
  EXPECT_EQ(found.get(), nullptr);
}

TEST_F(SceneTest, MasterObjectsAreListedInOrderAndOnlyGroupsAnswerAsMasterGroups) {
  TMCCountedPtr<SceneObject> chair = SceneObject::Make("Chair", UnitBox(), SceneObject::EKind::kMasterGroup);
  TMCCountedPtr<SceneObject> ball = SceneObject::Make("Ball", UnitBox());
  fScene->AddMasterObject(chair);
  fScene->AddMasterObject(ball);
  ASSERT_EQ(fScene->GetMasterObjectCount(), 2u);
  TMCCountedPtr<I3DShObject> found;
  // Indexes count from 0 in the order the objects were added: 0 is the chair, 1 the ball, and 2 is
  // already past the end.
  EXPECT_EQ(fScene->GetMasterObjectByIndex(1, &found), MC_S_OK);
  EXPECT_EQ(found.get(), static_cast<I3DShObject*>(ball.get()));
  TMCCountedPtr<IMCUnknown> group;
  // The ball was made without a kind, and the default is not a master group.
  EXPECT_EQ(found->QueryInterface(IID_I3DShMasterGroup, group.AsSlot()), MC_E_NOINTERFACE);
  fScene->GetMasterObjectByIndex(0, &found);
  EXPECT_EQ(found->QueryInterface(IID_I3DShMasterGroup, group.AsSlot()), MC_S_OK);
  EXPECT_EQ(fScene->GetMasterObjectByIndex(2, &found), MC_S_FALSE);
  EXPECT_EQ(found.get(), nullptr);
}

TEST_F(SceneTest, AnObjectListsOnlyItsInstancesThatAreInTheScene) {
  TMCCountedPtr<SceneObject> chair = SceneObject::Make("Chair", UnitBox());
  TMCCountedPtr<SceneInstance> first = fScene->AddInstance(chair, SceneInstance::EKind::kScene);
  TMCCountedPtr<SceneInstance> loose = SceneInstance::Make(SceneInstance::EKind::kScene);
  // Has the object but never enters the scene, so it must not count. It is set between the other
  // two to show that listing skips it: index 1 is second.
  loose->SetObject(chair);
  TMCCountedPtr<SceneInstance> second = fScene->AddInstance(chair, SceneInstance::EKind::kScene);
  EXPECT_EQ(chair->GetInstanceCount(), 2u);
  TMCCountedPtr<I3DShInstance> listed;
  EXPECT_EQ(chair->GetInstance(1, &listed), MC_S_OK);
  EXPECT_EQ(listed.get(), static_cast<I3DShInstance*>(second.get()));
  EXPECT_NE(chair->GetInstance(2, &listed), MC_S_OK);
  EXPECT_EQ(listed.get(), nullptr);

  // Two ways to drop off the list: one instance leaves the tree but keeps its object, the other
  // stays in the tree and gives its object up.
  first->RemoveFromParent();
  second->SetObject(nullptr);
  EXPECT_EQ(chair->GetInstanceCount(), 0u);
  loose = nullptr;
  // The instance kept its object while outside, so coming back is enough for it to be listed
  // again.
  fScene->GetRoot().InsertChild(first.get());
  EXPECT_EQ(chair->GetInstanceCount(), 1u);
}

TEST_F(SceneTest, TheSelectionAnswersItsItemsByInterfaceInTheOrderSelected) {
  TMCCountedPtr<SceneObject> object = SceneObject::Make("Barn", UnitBox(), SceneObject::EKind::kExternalPrimitive);
  fScene->Select(static_cast<I3DShTreeElement*>(fInstance.get()));
  fScene->Select(static_cast<I3DShObject*>(object.get()));
  fScene->Select(static_cast<I3DShTreeElement*>(fGroup.get()));
  fScene->Select(static_cast<I3DShTreeElement*>(fInstance.get()));  // a second time keeps its place
  fScene->Select(nullptr);
  // The selection now holds the instance, the object and the group; the repeat and the null added
  // nothing. The instance was passed as a tree element yet also counts as an I3DShInstance, so
  // what an item answers decides, not the pointer type it came with.
  EXPECT_EQ(fScene->GetSelectedCount(IID_I3DShTreeElement), 2u);
  EXPECT_EQ(fScene->GetSelectedCount(IID_I3DShObject), 1u);
  EXPECT_EQ(fScene->GetSelectedCount(IID_I3DShInstance), 1u);
  EXPECT_EQ(fScene->GetSelectedCount(IID_I3DShScene), 0u);
  TMCCountedPtr<I3DShTreeElement> element;
  ASSERT_EQ(fScene->GetSelectedItem(IID_I3DShTreeElement, 0, element.AsSlot()), MC_S_OK);
  EXPECT_EQ(element.get(), static_cast<I3DShTreeElement*>(fInstance.get()));
  // The index counts only items that have the interface asked for: the group was selected third,
  // but it is tree element 1, as the object between is passed over.
  ASSERT_EQ(fScene->GetSelectedItem(IID_I3DShTreeElement, 1, element.AsSlot()), MC_S_OK);
  EXPECT_EQ(element.get(), static_cast<I3DShTreeElement*>(fGroup.get()));
  EXPECT_EQ(fScene->GetSelectedItem(IID_I3DShTreeElement, 2, element.AsSlot()), MC_S_FALSE);
  EXPECT_EQ(element.get(), nullptr);
  TMCCountedPtr<I3DShObject> selected;
  ASSERT_EQ(fScene->GetSelectedItem(IID_I3DShObject, 0, selected.AsSlot()), MC_S_OK);
  EXPECT_EQ(selected.get(), static_cast<I3DShObject*>(object.get()));
  // Without a slot to write to, the call is refused even though a matching item exists.
  EXPECT_EQ(fScene->GetSelectedItem(IID_I3DShObject, 0, nullptr), MC_E_INVALIDARG);
  fScene->ClearSelection();
  EXPECT_EQ(fScene->GetSelectedCount(IID_I3DShObject), 0u);
}

TEST(ComponentServiceTest, MakesTheStandardComponentsAndRefusesEverythingElse) {
  TMCCountedPtr<ComponentService> components;
  components.Adopt(new ComponentService());
  struct Case {
    MCGUID classId;
    MCGUID iid;
    IMCUnknown* outer;
    bool made;
  };
  // Any pointer that is not null will do here; the case that uses it must be refused because of
  // the outer alone.
  IMCUnknown* someOuter = components.get();
  // The last three must fail, each for one reason: an interface the class does not have, an outer
  // object, and an id that is not a component class.
  const Case cases[] = {
      {CLSID_StandardGroup, IID_I3DShGroup, nullptr, true},
      {CLSID_StandardGroup, IID_I3DShTreeElement, nullptr, true},
      {CLSID_StandardInstance, IID_I3DShInstance, nullptr, true},
      {CLSID_StandardSceneInstance, IID_I3DShInstance, nullptr, true},
      {CLSID_StandardGroup, IID_I3DShInstance, nullptr, false},
      {CLSID_StandardGroup, IID_I3DShGroup, someOuter, false},
      {IID_I3DShScene, IID_IMCUnknown, nullptr, false},
  };
  for (const Case& c : cases) {
    TMCCountedPtr<IMCUnknown> made;
    const MCResult result = components->CreateComponent(c.classId, c.outer, c.iid, made.AsSlot());
    EXPECT_EQ(result == MC_S_OK, c.made);
    // The pointer has to agree with the result, so a refused call must not hand out an object.
    EXPECT_EQ(made.get() != nullptr, c.made);
  }

  TMCCountedPtr<I3DShInstance> standard;
  TMCCountedPtr<I3DShInstance> scene;
  components->CreateComponent(CLSID_StandardInstance, nullptr, IID_I3DShInstance, standard.AsSlot());
  components->CreateComponent(CLSID_StandardSceneInstance, nullptr, IID_I3DShInstance, scene.AsSlot());
  // Both classes answer the same interface, so the kind can be told apart only by going back to
  // SceneInstance.
  EXPECT_EQ(dynamic_cast<SceneInstance*>(standard.get())->GetKind(), SceneInstance::EKind::kStandard);
  EXPECT_EQ(dynamic_cast<SceneInstance*>(scene.get())->GetKind(), SceneInstance::EKind::kScene);

  // This class was created without trouble above, so the failure below comes from Refuse alone.
  components->Refuse(CLSID_StandardGroup);
  TMCCountedPtr<I3DShGroup> group;
  EXPECT_EQ(components->CreateComponent(CLSID_StandardGroup, nullptr, IID_I3DShGroup, group.AsSlot()),
            MC_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(group.get(), nullptr);
}

TEST(Shell3DServiceTest, AnswersNullWithoutADocumentAndTheDocumentsSceneWithOne) {
  // The log and the change service are declared ahead of the shell, which is built from them, so
  // the shell's pointer lets go first.
  HostCallLog log;
  TMCCountedPtr<ChangeService> changes;
  changes.Adopt(new ChangeService(log));
  TMCCountedPtr<Shell3DService> shell;
  shell.Adopt(new Shell3DService(*changes, log));
  TMCCountedPtr<I3DShSceneDocument> document;
  EXPECT_EQ(shell->GetSceneDocument(&document), MC_S_FALSE);
  EXPECT_EQ(document.get(), nullptr);

  TMCCountedPtr<HostSceneDocument> open = HostSceneDocument::Make();
  shell->SetSceneDocument(open);
  EXPECT_EQ(shell->GetSceneDocument(&document), MC_S_OK);
  TMCCountedPtr<I3DShScene> scene;
  EXPECT_EQ(document->GetScene(&scene), MC_S_OK);
  // Has to be the very scene that the document owns, not another one like it.
  EXPECT_EQ(scene.get(), static_cast<I3DShScene*>(&open->GetSceneObject()));

  // The pointer still holds the document from the call above, so the null at the end shows that
  // the service clears it once no document is set.
  shell->SetSceneDocument(nullptr);
  EXPECT_EQ(shell->GetSceneDocument(&document), MC_S_FALSE);
  EXPECT_EQ(document.get(), nullptr);
}

}  // namespace
