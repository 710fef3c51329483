// The selection-set and show/hide commands in a modeling room opened in the test process:
// each posted as its menu handler posts it, then undone and redone through the host.

#include <functional>

#include "building/CommandFixture.h"
#include "building/actions/SelectionFlagAction.h"
#include "building/actions/SelectionNameAction.h"

namespace {

// Posts commands against a building of two levels and compares text records of it from before and
// after. A test calls OpenOnTwoLevels first, sets up the selection directly, and then goes through
// Post, Undo and Redo. Elements are looked up with the Live helpers after a step, since a pointer
// from before an undo may no longer belong to the building.
class SelectionSetCommandsTest : public CommandFixture {
 protected:
  // The room with a window in its first wall and a second level with a room of its own.
  void OpenOnTwoLevels() {
    SquareRoom();
    WallObject(FirstWall(fLevel), 2);
    fUpper = AddLevelAbove();
    SquareRoom(fUpper);
    OpenModeler();
  }

 public:
  // Found again each time: an undo may read the building back with new elements.
  Plan& LivePlan(uint32 level = 0) { return fBuilding->GetLevel(level)->GetPlan(); }
  static Wall* FirstWall(Level* level) { return level->GetPlan().GetWalls()[0]; }
  Wall* LiveWall(uint32 index, uint32 level = 0) { return LivePlan(level).GetWalls()[index]; }
  SubObject* LiveWindow() { return LiveWall(0)->GetObjects()[0]; }
  static bool Selected(const CommonBase* element) { return element->HasFlag(kSelectedFlag); }

 protected:
  // Posts, then checks that undo gives the record from before and redo the one after.
  void ExpectUndoAndRedo(MenuCommand kind, const MenuCommandArgs& args) {
    // The command is left redone when this returns, so a caller that wants the earlier state has
    // to undo once more. A failed assert leaves only this helper, not the test that called it.
    const std::string before = Record();
    ASSERT_TRUE(Post(kind, args));
    const std::string after = Record();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Differences(Record(), before), "");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Differences(Record(), after), "");
  }

  Level* fUpper = nullptr;
};

TEST_F(SelectionSetCommandsTest, ShowingTheActiveLevelTwiceComesBackToTheViewBeforeAndUndoRestoresTheSelection) {
  OpenOnTwoLevels();
  ASSERT_EQ(fBuilding->GetShowAllLevels(), 1);
  fBuilding->ActiveLevel(0);
  // Selected on the level about to be hidden: showing the active level alone drops this selection,
  // and undo has to bring it back.
  LiveWall(0, 1)->SetSelection(1);
  // As the menu passes it: the active level while all are shown, -1 otherwise.
  MenuCommandArgs args;
  args.index = 0;
  ASSERT_TRUE(Post(MenuCommand::ShowActiveLevel, args));
  EXPECT_EQ(fBuilding->GetShowAllLevels(), 0);
  EXPECT_FALSE(Selected(LiveWall(0, 1)));
  args.index = -1;
  ASSERT_TRUE(Post(MenuCommand::ShowActiveLevel, args));
  EXPECT_EQ(fBuilding->GetShowAllLevels(), 1);
  // Steps come off in reverse: this undo returns to the active level alone, and the next one to
  // both levels shown, with the selection from before the first command.
  ASSERT_TRUE(Undo());
  EXPECT_EQ(fBuilding->GetShowAllLevels(), 0);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(fBuilding->GetShowAllLevels(), 1);
  EXPECT_EQ(fBuilding->GetActiveLevel(), 0);
  EXPECT_TRUE(Selected(LiveWall(0, 1)));
  ASSERT_TRUE(Redo());
  EXPECT_EQ(fBuilding->GetShowAllLevels(), 0);
  EXPECT_FALSE(Selected(LiveWall(0, 1)));
}

TEST_F(SelectionSetCommandsTest, HoleEditionOnShowsTheHolePointsAndItsUndoHidesThemAgain) {
  OpenOnTwoLevels();
  const std::string before = Record();
  ASSERT_TRUE(Post(MenuCommand::HoleEditionOnOff));
  EXPECT_EQ(Data().fHoleEditionMode, 1);
  // The mode is held twice, as a value in the building's data and as a flag on the window, and
  // undo and redo must keep the two in step.
  EXPECT_TRUE(LiveWindow()->HasFlag(kObjectOutlineEditFlag));
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Data().fHoleEditionMode, 0);
  EXPECT_FALSE(LiveWindow()->HasFlag(kObjectOutlineEditFlag));
  EXPECT_EQ(Differences(Record(), before), "");
  ASSERT_TRUE(Redo());
  EXPECT_EQ(Data().fHoleEditionMode, 1);
  EXPECT_TRUE(LiveWindow()->HasFlag(kObjectOutlineEditFlag));
}

TEST_F(SelectionSetCommandsTest, TheRecorderCommandsChangeTheirBitsAndUndoToTheRecordBefore) {
  OpenOnTwoLevels();
  // One selected wall among unselected elements gives hiding and deselecting something to change,
  // and lets inverting work on a mixed state.
  LiveWall(1)->SetSelection(1);
  struct Case {
    const char* what;
    MenuCommand kind;
    MenuCommandArgs args;
  };
  MenuCommandArgs hideSelected;
  hideSelected.kind = 10;
  MenuCommandArgs hideWalls;
  hideWalls.kind = 6;
  MenuCommandArgs byDomain;
  byDomain.index = 2;
  byDomain.flag = true;
  const Case cases[] = {
      {"hide selected", MenuCommand::ShowHide, hideSelected},
      {"hide walls", MenuCommand::ShowHide, hideWalls},
      {"invert", MenuCommand::InvertSelection, MenuCommandArgs()},
      {"select all", MenuCommand::SelectAll, MenuCommandArgs()},
      {"select by a name", MenuCommand::SelectByName, Named("Opening", true)},
      {"deselect by a name", MenuCommand::SelectByName, Named("Wall", false)},
      {"select by domain", MenuCommand::SelectByDomain, byDomain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = Record();
    ExpectUndoAndRedo(c.kind, c.args);
    // The undo and redo checks would also pass for a command that does nothing. The command stands
    // redone here, so the record must differ from the one before it.
    EXPECT_NE(Differences(Record(), before), "");
    ASSERT_TRUE(Undo());
  }
}

TEST_F(SelectionSetCommandsTest, SelectingByANameNobodyCarriesChangesNothingYetIsUndoable) {
  OpenOnTwoLevels();
  const std::string before = Record();
  EXPECT_TRUE(Post(MenuCommand::SelectByName, Named("nobody", true)));
  EXPECT_EQ(Differences(Record(), before), "");
  MenuCommandArgs unused;
  unused.index = 40;
  unused.flag = true;
  EXPECT_TRUE(Post(MenuCommand::SelectByDomain, unused));
  EXPECT_EQ(Differences(Record(), before), "");
  // Two undos for two posts: a command that found nothing to select has still left its own step.
  ASSERT_TRUE(Undo());
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Differences(Record(), before), "");
}

TEST_F(SelectionSetCommandsTest, SelectAllHasNoNameForTheUndoMenu) {
  OpenOnTwoLevels();
  ASSERT_TRUE(Post(MenuCommand::SelectAll));
  TMCString255 name;
  // The missing name is reported through the result code, while the command itself has run. The
  // wall checked next is on the upper level, so the selection reaches beyond the ground floor.
  EXPECT_EQ(fLast->GetName(name), static_cast<MCResult>(0x80014001));
  EXPECT_TRUE(Selected(LiveWall(2, 1)));
}

TEST_F(SelectionSetCommandsTest, RenamingALevelThenActivatingAnotherAndUndoingRenamesOnlyTheFirstBack) {
  OpenOnTwoLevels();
  const std::string groundName(fBuilding->GetLevel(0)->GetName().StrGet());
  const std::string upperName(fBuilding->GetLevel(1)->GetName().StrGet());
  ASSERT_TRUE(Post(MenuCommand::SetLevelName, Named("Shop", false, 0)));
  EXPECT_STREQ(fBuilding->GetLevel(0)->GetName().StrGet(), "Shop");
  // Moves the active level between the command and its undo. The undo has to go to level 0, the
  // index given with the command, and not to the level active at the time.
  fBuilding->ActiveLevel(1);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(std::string(fBuilding->GetLevel(0)->GetName().StrGet()), groundName);
  EXPECT_EQ(std::string(fBuilding->GetLevel(1)->GetName().StrGet()), upperName);
  ASSERT_TRUE(Redo());
  EXPECT_STREQ(fBuilding->GetLevel(0)->GetName().StrGet(), "Shop");
  // A level that does not exist is not renamed; the step is still kept.
  const std::string before = Record();
  // Index 5 lies beyond the two levels, 0 and 1.
  EXPECT_TRUE(Post(MenuCommand::SetLevelName, Named("Attic", false, 5)));
  EXPECT_EQ(Differences(Record(), before), "");
}

TEST_F(SelectionSetCommandsTest, EachFlagTypeSetsItsFlagOnTheSelectionAndUndoGivesEachElementItsOldValue) {
  OpenOnTwoLevels();
  fBuilding->SetSelection(1);
  // Mixed old values, so that undo must give each element its own.
  LiveWall(0)->ExtraHeight(true);
  LivePlan(1).GetRooms()[0]->SetFlag(kRoomNoCeilingFlag);
  struct Case {
    int32 type;
    // The check receives the fixture and looks its element up when called. A test derives from the
    // fixture, and C++ lets it reach protected members only through its own type, so the Live
    // helpers used here through a fixture reference have to be public.
    std::function<bool(SelectionSetCommandsTest&)> flagged;
  };
  // The ground-floor room and wall 1 are examined because they were not given their flag above,
  // unlike the upper room and wall 0, so finding it set is the command's work.
  const Case cases[] = {
      {kNoCeilingFlagType, [](SelectionSetCommandsTest& t) { return t.LivePlan(0).GetRooms()[0]->HasFlag(kRoomNoCeilingFlag); }},
      {kExtraHeightFlagType, [](SelectionSetCommandsTest& t) { return t.LiveWall(1)->HasFlag(kWallExtraHeightFlag); }},
      {kAutoFlipFlagType, [](SelectionSetCommandsTest& t) { return t.LiveWindow()->HasFlag(kObjectAutoFlipFlag); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MenuCommandArgs args;
    args.flag = true;
    args.kind = c.type;
    const std::string before = Record();
    ASSERT_TRUE(Post(MenuCommand::SetSelectionFlag, args));
    EXPECT_TRUE(c.flagged(*this));
    const std::string after = Record();
    IShAction* command = fLast.get();
    // The same command object serves for undo and redo, and its number of old values is compared
    // again after the redo. 8 must stay 8, where adding to the earlier list would give 16.
    const std::size_t touched = static_cast<SelectionFlagAction*>(command)->GetOldValues().GetElemCount();
    EXPECT_GT(touched, 0u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Differences(Record(), before), "");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Differences(Record(), after), "");
    // Each run records afresh.
    EXPECT_EQ(static_cast<SelectionFlagAction*>(command)->GetOldValues().GetElemCount(), touched);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Differences(Record(), before), "");
  }
  // A type that names no flag touches nothing.
  MenuCommandArgs other;
  other.kind = 3;
  const std::string before = Record();
  EXPECT_TRUE(Post(MenuCommand::SetSelectionFlag, other));
  EXPECT_EQ(Differences(Record(), before), "");
}

TEST_F(SelectionSetCommandsTest, AFlagCommandOnASelectionWithoutItsKindRecordsNothingAndUndoRestoresNothing) {
  OpenOnTwoLevels();
  // The window sits in wall 0, so choosing wall 1 keeps it out of the selection, and no room is
  // selected either.
  LiveWall(1)->SetSelection(1);
  const std::string before = Record();
  for (const int32 type : {kNoCeilingFlagType, kAutoFlipFlagType}) {
    SCOPED_TRACE(type);
    MenuCommandArgs args;
    args.flag = true;
    args.kind = type;
    ASSERT_TRUE(Post(MenuCommand::SetSelectionFlag, args));
    // With no old values stored, undo has nothing to write back, but it must still succeed.
    EXPECT_TRUE(static_cast<SelectionFlagAction*>(fLast.get())->GetOldValues().IsEmpty());
    EXPECT_EQ(Differences(Record(), before), "");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Differences(Record(), before), "");
  }
}

TEST_F(SelectionSetCommandsTest, UndoingAnAutomaticFlipLeavesTheObjectsToPlaceTheirLinkAgain) {
  OpenOnTwoLevels();
  LiveWindow()->SetFlag(kSelectedFlag);
  LiveWindow()->ClearFlag(kObjectAutoFlipFlag);
  MenuCommandArgs args;
  args.flag = true;
  args.kind = kAutoFlipFlagType;
  ASSERT_TRUE(Post(MenuCommand::SetSelectionFlag, args));
  // A redraw in between computes the object's outline, box and placement again.
  LiveWindow()->SetFlag(kObjectCachedFlags);
  ASSERT_TRUE(Undo());
  EXPECT_FALSE(LiveWindow()->HasFlag(kObjectAutoFlipFlag));
  // The cached flags mark outline, box and placement as computed. Undo changes the flip they were
  // computed with, so they have to be cleared for the next redraw to compute them again.
  EXPECT_EQ(LiveWindow()->GetFlags() & kObjectCachedFlags, 0u);
  // The restoring walk itself leaves them stale, as the setter does, whatever else the
  // command invalidates after it.
  LiveWindow()->SetFlag(kObjectCachedFlags);
  TMCArray<uint8> saved;
  // One saved byte for the one selected object, where 1 means that its flag was on. The window's
  // flag is off at this point, so the direct call has to turn it on.
  saved.AddElem(1);
  RestoreSelectionFlags(fBuilding, kAutoFlipFlagType, saved);
  EXPECT_TRUE(LiveWindow()->HasFlag(kObjectAutoFlipFlag));
  EXPECT_EQ(LiveWindow()->GetFlags() & kObjectCachedFlags, 0u);
}

TEST_F(SelectionSetCommandsTest, SmoothingUndoesToTheOutlinePointsSmoothingBefore) {
  OpenOnTwoLevels();
  const TMCCountedPtrArray<OutlinePoint>& outline = LiveWindow()->GetOutline();
  ASSERT_GE(outline.GetElemCount(), 3u);
  // Three combinations: point 0 is selected and not smooth, point 1 selected and smooth, point 2
  // smooth but not selected. Of these, switching smoothing on changes just point 0, and undo must
  // not take it from the other two.
  outline[0]->SetFlag(kSelectedFlag);
  outline[1]->SetFlag(kSelectedFlag);
  outline[1]->SetFlag(kOutlineSmoothFlag);
  outline[2]->SetFlag(kOutlineSmoothFlag);
  const std::string before = Record();
  MenuCommandArgs on;
  on.flag = true;
  ASSERT_TRUE(Post(MenuCommand::SmoothSelection, on));
  EXPECT_TRUE(LiveWindow()->GetOutline()[0]->HasFlag(kOutlineSmoothFlag));
  const std::string after = Record();
  ASSERT_TRUE(Undo());
  // Reached through the live window again, because the reference taken above may belong to an
  // element that the undo has replaced.
  EXPECT_FALSE(LiveWindow()->GetOutline()[0]->HasFlag(kOutlineSmoothFlag));
  EXPECT_TRUE(LiveWindow()->GetOutline()[1]->HasFlag(kOutlineSmoothFlag));
  EXPECT_EQ(Differences(Record(), before), "");
  ASSERT_TRUE(Redo());
  EXPECT_EQ(Differences(Record(), after), "");
  // Clearing: the point that was smooth before comes back smooth.
  ASSERT_TRUE(Post(MenuCommand::SmoothSelection, MenuCommandArgs()));
  EXPECT_FALSE(LiveWindow()->GetOutline()[1]->HasFlag(kOutlineSmoothFlag));
  ASSERT_TRUE(Undo());
  // The state before the clearing is the one in `after`, with points 0 and 1 both smooth.
  EXPECT_EQ(Differences(Record(), after), "");
}

TEST_F(SelectionSetCommandsTest, NamingTheSelectionUndoesToExactlyTheRenamedElementsOldNames) {
  OpenOnTwoLevels();
  // A selected wall that is hidden is not renamed, and undo must leave it alone too.
  LiveWall(0)->SetSelection(1);
  LiveWall(0)->SetFlag(kHiddenFlag);
  // A name of its own shows whether this wall was touched: it must read the same after the command
  // and after its undo.
  LiveWall(0)->SetNameObject(Data().GetNames().GetOrAdd(TMCString31("north")));
  LiveWall(2)->SetSelection(1);
  LiveWall(2)->SetNameObject(Data().GetNames().GetOrAdd(TMCString31("south")));
  // A wall on the other level, so that the naming and its record have to cover both.
  LiveWall(1, 1)->SetSelection(1);
  const std::string before = Record();
  ASSERT_TRUE(Post(MenuCommand::SetSelectionName, Named("party")));
  EXPECT_STREQ(LiveWall(2)->GetName().StrGet(), "party");
  EXPECT_STREQ(LiveWall(1, 1)->GetName().StrGet(), "party");
  EXPECT_STREQ(LiveWall(0)->GetName().StrGet(), "north");
  const std::string after = Record();
  auto* command = static_cast<SelectionNameAction*>(fLast.get());
  // Compared again after the redo: renaming a second time must refill the record, not lengthen it.
  const uint32 renamed = command->GetRecord().GetCount();
  ASSERT_TRUE(Undo());
  EXPECT_STREQ(LiveWall(0)->GetName().StrGet(), "north");
  EXPECT_STREQ(LiveWall(2)->GetName().StrGet(), "south");
  EXPECT_EQ(Differences(Record(), before), "");
  ASSERT_TRUE(Redo());
  EXPECT_EQ(Differences(Record(), after), "");
  EXPECT_EQ(command->GetRecord().GetCount(), renamed);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Differences(Record(), before), "");
}

TEST_F(SelectionSetCommandsTest, NamingSurvivesALaterCommandsUndoThatReadsTheBuildingBack) {
  OpenOnTwoLevels();
  LiveWall(2)->SetSelection(1);
  const std::string before = Record();
  ASSERT_TRUE(Post(MenuCommand::SetSelectionName, Named("party")));
  // A second command on top, whose undo may replace the renamed elements. The naming's own undo
  // then has to find its walls without relying on the old pointers.
  ASSERT_TRUE(Post(MenuCommand::SetDimension, Value(0.5f, 2)));
  ASSERT_TRUE(Undo());
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Differences(Record(), before), "");
}

}  // namespace

namespace {

TEST_F(SelectionSetCommandsTest, AnEmptyNameIsKeptThroughALaterCommandsSnapshot) {
  OpenOnTwoLevels();
  LiveWall(2)->SetSelection(1);
  ASSERT_TRUE(Post(MenuCommand::SetSelectionName, Named("")));
  const std::string named = Record();
  ASSERT_TRUE(Post(MenuCommand::SetDimension, Value(0.5f, 2)));
  // Takes back the dimension change alone. The naming still stands, so the wall's name must come
  // through this undo just as it was set.
  ASSERT_TRUE(Undo());
  EXPECT_STREQ(LiveWall(2)->GetName().StrGet(), "");
  EXPECT_EQ(Differences(Record(), named), "");
}

}  // namespace
