// The command and drag-tool bases: the change notification, undo and redo, names,
// creation, and the drag phase frame when a phase throws.

#include "ModelerFixture.h"
#include "building/actions/MBuildingAction.h"
#include "host/interfaces/IShActionManager.h"
#include "runtime/ActionService.h"

namespace {

// A command with no work of its own, so whatever the tests observe comes from ModelerAction.
// `notify` sets whether the change reaches the host, and `undoable` is what CanUndo answers.
class TestCommand final : public ModelerAction {
 public:
  // The constructor is private, so a command is made only here, and the helper passes it on
  // through `out`.
  static void Create(IShAction** out, BuildingModeler* modeler, uint8 notify, uint8 undoable) {
    TMCCountedCreateHelper<IShAction> helper(out);
    helper = new TestCommand(modeler, notify, undoable);
  }
  uint8 CanUndo() override { return fUndoable; }

 private:
  TestCommand(BuildingModeler* modeler, uint8 notify, uint8 undoable) : ModelerAction(modeler), fUndoable(undoable) {
    fNotify = notify;
  }
  uint8 fUndoable;
};

// Marks the helper and opens the update run at the press, throws on the first move.
class ThrowingDrag final : public ModelerMouseAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane) {
    TMCCountedCreateHelper<IShMouseAction> helper(out);
    helper = new ThrowingDrag(modeler, pane);
  }

 protected:
  MCResult TrackPhase(IMCGraphicContext*, int16 phase, TMCPoint&, TMCPoint&, TMCPoint&, uint8,
                      IShMouseAction**) override {
    // The press leaves two things open, the helper marks and the update run, and nothing in this
    // class closes them. That is left to the base when the next phase throws.
    if (phase == kTrackPress) {
      MarkSelectionHelper();
      BeginUpdate();
      return MC_S_OK;
    }
    MC_THROW_MSG(MC_E_FAIL, "drag step failed");
  }
  // The text the log check looks for when a phase has thrown.
  const char* TrackContext() const override { return "ThrowingDrag::Track"; }

 private:
  ThrowingDrag(BuildingModeler* modeler, BuildingPanePart* pane) : ModelerMouseAction(modeler, pane) {}
};

class ModelerActionBaseTest : public ModelerFixture {
 protected:
  void SetUp() override {
    ModelerFixture::SetUp();
    AddSquare();
    Open();
  }
  // Counts the posts of one message since the log position `from`, so messages from opening the
  // modeler do not disturb the count.
  std::size_t Posts(std::size_t from, const char* code) { return Count(LogFrom(from), std::string("PostMessage ") + code); }
};

TEST_F(ModelerActionBaseTest, ACommandsNotificationStalesOverlaysPostsMarksTheSummaryAndRedraws) {
  for (const uint8 notify : {0, 1}) {
    SCOPED_TRACE(int(notify));
    // The mesh and the status are asked for first so that both are up to date; otherwise the
    // checks below could pass without the command having staled anything.
    fModeler->GetCurrentSegmentMesh(1);
    fBuilding->GetStatus();
    const int changes = fObject->GetChangeCount();
    TMCCountedPtr<IShAction> command;
    TestCommand::Create(&command, fModeler, notify, 1);
    const std::size_t from = LogSize();
    EXPECT_EQ(command->Do(), MC_S_OK);
    EXPECT_EQ(Posts(from, "0x00000000"), 1u);
    EXPECT_EQ(Posts(from, "0x42676e55"), 1u);
    EXPECT_EQ(Posts(from, "0x456e6455"), 1u);
    EXPECT_EQ(fBuilding->GetData().fStatusValid, 0);
    EXPECT_FALSE(fModeler->GetDisplayCache().Is2DDataValid());
    // Only a change that reaches the host rebuilds the cached meshes.
    EXPECT_EQ(fModeler->GetDisplayCache().IsCacheValid(), notify == 0);
    // The object's change count rises by 1 with notify 1 and stays put with notify 0.
    EXPECT_EQ(fObject->GetChangeCount() - changes, notify);
  }
}

TEST_F(ModelerActionBaseTest, WithTheWindowClosedACommandStillPostsAndMarksButDrawsNothing) {
  // Closing comes before the command is made. The 0x00000000 post and the staling of the status
  // must not depend on the window, while the 0x42676e55 post must.
  fModeler->AboutToCloseMainWindow();
  fBuilding->GetStatus();
  TMCCountedPtr<IShAction> command;
  TestCommand::Create(&command, fModeler, 0, 1);
  const std::size_t from = LogSize();
  command->Do();
  EXPECT_EQ(Posts(from, "0x00000000"), 1u);
  EXPECT_EQ(Posts(from, "0x42676e55"), 0u);
  EXPECT_EQ(fBuilding->GetData().fStatusValid, 0);
}

TEST_F(ModelerActionBaseTest, UndoAndRedoNotifyAgainAndRefuseWhenTheCommandCannotBeUndone) {
  TMCCountedPtr<IShAction> command;
  TestCommand::Create(&command, fModeler, 0, 1);
  std::size_t from = LogSize();
  // Undo is called without a Do before it: each of the two calls sends its own notification, which
  // gives the two posts counted below.
  EXPECT_EQ(command->Undo(), MC_S_OK);
  EXPECT_EQ(command->Redo(), MC_S_OK);
  EXPECT_EQ(Posts(from, "0x00000000"), 2u);
  TMCCountedPtr<IShAction> fixed;
  TestCommand::Create(&fixed, fModeler, 0, 0);
  from = LogSize();
  EXPECT_EQ(fixed->Do(), MC_S_OK);
  // Undo and Redo refuse with different codes. The log must not grow over all three calls, so even
  // the Do of this command posts nothing.
  EXPECT_EQ(fixed->Undo(), MC_E_NOTIMPL);
  EXPECT_EQ(fixed->Redo(), static_cast<MCResult>(0x80014001u));
  EXPECT_EQ(LogSize(), from);
}

TEST_F(ModelerActionBaseTest, CommandsHaveNoNameOfTheirOwnAndDragToolsAreNoName) {
  TMCCountedPtr<IShAction> command;
  TestCommand::Create(&command, fModeler, 0, 1);
  TMCString255 name;
  // The base command leaves naming to its subclasses, while the base drag tool answers a
  // placeholder and succeeds.
  EXPECT_EQ(command->GetName(name), MC_E_NOTIMPL);
  TMCCountedPtr<IShMouseAction> drag;
  ThrowingDrag::Create(&drag, fModeler, fModeler->GetPane(0));
  EXPECT_EQ(drag->GetName(name), MC_S_OK);
  EXPECT_STREQ(name.StrGet(), "No Name");
  EXPECT_EQ(drag->WillCauseChange(), 1);
  EXPECT_EQ(drag->CanUndo(), 1);
}

TEST_F(ModelerActionBaseTest, CreationThatCannotAllocateThrowsOutOfMemory) {
  TMCCountedPtr<IShAction> command;
  // Makes the next allocation fail, which is the one for the command. Creation must throw rather
  // than return quietly, and the caller's pointer must stay null.
  fEnvironment->Memory().FailAllocation(1);
  try {
    TestCommand::Create(&command, fModeler, 0, 1);
    ADD_FAILURE() << "no exception";
  } catch (const TMCException& e) {
    EXPECT_EQ(e.GetCode(), static_cast<MCResult>(0x80010002u));
  }
  EXPECT_EQ(command, nullptr);
}

TEST_F(ModelerActionBaseTest, AThrowingDragPhaseClosesTheRunClearsTheHelperMarksAndIsLogged) {
  // Run twice, once directly and once under ExpectLogged. The second run starts from a closed
  // update run and unmarked points only because the first was cleaned up.
  const auto drag = [this] {
    VPoint* point = fBuilding->GetLevel(0)->GetPlan().GetPoints()[0];
    // Everything is deselected before the one point is selected, so the helper mark is checked on
    // the point the drag works with.
    fBuilding->SetSelection(0);
    point->SetSelection(1);
    TMCCountedPtr<IShMouseAction> tool;
    ThrowingDrag::Create(&tool, fModeler, fModeler->GetPane(0));
    TMCPoint first{100, 100}, previous = first, current{120, 100};
    EXPECT_EQ(tool->Track(nullptr, kTrackPress, first, previous, current, 0, nullptr), MC_S_OK);
    EXPECT_EQ(fModeler->IsInUpdate(), 1);
    EXPECT_TRUE(point->HasFlag(kDrawHelperFlag));
    // The exception must not leave Track: it comes back as the code it was thrown with, and the
    // update run and the mark from the press are gone.
    EXPECT_EQ(tool->Track(nullptr, kTrackMove, first, previous, current, 1, nullptr), MC_E_FAIL);
    EXPECT_EQ(fModeler->IsInUpdate(), 0);
    EXPECT_FALSE(point->HasFlag(kDrawHelperFlag));
  };
  drag();
  ExpectLogged(drag, "ThrowingDrag::Track");
}

}  // namespace
