/*
 * Checks how a scene object is attached to the selected doors and windows of a building, directly
 * and through the text verb "attach". Attaching reports the names of the objects linked before and
 * gives each selected sub-object an instance of the new one, which Linked finds through the child
 * path.
 */
#include <gtest/gtest.h>

#include "building/SceneLinkFixture.h"
#include "building/primitive/PEditVerbs.h"

namespace {

using SceneAttachTest = SceneLinkFixture;

// The door holds the lamp beforehand and the window holds nothing. The list still gets one entry
// for each, door first, so names can be matched to objects by position.
TEST_F(SceneAttachTest, AttachingKeepsTheOldNamesInVisitingOrderAndLinksEverySelectedObject) {
  StraightWall(8);
  WallSubObject* first = Insert(kFirstDoorType, TVector2(2, 1));
  WallSubObject* second = Insert(kFirstWindowType, TVector2(6, 1.5f));
  TMCCountedPtr<SceneObject> lamp = MakeObject("Lamp", TVector3(1, 1, 1));
  TMCCountedPtr<SceneObject> plant = MakeObject("Plant", TVector3(1, 1, 1));
  ASSERT_NE(first->SetSceneObject(lamp), nullptr);
  fBuilding->SetSelection(0);
  first->SetSelection(true);
  second->SetSelection(true);
  TMCClassArray<TMCDynamicString> old;
  fBuilding->AttachObjectToSelection(plant, kAllLevels, old);
  ASSERT_EQ(old.GetElemCount(), 2u);
  EXPECT_EQ(old[0], "Lamp");
  EXPECT_EQ(old[1], "");
  for (SubObject* object : {static_cast<SubObject*>(first), static_cast<SubObject*>(second)}) {
    SceneInstance* instance = dynamic_cast<SceneInstance*>(Linked(object));
    // The link must lead to an instance that shows the plant, not to the master object.
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetShownObject(), static_cast<I3DShObject*>(plant.get()));
  }
}

TEST_F(SceneAttachTest, AttachingWithNothingSelectedLeavesNoOldNames) {
  StraightWall(8);
  Insert(kFirstDoorType, TVector2(2, 1));
  fBuilding->SetSelection(0);
  TMCCountedPtr<SceneObject> plant = MakeObject("Plant", TVector3(1, 1, 1));
  TMCClassArray<TMCDynamicString> old;
  // A leftover entry proves that the call empties the list even when it attaches nothing.
  old.AddElem(TMCDynamicString("stale"));
  fBuilding->AttachObjectToSelection(plant, kAllLevels, old);
  EXPECT_EQ(old.GetElemCount(), 0u);
}

TEST_F(SceneAttachTest, AttachVerbNamesTheObjectOfTheScene) {
  StraightWall(8);
  WallSubObject* door = Insert(kFirstDoorType, TVector2(2, 1));
  // The returned pointer is not needed, since the verb looks the object up in the scene by its
  // name.
  MakeObject("Plant", TVector3(1, 1, 1));
  fBuilding->SetSelection(0);
  door->SetSelection(true);
  EditSession session;
  TMCDynamicString output;
  EXPECT_EQ(RunEditVerb(*fBuilding, session, "attach Plant", output), kEditVerbDone);
  EXPECT_EQ(std::string(output.StrGet()), "old objects: \"\"\n");
  EXPECT_NE(Linked(door), nullptr);
  output.Clear();
  // No object named Tree was added to the scene, so the verb is refused.
  EXPECT_EQ(RunEditVerb(*fBuilding, session, "attach Tree", output), kEditVerbRefused);
}

}  // namespace
