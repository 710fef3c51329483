// Scene objects linked to doors and windows: the instance in the building's private
// group, its stored path, its removal, and what happens when the host cannot help.

#include "building/SceneLinkFixture.h"
#include "host/TMCString.h"
#include "host/interfaces/I3DShInstance.h"
#include "host/interfaces/I3DShScene.h"
#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShTreeElement.h"

namespace {

// Each test starts from a straight wall of length 6 with one door in it and a leaf object that is
// not yet linked, so the test itself decides when the link is made.
class SceneLinkTest : public SceneLinkFixture {
 protected:
  void SetUp() override {
    SceneLinkFixture::SetUp();
    StraightWall(6);
    // The door's centre lies 4.5 along the wall, past the middle at 3. Share relies on this: when
    // the wall is divided at 3, the door belongs to the far half.
    fDoor = Insert(EObjectType(8), TVector2(4.5f, 1.15f));
    fLeaf = MakeObject("Door Leaf", TVector3(1.2f, 0.05f, 2.1f));
  }

  // The ways in which a second object comes to name the door's instance.
  enum class EShare { kObjectCopy, kWallCopy, kSplit, kRedundantWall };
  // Makes the second name; answers the object that carries the door's link afterwards.
  WallSubObject* Share(EShare share) {
    // All four cases expect the door's instance to be named by more than one object or to have
    // moved to another one, without a second instance being made.
    switch (share) {
      case EShare::kObjectCopy: {
        TMCCountedPtr<WallSubObject> copy;
        // kCloneSameChildren lets the copy name the instance the door already has. With
        // kCloneNewChildren the copy would get an instance of its own and nothing would be shared.
        fDoor->Clone(&copy, fWall, kCloneSameChildren);
        return fDoor;
      }
      case EShare::kWallCopy: {
        TMCCountedPtr<Wall> copy;
        fWall->Clone(&copy, fLevel, Point(0, 3), Point(6, 3), kCloneSameChildren);
        return fDoor;
      }
      case EShare::kSplit:
        fWall->Split(TVector2(3, 0));
        return fDoor;
      case EShare::kRedundantWall: {
        // Two new walls cover the halves of fWall, from its start to (3, 0) and from there to its
        // end. Splitting fWall at that same point is expected to answer false, and the link is
        // then looked for on the far wall, because 4.5 is greater than 3.
        VPoint* middle = Point(3, 0);
        Join(fWall->GetStartPoint(), middle);
        Wall* far = Join(middle, fWall->GetEndPoint());
        EXPECT_FALSE(fWall->Split(middle));
        // Null tells the caller that no object arrived on the far wall; the caller asserts on it
        // before using the answer.
        return far->GetObjects().IsEmpty() ? nullptr : far->GetObjects()[0];
      }
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return nullptr;
  }

  // A plain pointer that holds no reference, so the tests do not use it once RemoveObjectReference
  // has taken the door from its wall.
  WallSubObject* fDoor = nullptr;
  TMCCountedPtr<SceneObject> fLeaf;
};

// Runs the same link for two kinds of object, because the kind decides the instance: a plain
// object gets a kScene instance, an external primitive a kStandard one.
TEST_F(SceneLinkTest, LinkingPutsAnInstanceOfTheObjectIntoTheBuildingPrivateGroupAndStoresItsPath) {
  struct Case {
    const char* what;
    SceneObject::EKind kind;
    SceneInstance::EKind instance;
  };
  const Case cases[] = {
      {"a plain scene object", SceneObject::EKind::kPlain, SceneInstance::EKind::kScene},
      {"a primitive's object", SceneObject::EKind::kExternalPrimitive, SceneInstance::EKind::kStandard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMCCountedPtr<SceneObject> object = MakeObject(c.what, TVector3(1, 1, 1), c.kind);
    I3DShInstance* instance = fDoor->SetSceneObject(object);
    ASSERT_NE(instance, nullptr);
    SceneTreeElement* element = Linked(fDoor);
    ASSERT_NE(element, nullptr);
    // SetSceneObject answers the instance interface while the path lookup answers a tree element.
    // Both are brought to I3DShInstance through SceneInstance, so that the comparison is between
    // pointers to the same base.
    EXPECT_EQ(static_cast<I3DShInstance*>(dynamic_cast<SceneInstance*>(element)), instance);
    EXPECT_EQ(dynamic_cast<SceneInstance*>(element)->GetKind(), c.instance);
    EXPECT_EQ(dynamic_cast<SceneInstance*>(element)->GetShownObject(), static_cast<I3DShObject*>(object.get()));
    EXPECT_EQ(fDoor->GetChildNoAddRef(nullptr), instance);
    SceneTreeElement* group = element->GetParent();
    EXPECT_EQ(group->GetNameText(), "Building Private");
    EXPECT_EQ(group->GetParent(), fHouseInstance.get());
    // The building stores the group's path too, which is how a later link finds the group again
    // instead of making a second one.
    EXPECT_EQ(Ids(fBuilding->GetPrivateGroupPath()), group->GetPath());
    // Unlinks before the next case. The instance goes but the group stays, so after the loop there
    // is still one group, and it is empty.
    fDoor->SetSceneObject(nullptr);
  }
  // Both links went into the one group.
  ASSERT_EQ(fHouseInstance->GetChildren().size(), 1u);
  EXPECT_TRUE(fHouseInstance->GetChildren()[0]->GetChildren().empty());
}

TEST_F(SceneLinkTest, UnlinkingTakesTheInstanceOutOfTheSceneAndResetsThePath) {
  fDoor->SetSceneObject(fLeaf);
  // Copied before unlinking, because unlinking overwrites the door's path and the test still has
  // to ask the scene for the old place.
  const std::vector<uint32> path = Ids(fDoor->GetChildPath());
  EXPECT_EQ(fLeaf->GetInstanceCount(), 1u);
  EXPECT_EQ(fDoor->SetSceneObject(nullptr), nullptr);
  EXPECT_EQ(GetScene().Find(path), nullptr);
  EXPECT_EQ(fLeaf->GetInstanceCount(), 0u);
  // A path of the single id 0 stands for no link; an unlinked object holds this, not an empty
  // path.
  EXPECT_EQ(Ids(fDoor->GetChildPath()), std::vector<uint32>{0});
  EXPECT_EQ(fDoor->GetChildNoAddRef(nullptr), nullptr);
  // Unlinking an object without a link only resets its path.
  EXPECT_EQ(fDoor->SetSceneObject(nullptr), nullptr);
  EXPECT_EQ(Ids(fDoor->GetChildPath()), std::vector<uint32>{0});
}

// An empty path, a path that begins with 0 and the plain {0} all count as no link. Unlinking
// brings each of them to the one form {0}.
TEST_F(SceneLinkTest, UnlinkingAnObjectWithoutALinkLeavesItThePathOfNoLink) {
  const std::vector<std::vector<uint32>> paths = {{}, {0, 7}, {0}};
  for (const std::vector<uint32>& ids : paths) {
    SCOPED_TRACE(ids.size());
    TTreeIdPath path;
    for (uint32 id : ids) path.fIds.AddElem(id);
    fDoor->SetChildPath(path);
    EXPECT_EQ(fDoor->SetSceneObject(nullptr), nullptr);
    EXPECT_EQ(Ids(fDoor->GetChildPath()), std::vector<uint32>{0});
  }
}

TEST_F(SceneLinkTest, DeletingALinkedObjectTakesItsInstanceOutOfTheScene) {
  fDoor->SetSceneObject(fLeaf);
  // Read while the door still exists; after the removal the path can no longer be asked from it.
  const std::vector<uint32> path = Ids(fDoor->GetChildPath());
  fWall->RemoveObjectReference(fDoor);
  EXPECT_EQ(GetScene().Find(path), nullptr);
  EXPECT_EQ(fLeaf->GetInstanceCount(), 0u);
}

// The building's stored group path goes stale when the group is removed behind its back. The next
// link must notice that the path finds nothing, make a new group under the house instance and
// store the new path.
TEST_F(SceneLinkTest, APrivateGroupThatTheUserRemovedIsMadeAgain) {
  fDoor->SetSceneObject(fLeaf);
  const std::vector<uint32> old = Ids(fBuilding->GetPrivateGroupPath());
  GetScene().Find(old)->RemoveFromParent();
  // A second object makes the new link, so the door's own link, which went with the old group,
  // plays no part in the result.
  WallSubObject* window = Insert(kFirstWindowType, TVector2(1.5f, 1.4f));
  ASSERT_NE(window->SetSceneObject(fLeaf), nullptr);
  const std::vector<uint32> made = Ids(fBuilding->GetPrivateGroupPath());
  EXPECT_NE(made, old);
  ASSERT_NE(GetScene().Find(made), nullptr);
  EXPECT_EQ(GetScene().Find(made)->GetNameText(), "Building Private");
  EXPECT_EQ(GetScene().Find(made)->GetParent(), fHouseInstance.get());
  EXPECT_EQ(Linked(window)->GetParent(), GetScene().Find(made));
}

TEST_F(SceneLinkTest, WithoutACurrentDocumentEveryLookupAnswersNull) {
  fDoor->SetSceneObject(fLeaf);
  // A copy of the path, needed at the end of the test when the door is gone and the document is
  // back.
  const TTreeIdPath linked = fDoor->GetChildPath();
  fEnvironment->Shell3D().SetSceneDocument(nullptr);

  TMCCountedPtr<I3DShScene> scene;
  // GetScene reports success even though there is no scene, so a caller has to test the pointer
  // and not the result code.
  EXPECT_EQ(fBuilding->GetScene(&scene), MC_S_OK);
  EXPECT_EQ(scene.get(), nullptr);
  TMCCountedPtrArray<I3DShInstance> instances;
  fBuilding->GetInstances(instances);
  EXPECT_TRUE(instances.IsEmpty());
  EXPECT_EQ(fBuilding->GetPrivateGroup(fHouseInstance.get()), nullptr);
  EXPECT_EQ(fDoor->GetChildNoAddRef(nullptr), nullptr);
  WallSubObject* window = Insert(kFirstWindowType, TVector2(1.5f, 1.4f));
  EXPECT_EQ(window->SetSceneObject(fLeaf), nullptr);
  EXPECT_EQ(Ids(window->GetChildPath()), std::vector<uint32>{0});
  // Validate has to get through with neither a link nor a scene.
  window->Validate();
  // Deleting a linked object with no scene to remove it from leaves the scene alone.
  fWall->RemoveObjectReference(fDoor);
  // With the document back, the old instance is still found: the deletion had no scene to take it
  // out of and so left it there.
  fEnvironment->Shell3D().SetSceneDocument(fDocument);
  EXPECT_NE(GetScene().Find(Ids(linked)), nullptr);
}

TEST_F(SceneLinkTest, ABuildingThatNoInstanceShowsLinksNothing) {
  fHouseInstance->RemoveFromParent();
  // Counted after the house instance is removed, so an equal count later shows that the failed
  // link left neither a group nor an instance behind.
  const std::size_t before = GetScene().GetElements().size();
  EXPECT_EQ(fDoor->SetSceneObject(fLeaf), nullptr);
  EXPECT_EQ(Ids(fDoor->GetChildPath()), std::vector<uint32>{0});
  EXPECT_EQ(GetScene().GetElements().size(), before);
  EXPECT_EQ(fLeaf->GetInstanceCount(), 0u);
}

// The first case stops the link at the group, the second at the instance. After either one the
// door, the building's group path and the leaf's instance count must look as if no link had been
// tried.
TEST_F(SceneLinkTest, ComponentsTheHostCannotMakeAreReportedAndChangeNothing) {
  struct Case {
    const char* what;
    MCGUID refused;
  };
  const Case cases[] = {{"the group", CLSID_StandardGroup}, {"the instance", CLSID_StandardSceneInstance}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fEnvironment->Components().Refuse(c.refused);
    try {
      fDoor->SetSceneObject(fLeaf);
      // Reached only if nothing was thrown. It records a failure without leaving the loop, so the
      // refusal is still lifted below.
      ADD_FAILURE() << "no exception";
    } catch (const TMCException& e) {
      EXPECT_EQ(e.GetCode(), MC_E_CANNOTCREATE);
    }
    EXPECT_EQ(Ids(fDoor->GetChildPath()), std::vector<uint32>{0});
    // A group that could not be made is tried again next time.
    EXPECT_EQ(Ids(fBuilding->GetPrivateGroupPath()), std::vector<uint32>{0});
    EXPECT_EQ(fLeaf->GetInstanceCount(), 0u);
    // Lifts the refusal, so that the next case is refused its own class only and the link after
    // the loop can succeed.
    fEnvironment->Components().AcceptAll();
  }
  EXPECT_NE(fDoor->SetSceneObject(fLeaf), nullptr);
}

TEST_F(SceneLinkTest, TheNewInstanceTakesTheSettingOfTheObjectsFirstInstance) {
  // Added before the link, which makes it the leaf's first instance and the source of the setting
  // 7. The object named Alone has no earlier instance, so its link starts with 0.
  TMCCountedPtr<SceneInstance> shown = GetScene().AddInstance(fLeaf, SceneInstance::EKind::kScene);
  shown->SetInstanceSetting(7);
  fDoor->SetSceneObject(fLeaf);
  EXPECT_EQ(dynamic_cast<SceneInstance*>(Linked(fDoor))->GetSetting(), 7);

  TMCCountedPtr<SceneObject> alone = MakeObject("Alone", TVector3(1, 1, 1));
  WallSubObject* window = Insert(kFirstWindowType, TVector2(1.5f, 1.4f));
  window->SetSceneObject(alone);
  EXPECT_EQ(dynamic_cast<SceneInstance*>(Linked(window))->GetSetting(), 0);
}

// Another object names the door's instance; the instance stays in the scene while one
// of them still does.
TEST_F(SceneLinkTest, TheLinkedInstanceLeavesTheSceneOnlyWithTheLastObjectNamingIt) {
  const EShare cases[] = {EShare::kObjectCopy, EShare::kWallCopy, EShare::kSplit, EShare::kRedundantWall};
  for (const EShare share : cases) {
    SCOPED_TRACE(static_cast<int>(share));
    StraightWall(6);
    fDoor = Insert(EObjectType(8), TVector2(4.5f, 1.15f));
    fDoor->SetSceneObject(fLeaf);
    // Taken before Share, because the link may afterwards be carried by another object than fDoor.
    const std::vector<uint32> path = Ids(fDoor->GetChildPath());
    WallSubObject* door = Share(share);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(GetScene().Find(path), nullptr);
    EXPECT_EQ(Ids(door->GetChildPath()), path);
    EXPECT_EQ(door->GetChildNoAddRef(nullptr),
              static_cast<I3DShInstance*>(dynamic_cast<SceneInstance*>(GetScene().Find(path))));

    // Every other object naming the instance goes first, then this door.
    std::vector<Wall*> walls(GetPlan().GetWalls().begin(), GetPlan().GetWalls().end());
    // The walls were copied into a vector first, so deleting them at the end of the case does not
    // disturb the list being walked.
    for (Wall* wall : walls) {
      // A copy of the wall's list, since the loop removes objects from the original. Its counted
      // pointers also keep the objects alive until the loop is done.
      const TMCCountedPtrArray<WallSubObject> objects = wall->GetObjects();
      for (WallSubObject* object : objects)
        if (object != door) wall->RemoveObjectReference(object);
    }
    // One object still names the instance here, so it must still be in the scene; removing that
    // last one below takes it out.
    EXPECT_NE(GetScene().Find(path), nullptr);
    door->GetWall()->RemoveObjectReference(door);
    EXPECT_EQ(GetScene().Find(path), nullptr);
    EXPECT_EQ(fLeaf->GetInstanceCount(), 0u);
    for (Wall* wall : walls) wall->DeleteWall();
  }
}

TEST_F(SceneLinkTest, ACopyWithNewChildrenShowsTheSameObjectThroughItsOwnInstance) {
  fDoor->SetSceneObject(fLeaf);
  TMCCountedPtr<WallSubObject> copy;
  // With kCloneNewChildren the copy is linked anew to the same leaf, so the leaf then has two
  // instances and the two paths differ.
  fDoor->Clone(&copy, fWall, kCloneNewChildren);
  ASSERT_NE(Linked(copy), nullptr);
  EXPECT_NE(Ids(copy->GetChildPath()), Ids(fDoor->GetChildPath()));
  EXPECT_EQ(dynamic_cast<SceneInstance*>(Linked(copy))->GetShownObject(), static_cast<I3DShObject*>(fLeaf.get()));
  EXPECT_EQ(fLeaf->GetInstanceCount(), 2u);
}

TEST_F(SceneLinkTest, AnEmptyChildPathNamesNoInstance) {
  fDoor->SetSceneObject(fLeaf);
  TTreeIdPath empty;
  // Setting the path changes only what the door stores. The leaf's instance stays in the scene,
  // which is why the count at the end is 1.
  fDoor->SetChildPath(empty);
  EXPECT_FALSE(fDoor->HasChildLink());
  EXPECT_EQ(fDoor->GetChildNoAddRef(nullptr), nullptr);
  TMCCountedPtr<WallSubObject> copy;
  fDoor->Clone(&copy, fWall, kCloneNewChildren);
  // The clone takes over the empty path as it is and makes no instance, even though new children
  // were asked for.
  EXPECT_TRUE(copy->GetChildPath().IsEmpty());
  EXPECT_EQ(fLeaf->GetInstanceCount(), 1u);
}

// A scene whose instances cannot be had as tree elements: unlinking throws.
class BrokenInstance final : public I3DShInstance, public I3DShTreeElement {
 public:
  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    // As the tree element the scene found it answers the instance; as the instance it
    // answers nothing more.
    if (riid == IID_I3DShInstance) {
      // The class has two interface bases, so the cast picks the one the caller asked for before
      // the pointer goes into an untyped slot.
      FillCountedSlot(ppvObj, static_cast<I3DShInstance*>(this));
      return MC_S_OK;
    }
    FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
    return MC_E_NOINTERFACE;
  }
  // The counts are fixed numbers and nothing is deleted at zero, because the object is a member of
  // BrokenScene and lives exactly as long as it does.
  uint32 AddRef() override { return 2; }
  uint32 Release() override { return 1; }
  MCResult GetObject(I3DShObject**) override { return MC_E_NOTIMPL; }
  MCResult SetObject(I3DShObject*) override { return MC_E_NOTIMPL; }
  MCResult GetInstanceSetting(int32&) override { return MC_E_NOTIMPL; }
  MCResult SetInstanceSetting(int32) override { return MC_E_NOTIMPL; }
  uint32 GetMasterShaderCount() override { return 0; }
  MCResult GetMasterShader(uint32, I3DShShader**) override { return MC_E_NOTIMPL; }
  MCResult GetName(TMCString&) override { return MC_E_NOTIMPL; }
  MCResult SetName(const TMCString&) override { return MC_E_NOTIMPL; }
  MCResult InsertChild(I3DShTreeElement*) override { return MC_E_NOTIMPL; }
  MCResult RemoveFromParent() override { return MC_E_NOTIMPL; }
  MCResult GetTreeIdPath(uint32*, uint32, uint32& count) override {
    count = 0;
    return MC_E_NOTIMPL;
  }
  MCResult SetTreeTransform(const TTreeTransform&) override { return MC_E_NOTIMPL; }
};

class BrokenScene final : public I3DShScene, public I3DShSceneDocument {
 public:
  MCResult QueryInterface(const MCGUID&, void** ppvObj) override {
    FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
    return MC_E_NOINTERFACE;
  }
  uint32 AddRef() override { return 2; }
  uint32 Release() override { return 1; }
  // One object serves as both document and scene, so the cast has to select the I3DShScene base
  // for the caller's slot.
  MCResult GetScene(I3DShScene** scene) override {
    FillCountedSlot(reinterpret_cast<void**>(scene), static_cast<I3DShScene*>(this));
    return MC_S_OK;
  }
  // Finds the same instance for any path, even an empty one, and counts the call. A null answer
  // from a door therefore means that the scene was not asked.
  MCResult GetTreeElementByPath(const TTreeIdPath&, I3DShTreeElement** element) override {
    ++fLookups;
    FillCountedSlot(reinterpret_cast<void**>(element), static_cast<I3DShTreeElement*>(&fInstance));
    return MC_S_OK;
  }
  MCResult GetMasterObjectByName(const TMCString&, I3DShObject** object) override {
    FillCountedSlot<IMCUnknown>(reinterpret_cast<void**>(object), nullptr);
    return MC_S_FALSE;
  }
  uint32 GetMasterObjectCount() override { return 0; }
  MCResult GetMasterObjectByIndex(uint32, I3DShObject** object) override {
    FillCountedSlot<IMCUnknown>(reinterpret_cast<void**>(object), nullptr);
    return MC_S_FALSE;
  }

  BrokenInstance fInstance;
  int fLookups = 0;
};

// The link is made in the working scene and the broken one is put in place afterwards. Unlinking
// directly throws, but removing the door from its wall has to keep the same failure inside and
// still drop the door.
TEST_F(SceneLinkTest, AnObjectWhoseUnlinkingFailsIsStillDestroyedWithoutAnExceptionEscaping) {
  fDoor->SetSceneObject(fLeaf);
  BrokenScene broken;
  fEnvironment->Shell3D().SetSceneDocument(&broken);
  EXPECT_THROW(fDoor->SetSceneObject(nullptr), TMCException);
  EXPECT_NO_THROW(fWall->RemoveObjectReference(fDoor));
  EXPECT_TRUE(fWall->GetObjects().IsEmpty());
  // The real document must return before the local broken scene goes out of scope, or the shell
  // would be left with a pointer to a dead object.
  fEnvironment->Shell3D().SetSceneDocument(fDocument);
}

TEST_F(SceneLinkTest, AnEmptyChildPathIsNeverLookedUp) {
  BrokenScene broken;
  fEnvironment->Shell3D().SetSceneDocument(&broken);
  TTreeIdPath empty;
  fDoor->SetChildPath(empty);
  EXPECT_EQ(fDoor->GetChildNoAddRef(nullptr), nullptr);
  fDoor->Validate();
  // The broken scene would have found something for any path, so a count of zero shows that both
  // calls stopped at the empty path.
  EXPECT_EQ(broken.fLookups, 0);
  fEnvironment->Shell3D().SetSceneDocument(fDocument);
}

}  // namespace
