// Scene objects linked to stairways: where the linked instance is placed, and which copy
// of a room may take it out of the scene.

#include <vector>

#include "building/SceneLinkFixture.h"
#include "building/elements/PRoomSubObject.h"
#include "host/interfaces/I3DShInstance.h"

namespace {

class RoomObjectLinkTest : public SceneLinkFixture {
 protected:
  // The base class is set up first, since it provides the level, building and scene used here. The
  // corners run counter-clockwise, so the room on the left of the path is the 6 by 6 inside, with
  // the stairway at its middle.
  void SetUp() override {
    SceneLinkFixture::SetUp();
    std::vector<VPoint*> corners = {Point(0, 0), Point(6, 0), Point(6, 6), Point(0, 6)};
    TMCCountedPtrArray<VPoint> path;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      Join(corners[i], corners[(i + 1) % corners.size()]);
      path.AddElem(corners[i]);
    }
    fRoom = fLevel->MakeRoom(path, 1);
    fStairway = static_cast<RoomSubObject*>(fBuilding->MakeRoomSubObject(fRoom, kFirstStairwayType));
    fStairway->SetPolylineCenter(TVector2(3, 3), false);
    fSteps = MakeObject("Steps", TVector3(1, 2, 4));
  }

  Room* fRoom = nullptr;
  RoomSubObject* fStairway = nullptr;
  TMCCountedPtr<SceneObject> fSteps;
};

TEST_F(RoomObjectLinkTest, AFilledStairwayStretchesItsObjectOverTheHoleAndTheClearHeight) {
  fStairway->SetSceneObject(fSteps);
  fStairway->Validate();
  SceneInstance* instance = dynamic_cast<SceneInstance*>(Linked(fStairway));
  ASSERT_NE(instance, nullptr);
  const TTreeTransform& transform = instance->GetTransform();
  const float clear = fStairway->GetThickness();
  // A square hole counts as longer along x: the steps, longer along their y, are turned
  // a quarter so that their x spans the hole's y.
  EXPECT_FLOAT_EQ(transform.fRotation.z, 1.5707964f);
  // The hole is 2 by 2 and the steps are 1 by 2 by 4. After the quarter turn their x of 1 has to
  // fill 2 and is doubled, their y of 2 already fits and keeps scale 1, and their height of 4 is
  // scaled to the clear height.
  EXPECT_FLOAT_EQ(transform.fScale.x, 2.0f / 1);
  EXPECT_FLOAT_EQ(transform.fScale.y, 2.0f / 2);
  EXPECT_FLOAT_EQ(transform.fScale.z, clear / 4);
  EXPECT_FLOAT_EQ(transform.fTranslation.x, 3);
  EXPECT_FLOAT_EQ(transform.fTranslation.y, 3);
  EXPECT_FLOAT_EQ(transform.fTranslation.z, fStairway->GetBoxCenter().z);
}

TEST_F(RoomObjectLinkTest, TheInstanceLeavesTheSceneOnlyWithTheLastCopyNamingIt) {
  fStairway->SetSceneObject(fSteps);
  // Read before anything is deleted, because the stairway goes with its room. The clone keeps the
  // same child path, so both copies name one instance, which must outlive the first deletion.
  const std::vector<uint32> path = Ids(fStairway->GetChildPath());
  TMCCountedPtr<Level> copy;
  fLevel->Clone(&copy, fBuilding, kCloneSameChildren);
  Room* copied = copy->GetPlan().GetRooms()[0];
  ASSERT_EQ(copied->GetObjects().GetElemCount(), 1u);
  EXPECT_EQ(Ids(copied->GetObjects()[0]->GetChildPath()), path);

  fRoom->DeleteRoom();
  EXPECT_NE(GetScene().Find(path), nullptr);
  copied->DeleteRoom();
  EXPECT_EQ(GetScene().Find(path), nullptr);
  EXPECT_EQ(fSteps->GetInstanceCount(), 0u);
  copy->GetPlan().ReleaseLinks();
}

TEST_F(RoomObjectLinkTest, ACopyWithNewChildrenHasItsOwnInstance) {
  fStairway->SetSceneObject(fSteps);
  TMCCountedPtr<RoomSubObject> clone;
  fStairway->Clone(&clone, fRoom, kCloneNewChildren);
  ASSERT_NE(Linked(clone), nullptr);
  EXPECT_NE(Ids(clone->GetChildPath()), Ids(fStairway->GetChildPath()));
  // New children get new ids, so the clone's path differs and a second instance of the steps
  // exists beside the first.
  EXPECT_EQ(fSteps->GetInstanceCount(), 2u);
}

}  // namespace
