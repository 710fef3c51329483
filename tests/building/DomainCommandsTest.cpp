// The shading-domain commands in a modeling room opened in the test process: domains
// created, assigned to a part class of the selection, deleted, undone and redone through
// the host; refusals; a failure halfway through, at every allocation.

#include "building/CommandFixture.h"
#include "building/actions/ShadingDomainAction.h"

namespace {

class DomainCommandsTest : public CommandFixture {
 protected:
  // Only wall 0 is selected. The domain list is marked valid last, so that a later 0 from
  // IsDomainListValid can only come from the command under test.
  void OpenOnASelectedWall() {
    SquareRoom();
    OpenModeler();
    LiveWall()->SetSelection(1);
    fModeler->SetDomainListValid();
  }
  // Looks the wall up through the building on every call, so no test carries a wall pointer across
  // a command, an undo or a redo.
  Wall* LiveWall() { return fBuilding->GetLevel(0)->GetPlan().GetWalls()[0]; }
  // The part class travels in args.kind; -1 there means that the new domain is given to no
  // element.
  static MenuCommandArgs Domain(int32 index, int32 partClass, const char* name = "") {
    MenuCommandArgs args;
    args.index = index;
    args.kind = partClass;
    args.name = name;
    return args;
  }
  uint32 Domains() { return fBuilding->GetUVSpaceCount(); }
};

TEST_F(DomainCommandsTest, ANewDomainWithoutAPartClassIsOnlyAddedAndItsUndoRemovesItFromThePanelsList) {
  OpenOnASelectedWall();
  const std::string before = Record();
  ASSERT_TRUE(Post(MenuCommand::ShadingDomain, Domain(kNewShadingDomain, -1, "Brick")));
  // The building starts with eight domains, 0 to 7, so the new one gets index 8 and the count
  // becomes 9.
  EXPECT_EQ(Domains(), 9u);
  EXPECT_STREQ(fBuilding->GetShadingDomain(8).fName.StrGet(), "Brick");
  EXPECT_EQ(LiveWall()->GetLeftDomain(), 0u);
  EXPECT_EQ(fModeler->IsDomainListValid(), 0);
  // Marked valid again because the command has already cleared the mark; otherwise the check after
  // the undo would pass whatever the undo did.
  fModeler->SetDomainListValid();
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Domains(), 8u);
  EXPECT_EQ(fModeler->IsDomainListValid(), 0);
  EXPECT_EQ(Differences(Record(), before), "");
}

TEST_F(DomainCommandsTest, ANewDomainForAPartClassIsGivenToTheSelectionAndRedoneWithTheSameId) {
  OpenOnASelectedWall();
  const std::string before = Record();
  ASSERT_TRUE(Post(MenuCommand::ShadingDomain, Domain(kNewShadingDomain, 0, "Brick")));
  EXPECT_EQ(LiveWall()->GetLeftDomain(), 8u);
  // The action keeps the index it was given. Redo must bring the domain back as 8 again, or the
  // wall's left side in the new record would differ from `after`.
  EXPECT_EQ(static_cast<ShadingDomainAction*>(fLast.get())->GetDomain(), 8);
  const std::string after = Record();
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Differences(Record(), before), "");
  ASSERT_TRUE(Redo());
  EXPECT_EQ(Differences(Record(), after), "");
}

TEST_F(DomainCommandsTest, AssigningAnExistingDomainKeepsThePanelsListAndAnUnknownDomainIsRefused) {
  OpenOnASelectedWall();
  const std::string before = Record();
  ASSERT_TRUE(Post(MenuCommand::ShadingDomain, Domain(5, 1)));
  // Assigning neither adds nor removes a domain, so the list stays valid through both the command
  // and its undo.
  EXPECT_EQ(fModeler->IsDomainListValid(), 1);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(fModeler->IsDomainListValid(), 1);
  EXPECT_EQ(Differences(Record(), before), "");
  // With eight domains, 8 is the first index past the end. A refused command must also report that
  // it cannot be undone.
  for (const int32 unknown : {8, 40, -1, -3}) {
    SCOPED_TRACE(unknown);
    EXPECT_FALSE(Post(MenuCommand::ShadingDomain, Domain(unknown, 0)));
    EXPECT_EQ(fLast->CanUndo(), 0);
  }
  EXPECT_EQ(Differences(Record(), before), "");
}

TEST_F(DomainCommandsTest, DeletingADomainGivesItsElementsTheirDefaultsAndUndoGivesBothBack) {
  OpenOnASelectedWall();
  // Brick becomes 8 and Stone 9. SetShadingDomain works on the selection, so the selection moves
  // between the two calls: wall 0 gets 8 on its left side, wall 1 gets 9 on its right.
  fBuilding->AddShadingDomain(TMCString31("Brick"));
  fBuilding->AddShadingDomain(TMCString31("Stone"));
  fBuilding->SetShadingDomain(8, 0);
  fBuilding->GetLevel(0)->GetPlan().GetWalls()[1]->SetSelection(1);
  LiveWall()->SetSelection(0);
  fBuilding->SetShadingDomain(9, 1);
  const std::string before = Record();
  MenuCommandArgs args;
  args.index = 8;
  ASSERT_TRUE(Post(MenuCommand::DelShadingDomain, args));
  EXPECT_EQ(Domains(), 9u);
  EXPECT_STREQ(fBuilding->GetShadingDomain(8).fName.StrGet(), "Stone");
  EXPECT_EQ(LiveWall()->GetLeftDomain(), 1u);
  // The later domain moved down, with its elements.
  EXPECT_EQ(fBuilding->GetLevel(0)->GetPlan().GetWalls()[1]->GetRightDomain(), 8u);
  EXPECT_EQ(fModeler->IsDomainListValid(), 0);
  const std::string after = Record();
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Differences(Record(), before), "");
  EXPECT_EQ(LiveWall()->GetLeftDomain(), 8u);
  ASSERT_TRUE(Redo());
  EXPECT_EQ(Differences(Record(), after), "");
}

TEST_F(DomainCommandsTest, ABuiltInDomainOrOneThatDoesNotExistIsNotDeleted) {
  OpenOnASelectedWall();
  fBuilding->AddShadingDomain(TMCString31("Brick"));
  const std::string before = Record();
  // Brick at 8 is the only domain that may go. 0 and 7 are the two ends of the built-in range, and
  // 9 is the first index past the list.
  for (const int32 index : {0, 7, 9, -1, -2}) {
    SCOPED_TRACE(index);
    MenuCommandArgs args;
    args.index = index;
    EXPECT_FALSE(Post(MenuCommand::DelShadingDomain, args));
    EXPECT_EQ(fLast->CanUndo(), 0);
  }
  EXPECT_EQ(Differences(Record(), before), "");
  EXPECT_EQ(Domains(), 9u);
}

// Every allocation of a run refused in turn: the command either does its whole change and
// undoes it, or leaves the building as it was and no undo step.
TEST_F(DomainCommandsTest, AFailureAtAnyAllocationLeavesTheBuildingWholeAndTheCommandUndoneOrNotKept) {
  OpenOnASelectedWall();
  fBuilding->AddShadingDomain(TMCString31("Brick"));
  const std::string before = Record();
  struct Case {
    MenuCommand kind;
    MenuCommandArgs args;
  };
  MenuCommandArgs del;
  del.index = 8;
  const Case cases[] = {{MenuCommand::ShadingDomain, Domain(kNewShadingDomain, 0, "Stone")},
                        {MenuCommand::ShadingDomain, Domain(8, 2)},
                        {MenuCommand::DelShadingDomain, del}};
  for (const Case& c : cases) {
    // A run with nothing refused gives the record of the finished change; its undo puts the
    // building back to `before` for the sweep.
    ASSERT_TRUE(Post(c.kind, c.args));
    const std::string after = Record();
    ASSERT_TRUE(Undo());
    bool refused = false;
    // Each round refuses the n-th allocation counted from the call to FailAllocation. HasFailure
    // ends the sweep at the first broken round, which would otherwise spoil all the later ones.
    for (uint64_t n = 1; n < 4000 && !HasFailure(); ++n) {
      // Made before the refusal is armed, so that only the allocations of posting the command are
      // counted.
      const TMCCountedPtr<IShAction> command = MakeMenuCommand(c.kind, fModeler.get(), c.args);
      const uint64_t start = fEnvironment->Memory().GetAllocationCount();
      fEnvironment->Memory().FailAllocation(n);
      const bool kept = PostMade(command);
      // True when the run got as far as its n-th allocation. A run that makes 5 allocations gives
      // 5 >= 5 for n = 5 but not 5 >= 6 for n = 6. It is worked out before anything else
      // allocates.
      const bool failed = fEnvironment->Memory().GetAllocationCount() - start >= n;
      // Zero switches the refusal off; Record and Undo below need their allocations to succeed.
      fEnvironment->Memory().FailAllocation(0);
      if (!kept) {
        refused = true;
        EXPECT_EQ(Differences(Record(), before), "") << "allocation " << n;
        // A command that was not kept left no undo step, so the undo below must be skipped.
        continue;
      }
      EXPECT_EQ(Differences(Record(), after), "") << "allocation " << n;
      ASSERT_TRUE(Undo());
      EXPECT_EQ(Differences(Record(), before), "") << "allocation " << n;
      // A run that never reached its n-th allocation has none left to refuse, so the sweep is
      // complete. The break comes last so that this clean run is checked and undone too.
      if (!failed) break;
    }
    // Guards against a sweep that proves nothing: at least one refusal must have stopped the
    // command.
    EXPECT_TRUE(refused);
  }
}

TEST_F(DomainCommandsTest, AFailureInsideTheChangeIsLoggedUnderTheCommandsContext) {
  OpenOnASelectedWall();
  ExpectLogged(
      [this] {
        // Here there is no early stop: rounds past the command's last allocation simply succeed.
        // Each kept run is undone, so every round starts from the same building.
        for (uint64_t n = 1; n < 4000; ++n) {
          const TMCCountedPtr<IShAction> command =
              MakeMenuCommand(MenuCommand::ShadingDomain, fModeler.get(), Domain(kNewShadingDomain, 0, "Stone"));
          fEnvironment->Memory().FailAllocation(n);
          const bool kept = PostMade(command);
          fEnvironment->Memory().FailAllocation(0);
          if (kept) Undo();
        }
      },
      "ShadingDomainAction::Do");
}

}  // namespace
