// The clipboard payload and the edit and link commands in a modeling room opened in the
// test process: what a copy carries, where a paste puts it, the host clipboard between
// them, and each command's undo through the host's action manager.

#include <string>
#include <vector>

#include "building/ModelerPaneFixture.h"
#include "building/SceneLinkFixture.h"
#include "building/actions/AttachObjectAction.h"
#include "building/actions/BuildingClipping.h"
#include "building/actions/ClipboardData.h"
#include "building/actions/CutAndPasteAction.h"
#include "building/actions/CutCopyAction.h"
#include "building/actions/DuplicateAction.h"
#include "building/actions/PasteAction.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/modeler/MenuCommandFactory.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "host/interfaces/IShAction.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"
#include "runtime/SceneTree.h"
#include "runtime/TokenStream.h"

namespace {

// Adds what these tests share on top of the pane fixture: the building written out as text,
// commands posted under a chosen id, a look at the host clipboard, and selection by hand. A test
// takes the text before a step and compares it after undo or a failure, so a difference in
// whatever the record holds shows up without naming fields.
class ClipboardCommandsTest : public ModelerPaneFixture {
 protected:
  // Writes `building`, or the fixture's own when it is null, into a memory stream. The last line
  // is ended before the text is read, so two records of equal content compare equal as strings.
  std::string Record(BuildingPrim* building = nullptr) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ((building ? building : fBuilding)->WriteContent(stream), MC_S_OK);
    stream->GetIOStream()->EndLine();
    return std::string(stream->GetText());
  }
  // The command of `kind` made through the factory and posted under `id`.
  TMCCountedPtr<IShAction> Post(MenuCommand kind, int32 id, const MenuCommandArgs& args = MenuCommandArgs()) {
    // The caller's arguments are const and some tests post them several times, so the id goes into
    // a copy. The factory needs the id too, not just the host: cut and copy share
    // MenuCommand::CopyCut and differ here in nothing but kCutCommand or kCopyCommand.
    MenuCommandArgs withId = args;
    withId.command = id;
    TMCCountedPtr<IShAction> action = MakeMenuCommand(kind, fModeler.get(), withId);
    EXPECT_NE(action.get(), nullptr);
    // EXPECT_NE records a null command but lets the test run on, so the null must be kept away
    // from the host here.
    if (action) fEnvironment->Actions().PostAction(action, id, fModeler->GetResponder());
    return action;
  }
  // The length of the host's undo list. A command that did its work but cannot be undone leaves it
  // unchanged, which is how the tests tell the two apart.
  std::size_t Kept() const { return fEnvironment->Actions().GetUndoList().size(); }
  HostedPrimitive fHost;
  // Gives null when there is no building clipping, and also when a clipping of that type has no
  // payload. The local reference ends on return, so the result is good only while the clipboard
  // still holds the clipping.
  const ClipboardData* OnClipboard() {
    TMCCountedPtr<IMFClipping> clipping;
    fEnvironment->Clipboard().GetClipping(&clipping, kBuildingClipType);
    return clipping ? static_cast<const ClipboardData*>(clipping->GetData()) : nullptr;
  }
  uint32 Walls(uint32 level = 0) { return fBuilding->GetLevel(level)->GetPlan().GetWalls().GetElemCount(); }
  uint32 Rooms(uint32 level = 0) { return fBuilding->GetLevel(level)->GetPlan().GetRooms().GetElemCount(); }
  Wall* WallAt(uint32 index, uint32 level = 0) { return fBuilding->GetLevel(level)->GetPlan().GetWalls()[index]; }
  // Leaves `element` as the one directly selected element. The marks are set without a command, so
  // the extended selection is rebuilt by hand and the status flag is dropped last; otherwise a
  // status worked out for the previous selection could still count as current.
  void SelectOnly(CommonBase* element) {
    fBuilding->SetSelection(0);
    element->SetSelection(1);
    fBuilding->BuildExtendedSelection();
    Data().fStatusValid = 0;
  }
  // The building as the host aggregates it, so that its links find its instance; the
  // host's references do not count, so the commands go before it lets go.
  void Aggregate() {
    // The owner is filled in before the building is given fHost, so the host is complete by the
    // time the building can ask it anything.
    fHost.fOwner = fObject;
    fBuilding->SetControllingUnknown(&fHost);
  }
  void TearDown() override {
    fEnvironment->Actions().Clear();
    // Runs after tests that never aggregated as well. It has to come before the fixture ends,
    // because fHost belongs to this class and is destroyed ahead of the base class's members,
    // which would leave the building with a dangling outer object.
    fBuilding->SetControllingUnknown(nullptr);
    ModelerPaneFixture::TearDown();
  }
  // Two rooms side by side.
  void TwoRooms() {
    // The square room's first wall runs from (0, 0) to (6, 0), and the second outline begins at x
    // = 6, so the two rooms meet along that line.
    SquareRoom();
    RoomInside({{6, 0}, {12, 0}, {12, 6}, {6, 6}});
  }
};

// ---- what a copy carries ----

TEST_F(ClipboardCommandsTest, ACopyCarriesTheSelectionsKindOfElements) {
  Room* room = SquareRoom();
  Wall* wall = WallAt(0);
  WallSubObject* window = WallObject(wall, 3);
  RoomSubObject* stairs = RoomObject(room, TVector2(3, 3));
  Roof* roof = RectangleRoof(kHipRoof);
  ProfilePoint* eave = AddProfilePoint(roof, kEaveOutsideProfile, 0.2f, 0.1f);
  // The upper level stays empty. It is there so that a copy of levels counts 2, which shows that
  // levels with nothing selected keep their slot.
  AddLevelAbove();
  struct Case {
    const char* what;
    std::vector<CommonBase*> selected;
    bool copied;
    uint32 levels, wallObjects, roomObjects, profilePoints;
  };
  // The rows spell out a precedence. A selected wall or roof makes the payload carry levels and
  // leaves the loose lists empty; without one, selected objects are taken; profile points go in
  // only when no object is selected. So the window with the eave point gives 1 wall object and 0
  // points, while the eave point alone gives 1 point.
  const std::vector<Case> cases = {
      {"nothing", {}, false, 0, 0, 0, 0},
      {"a roof: every level, the empty ones too", {roof}, true, 2, 0, 0, 0},
      {"objects and their wall", {wall, window}, true, 2, 0, 0, 0},
      {"objects without a wall", {window, stairs}, true, 0, 1, 1, 0},
      {"objects and profile points", {window, eave}, true, 0, 1, 0, 0},
      {"profile points", {eave}, true, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SelectOnly takes a single element, but a row may select two or none, so the marks are set
    // here one by one and the status flag is dropped again for each row.
    fBuilding->SetSelection(0);
    for (CommonBase* element : c.selected) element->SetSelection(1);
    Data().fStatusValid = 0;
    ClipboardData data;
    EXPECT_EQ(Copy(data, fBuilding), c.copied);
    EXPECT_EQ(data.fLevels.GetElemCount(), c.levels);
    EXPECT_EQ(data.fWallObjects.GetElemCount(), c.wallObjects);
    EXPECT_EQ(data.fRoomObjects.GetElemCount(), c.roomObjects);
    EXPECT_EQ(data.fProfilePoints[kEaveOutsideProfile].GetElemCount(), c.profilePoints);
  }
}

TEST_F(ClipboardCommandsTest, ACopiedRoofGoesBackOntoItsOwnLevel) {
  SquareRoom();
  Roof* roof = RectangleRoof(kHipRoof);
  Level* upper = AddLevelAbove();
  // Level 1 gets a room of its own, so its empty slot in the payload shows that unselected content
  // was left out, not that there was nothing to copy.
  SquareRoom(upper);
  SelectOnly(roof);
  ClipboardData data;
  ASSERT_TRUE(Copy(data, fBuilding));
  ASSERT_EQ(data.fLevels.GetElemCount(), 2u);
  EXPECT_EQ(data.fLevels[0]->GetPlan().GetRoofs().GetElemCount(), 1u);
  EXPECT_TRUE(data.fLevels[1]->GetPlan().GetPoints().IsEmpty());
  // Slots are matched to levels by index: slot 0 holds the roof and adds it to level 0, slot 1
  // holds nothing and level 1 gains no roof. The copy is appended, so it is found at index 1, and
  // the selection moves to it from the original.
  EXPECT_EQ(Paste(data, fBuilding), 1);
  EXPECT_EQ(fLevel->GetPlan().GetRoofs().GetElemCount(), 2u);
  EXPECT_TRUE(upper->GetPlan().GetRoofs().IsEmpty());
  EXPECT_TRUE(fLevel->GetPlan().GetRoofs()[1]->HasFlag(kSelectedFlag));
  EXPECT_FALSE(roof->HasFlag(kSelectedFlag));
}

TEST_F(ClipboardCommandsTest, ACopyLetsGoOfEverythingItHeldWhenTheLastPayloadGoes) {
  Room* room = SquareRoom();
  WallObject(WallAt(0), 3);
  SelectOnly(room);
  // Counted after the room, the window and the selection are in place, so the difference at the
  // end comes from the payloads alone.
  const int64_t before = LiveAllocations();
  {
    ClipboardData data;
    ASSERT_TRUE(Copy(data, fBuilding));
    // Copying a payload makes a second holder of the same levels. The inner block destroys
    // `shared` first and `data` after it, and the allocation count may return to its start only
    // once both are gone.
    const ClipboardData shared = data;
    EXPECT_EQ(shared.fLevels[0]->GetPlan().GetWalls().GetElemCount(), 4u);
  }
  EXPECT_EQ(LiveAllocations(), before);
}

TEST_F(ClipboardCommandsTest, AClippingReadBackHasLevelOffsetZero) {
  SquareRoom();
  SelectOnly(WallAt(0));
  // Starts with an offset of 3, so that the 0 read back from the clipboard cannot be a value that
  // merely stayed as it was.
  ClipboardData data(3);
  ASSERT_TRUE(Copy(data, fBuilding));
  TMCCountedPtr<BuildingClipping> clipping;
  ASSERT_EQ(BuildingClipping::Create(&clipping, data), MC_S_OK);
  fEnvironment->Clipboard().PutClipping(clipping.get());
  const ClipboardData* back = OnClipboard();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->fLevelOffset, 0);
  EXPECT_EQ(back->fLevels.GetElemCount(), 1u);
  // The same Level object, not an equal one: the clipping shares the payload's levels, so a change
  // made to a level in `data` would show on the clipboard too.
  EXPECT_EQ(back->fLevels[0], data.fLevels[0]);
  // The clipping's other answers.
  EXPECT_EQ(clipping->GetSize(), 0u);
  EXPECT_EQ(clipping->GetFlattenedType(), MakeFourCC("****"));
  EXPECT_EQ(clipping->Flatten(), MC_S_OK);
  TMCCountedPtr<IMFClipping> asClipping;
  EXPECT_EQ(clipping->QueryInterface(IID_IMFClipping, asClipping.AsSlot()), MC_S_OK);
}

TEST_F(ClipboardCommandsTest, ProfilePointsPasteNextToTheSelectedPointInTheMatchingList) {
  Roof* roof = RectangleRoof(kHipRoof);
  // One point goes into the inside-eave list and three into the inside-ridge list. The unequal
  // lengths matter below, where an index taken from the longer list meets the shorter one.
  ProfilePoint* eave = AddProfilePoint(roof, kEaveInsideProfile, 0.1f, 0.1f);
  AddProfilePoint(roof, kRidgeInsideProfile, 0.1f, 0.2f);
  AddProfilePoint(roof, kRidgeInsideProfile, 0.2f, 0.3f);
  ProfilePoint* ridge = AddProfilePoint(roof, kRidgeInsideProfile, 0.3f, 0.4f);
  SelectOnly(eave);
  ClipboardData data;
  ASSERT_TRUE(Copy(data, fBuilding));
  int32 index = -1;
  uint8 inside = 0;
  uint8 onRidge = 0;
  SelectOnly(ridge);
  EXPECT_EQ(GetFirstSelectedRoofPoint(fBuilding, index, inside, onRidge), roof);
  // The selected point was the third one added to its list, hence index 2; the two flags say that
  // the list is the inside one and lies on the ridge.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(onRidge, 1);
  // No ridge copies: the inside-eave copy goes into the inside-eave list, at most at its end.
  Paste(data, fBuilding);
  const TMCCountedPtrArray<ProfilePoint>& eaves = roof->GetProfile().GetList(kEaveInsideProfile);
  // The selected index is 2, but the inside-eave list holds one point, so the copy is put at that
  // list's end, index 1, and not past it. The ridge list keeps its three points.
  ASSERT_EQ(eaves.GetElemCount(), 2u);
  EXPECT_EQ(eaves[0], eave);
  EXPECT_TRUE(Near(eaves[1]->GetPosition(), TVector2(0.1f, 0.1f)));
  EXPECT_TRUE(eaves[1]->HasFlag(kSelectedFlag));
  EXPECT_FALSE(ridge->HasFlag(kSelectedFlag));
  EXPECT_EQ(roof->GetProfile().GetList(kRidgeInsideProfile).GetElemCount(), 3u);
}

TEST_F(ClipboardCommandsTest, CopiesOutliveTheirBuildingAndPasteIntoTheTargetsRecord) {
  TMCCountedPtr<BuildingPrim> source;
  // The smart pointer takes over the reference that `new` made, so that clearing `source` further
  // down really lets the building go.
  source.Adopt(new BuildingPrim());
  Level* level = source->GetLevel(0);
  VPoint* a = level->MakePoint(TVector2(0, 0));
  VPoint* b = level->MakePoint(TVector2(6, 0));
  Wall* wall = level->MakeWall(a, b, kPlainWall, 0);
  SubObject* window = source->MakeWallSubObject(wall, kFirstWindowType);
  window->SetPolylineCenter(TVector2(3, 1.5f), false);
  ClipboardData levels;
  ClipboardData objects;
  // SelectOnly works on the fixture's building, so the same steps are done by hand for `source`.
  // The wall is copied first and the window second, since a selected wall would turn the second
  // copy into levels as well.
  source->SetSelection(0);
  wall->SetSelection(1);
  source->GetData().fStatusValid = 0;
  ASSERT_TRUE(Copy(levels, source));
  source->SetSelection(0);
  window->SetSelection(1);
  source->GetData().fStatusValid = 0;
  ASSERT_TRUE(Copy(objects, source));
  // Copied points, levels and objects must have no link back to the source's data. Such a pointer
  // would dangle as soon as the source building is gone.
  for (VPoint* point : levels.fLevels[0]->GetPlan().GetPoints()) EXPECT_EQ(point->GetData(), nullptr);
  EXPECT_EQ(levels.fLevels[0]->GetData(), nullptr);
  ASSERT_EQ(objects.fWallObjects.GetElemCount(), 1u);
  EXPECT_EQ(objects.fWallObjects[0]->GetBuilding(), nullptr);
  EXPECT_EQ(objects.fWallObjects[0]->GetOutline()[0]->GetData(), nullptr);
  // The source goes before either paste, so a copy that still leaned on it could not get through
  // the rest of the test.
  source = nullptr;

  Paste(levels, fBuilding);
  ASSERT_EQ(Walls(), 1u);
  Wall* pasted = WallAt(0);
  EXPECT_EQ(pasted->GetData(), &Data());
  EXPECT_EQ(pasted->GetStartPoint()->GetData(), &Data());
  // The window travelled inside the wall's copy though only the wall was selected, so the pasted
  // wall already has one object; the separate object copy then becomes the second, at index 1.
  ASSERT_EQ(pasted->GetObjects().GetElemCount(), 1u);
  EXPECT_EQ(pasted->GetObjects()[0]->GetBuilding(), fBuilding);
  EXPECT_EQ(pasted->GetObjects()[0]->GetOutline()[0]->GetData(), &Data());
  // Loose wall objects go into a selected wall, so the pasted wall is selected explicitly before
  // the second paste.
  SelectOnly(pasted);
  Paste(objects, fBuilding);
  ASSERT_EQ(pasted->GetObjects().GetElemCount(), 2u);
  EXPECT_EQ(pasted->GetObjects()[1]->GetOutline()[0]->GetData(), &Data());
  EXPECT_EQ(pasted->GetObjects()[1]->GetBuilding(), fBuilding);
}

// ---- the commands ----

TEST_F(ClipboardCommandsTest, CopyThenUndoLeavesTheBuildingAndTheClipboardFilled) {
  SquareRoom();
  OpenModeler();
  SelectOnly(WallAt(0));
  const std::string before = Record();
  Post(MenuCommand::CopyCut, kCopyCommand);
  // A copy is kept as an undo step even though it leaves the building alone. Undoing it must not
  // change the building, nor take the clipping back off the clipboard.
  ASSERT_EQ(Kept(), 1u);
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(Record(), before);
  EXPECT_NE(OnClipboard(), nullptr);
}

TEST_F(ClipboardCommandsTest, ACutWallObjectPastesReFittedIntoAnotherSelectedWall) {
  SquareRoom();
  OpenModeler();
  WallSubObject* window = WallObject(WallAt(0), 3);
  SelectOnly(window);
  Post(MenuCommand::CopyCut, kCutCommand);
  EXPECT_TRUE(WallAt(0)->GetObjects().IsEmpty());
  SelectOnly(WallAt(2));
  // Taken after wall 2 is selected, because this is the state that undoing the paste must return
  // to. The cut is a step of its own and stays done.
  const std::string cut = Record();
  Post(MenuCommand::Paste, 1105);
  ASSERT_EQ(WallAt(2)->GetObjects().GetElemCount(), 1u);
  EXPECT_TRUE(WallAt(2)->GetObjects()[0]->HasFlag(kSelectedFlag));
  EXPECT_FALSE(WallAt(2)->HasFlag(kSelectedFlag));
  EXPECT_EQ(Kept(), 2u);
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(Record(), cut);
}

TEST_F(ClipboardCommandsTest, WallObjectsWithNoSelectedWallPasteNothingAndAnEmptyClipboardPastesNothing) {
  SquareRoom();
  OpenModeler();
  // The first paste runs before anything has been copied. The second has a window on the clipboard
  // but no wall selected to receive it; its record is taken anew, since adding the window and
  // clearing the selection came in between.
  const std::string before = Record();
  Post(MenuCommand::Paste, 1105);
  EXPECT_EQ(Record(), before);
  SelectOnly(WallObject(WallAt(0), 3));
  Post(MenuCommand::CopyCut, kCopyCommand);
  fBuilding->SetSelection(0);
  const std::string unselected = Record();
  Post(MenuCommand::Paste, 1105);
  EXPECT_EQ(Record(), unselected);
}

TEST_F(ClipboardCommandsTest, DuplicateMirroredInAPlaneOfIndexOneMirrorsTheCopiesInXAboutTheirCentre) {
  SquareRoom();
  OpenModeler();
  fModeler->GetWorkingBox()->SetCurrentPlane(1);
  // One wall from (0, 0) to (6, 0), its copy mirrored about x = 3.
  SelectOnly(WallAt(0));
  // The direction of the wall is checked first: had it started at (6, 0), a plain copy would look
  // like a mirrored one.
  const VPoint* start = WallAt(0)->GetStartPoint();
  ASSERT_TRUE(Near(start->GetPosition(), TVector2(0, 0)));
  const uint32 walls = Walls();
  Post(MenuCommand::Duplicate, 8011);
  ASSERT_EQ(Walls(), walls + 1);
  // New walls are appended, so the count from before the command is the index of the copy.
  Wall* copy = WallAt(walls);
  EXPECT_TRUE(copy->HasFlag(kSelectedFlag));
  // The wall spans x = 0 to 6, so its centre is 3 and x becomes 6 - x: the start goes from 0 to 6
  // and the end from 6 to 0, while y stays 0.
  EXPECT_TRUE(Near(copy->GetStartPoint()->GetPosition(), TVector2(6, 0)));
  EXPECT_TRUE(Near(copy->GetEndPoint()->GetPosition(), TVector2(0, 0)));
  EXPECT_EQ(MirrorAxisForPlane(0), static_cast<int32>(MakeFourCC("ZAXI")));
  EXPECT_EQ(MirrorAxisForPlane(2), static_cast<int32>(MakeFourCC("YAXI")));
  // An index with no plane behind it gives 0, not one of the axis codes.
  EXPECT_EQ(MirrorAxisForPlane(5), 0);
}

TEST_F(ClipboardCommandsTest, CutAndPasteMovesTheSelectedRoomOntoTheLevelAbove) {
  TwoRooms();
  OpenModeler();
  SelectOnly(fLevel->GetPlan().GetRooms()[1]);
  const std::string before = Record();
  Post(MenuCommand::CutAndPaste, 2137);
  // The building began with a single level, so the command had to make the one above. The room
  // takes all four of its sides along, the one towards its neighbour included, and the neighbour
  // stays a room.
  ASSERT_EQ(fBuilding->GetLevelCount(), 2u);
  EXPECT_EQ(Rooms(0), 1u);
  EXPECT_EQ(Rooms(1), 1u);
  EXPECT_EQ(Walls(1), 4u);
  EXPECT_TRUE(fBuilding->GetLevel(1)->GetPlan().GetRooms()[0]->HasFlag(kSelectedFlag));
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(Record(), before);
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_EQ(Rooms(1), 1u);
}

TEST_F(ClipboardCommandsTest, CommandsThatCopyNothingKeepNoUndoStep) {
  Room* room = SquareRoom();
  OpenModeler();
  RoomSubObject* stairs = RoomObject(room, TVector2(3, 3));
  const struct {
    MenuCommand kind;
    int32 id;
    bool objectSelected;
  } cases[] = {
      {MenuCommand::CopyCut, kCutCommand, false},
      {MenuCommand::CopyCut, kCopyCommand, false},
      {MenuCommand::Duplicate, 1130, false},
      {MenuCommand::CutAndPaste, 2137, false},
      // Objects alone have no level to go to: nothing is deleted.
      {MenuCommand::CutAndPaste, 2137, true},
  };
  // No row may add an undo step, so the expected count stays 0 through the whole loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    fBuilding->SetSelection(0);
    if (c.objectSelected) stairs->SetSelection(1);
    Data().fStatusValid = 0;
    const std::string before = Record();
    TMCCountedPtr<IShAction> action = Post(c.kind, c.id);
    EXPECT_EQ(Kept(), 0u);
    EXPECT_EQ(action->CanUndo(), 0);
    EXPECT_EQ(Record(), before);
  }
  // The object row is a cut as well as a paste, so this checks that the cut half did not run when
  // there was nothing to paste on a level.
  EXPECT_EQ(room->GetObjects().GetElemCount(), 1u);
}

TEST_F(ClipboardCommandsTest, ACutWhoseClippingCannotGoToTheHostDeletesNothingAndIsAnswered) {
  SquareRoom();
  OpenModeler();
  SelectOnly(WallAt(0));
  const std::string before = Record();
  // The global is kept aside and cleared to stand for a host without a clipboard. The check that
  // follows uses EXPECT, not ASSERT, so a failure there cannot leave the test before the global is
  // put back.
  const TMCCountedPtr<IShClipboardUtilities> clipboard = gClipboardUtilities;
  gClipboardUtilities = nullptr;
  TMCCountedPtr<IShAction> cut;
  CutCopyAction::Create(&cut, fModeler.get(), kCutCommand);
  EXPECT_EQ(cut->Do(), MC_E_CANNOTCREATE);
  gClipboardUtilities = clipboard;
  // The clipping has to reach the host before the cut deletes anything; if the order were
  // reversed, the wall would be gone with no copy of it anywhere.
  EXPECT_EQ(cut->CanUndo(), 0);
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(Walls(), 4u);
  ExpectLogged(
      [&] {
        gClipboardUtilities = nullptr;
        cut->Do();
      },
      "CutCopyAction::Do");
}

// A "Buil" clipping that some other plug-in made.
class ForeignClipping final : public TBasicUnknown, public IMFClipping {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)
  uint32 GetType() override { return kBuildingClipType; }
  // The type matches but there is no payload, so a paste finds this clipping under the building
  // type and fails only when it wants the data.
  void* GetData() override { return nullptr; }
  uint32 GetSize() override { return 0; }
  uint32 GetFlattenedType() override { return 0; }
  MCResult Flatten() override { return MC_S_OK; }

 protected:
  void* GetInterface(const MCGUID& riid) override {
    // The cast comes before the conversion to void*: with two bases the IMFClipping part can lie
    // at another address than the object, and a caller would otherwise use the wrong one.
    if (riid == IID_IMFClipping) return static_cast<IMFClipping*>(this);
    return TBasicUnknown::GetInterface(riid);
  }
};

TEST_F(ClipboardCommandsTest, APasteThatFailsIsLoggedLeavesTheBuildingAsItWasAndIsNotUndoable) {
  SquareRoom();
  OpenModeler();
  SelectOnly(WallAt(0));
  TMCCountedPtr<ForeignClipping> foreign;
  foreign.Adopt(new ForeignClipping());
  fEnvironment->Clipboard().PutClipping(foreign.get());
  const std::string before = Record();
  // The command is posted and fails inside the host, which therefore keeps no step. It is run once
  // more below because the log is watched only during the call.
  TMCCountedPtr<IShAction> paste = Post(MenuCommand::Paste, 1105);
  EXPECT_EQ(paste->CanUndo(), 0);
  EXPECT_EQ(Kept(), 0u);
  EXPECT_EQ(Record(), before);
  ExpectLogged([&] { paste->Do(); }, "PasteAction::Do");

  // A paste that fails half way (an allocation refused) is taken back whole.
  Post(MenuCommand::CopyCut, kCopyCommand);
  // Refuses the first allocation, then the second, and so on, so that the paste breaks off at a
  // later point in each pass. The loop ends with the first paste that completes; 400 is just an
  // upper bound.
  for (uint64_t n = 1; n < 400; ++n) {
    SCOPED_TRACE(n);
    SelectOnly(WallAt(0));
    const std::string selected = Record();
    TMCCountedPtr<IShAction> attempt;
    PasteAction::Create(&attempt, fModeler.get());
    // Armed after the command is created and switched off right after Do, so only the paste's own
    // allocations count and writing the record is not hit.
    fEnvironment->Memory().FailAllocation(n);
    attempt->Do();
    fEnvironment->Memory().FailAllocation(0);
    if (attempt->CanUndo()) {
      attempt->Undo();
      EXPECT_EQ(Record(), selected);
      break;
    }
    EXPECT_EQ(Record(), selected);
  }
}

// ---- links ----

TEST_F(ClipboardCommandsTest, LinksGoByNameAndUndoPutsTheSameInstancesBack) {
  Room* room = SquareRoom();
  OpenModeler();
  // Done before any link is made, since links need to find the building's instance through its
  // host.
  Aggregate();
  Scene& scene = fDocument->GetDocumentScene().GetScene();
  TMCCountedPtr<SceneObject> chair = SceneObject::Make("Chair", TBBox3D(TVector3(0, 0, 0), TVector3(1, 1, 1)));
  TMCCountedPtr<SceneObject> lamp = SceneObject::Make("Lamp", TBBox3D(TVector3(0, 0, 0), TVector3(1, 1, 2)));
  scene.AddMasterObject(chair);
  scene.AddMasterObject(lamp);
  WallSubObject* window = WallObject(WallAt(0), 3);
  RoomSubObject* stairs = RoomObject(room, TVector2(3, 3));
  MenuCommandArgs args;
  args.name = "Chair";
  // Both a wall object and a room object are selected, so one command has to link the two kinds
  // together and one undo has to take both back.
  fBuilding->SetSelection(0);
  window->SetSelection(1);
  stairs->SetSelection(1);
  Post(MenuCommand::SetObjectInstance, 2047, args);
  ASSERT_TRUE(window->HasChildLink());
  ASSERT_TRUE(stairs->HasChildLink());
  const std::string chairs = Record();
  args.name = "Lamp";
  Post(MenuCommand::SetObjectInstance, 2047, args);
  const std::string lamps = Record();
  EXPECT_NE(lamps, chairs);
  // Renamed, and a second object under the old name: undo still finds the very instance.
  chair->SetNameText("Stool");
  scene.AddMasterObject(SceneObject::Make("Chair", TBBox3D(TVector3(0, 0, 0), TVector3(2, 2, 2))));
  // No object called "Chair" is the original any more: it is now "Stool", and the new "Chair" is
  // another one. A step that looked the name up again would link the wrong object and the records
  // would differ.
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(Record(), chairs);
  // A link stores a path of ids, which may hold any numbers. Looking it up in the scene shows that
  // it leads to an object that is there.
  const auto inScene = [&](const SubObject* object) {
    const TTreeIdPath& path = object->GetChildPath();
    return scene.Find(std::vector<uint32>(path.fIds.begin(), path.fIds.end())) != nullptr;
  };
  EXPECT_TRUE(inScene(window));
  EXPECT_TRUE(inScene(stairs));
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_EQ(Record(), lamps);
  EXPECT_TRUE(inScene(window));
  // Two undos go back over the lamp step and the chair step, to the state before either object was
  // linked.
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_FALSE(window->HasChildLink());

  // An unknown name unlinks; nothing selected changes nothing.
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  args.name = "Nobody";
  Post(MenuCommand::SetObjectInstance, 2047, args);
  EXPECT_FALSE(window->HasChildLink());
  EXPECT_FALSE(stairs->HasChildLink());
  // Unlinking is undone like any other link change. Only the chair step had been redone, so the
  // chairs come back, not the lamps.
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(Record(), chairs);
  fBuilding->SetSelection(0);
  const std::string none = Record();
  args.name = "Lamp";
  Post(MenuCommand::SetObjectInstance, 2047, args);
  EXPECT_EQ(Record(), none);
  // With nothing selected this command still leaves an undo step, unlike cut, copy and duplicate,
  // and undoing it changes nothing either.
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(Record(), none);
}

TEST_F(ClipboardCommandsTest, PlacementCommandsSetTheLinkFitAndUndo) {
  SquareRoom();
  OpenModeler();
  WallSubObject* window = WallObject(WallAt(0), 3);
  SelectOnly(window);
  const std::string before = Record();
  MenuCommandArgs args;
  args.kind = kPlacementPreset2;
  Post(MenuCommand::SetObjectPlacementType, 2048, args);
  EXPECT_EQ(window->GetPlacementType(), kPlacementPreset2);
  // A fresh set of arguments, so the preset from the first command does not slip into the second,
  // which is told by its code to set the vertical offset alone.
  MenuCommandArgs component;
  component.value = 0.25f;
  component.code = MakeFourCC("POfY");
  Post(MenuCommand::SetObjectPlacement, 2048, component);
  EXPECT_FLOAT_EQ(WallAt(0)->GetObjects()[0]->GetOffset().y, 0.25f);
  // Two commands were posted, so it takes two undos to reach the first record.
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(Record(), before);
}

}  // namespace
