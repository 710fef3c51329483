/*
 * Drives the action service with commands and mouse tools that write each call into a shared
 * journal, so the tests can compare the exact order of calls. A posted action runs Do and then
 * goes on the undo list if its CanUndo answer allows it; a tracked tool first receives press, move
 * and release phases. The undo and redo lists are read back through their command ids.
 */
#include "runtime/ActionService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/sdk/TBasicAction.h"

namespace {

using Journal = std::vector<std::string>;

// A command that notes every call in the journal and may act inside its Do.
class NotedAction final : public TBasicAction {
 public:
  // The journal is held by reference and must outlive the action, including any time the action
  // spends on an undo list.
  NotedAction(Journal& journal, std::string name, uint8 canUndo) : fJournal(journal), fName(std::move(name)), fCanUndo(canUndo) {}
  MCResult Do() override {
    // Do writes one entry before and one after the hook, so work that ran nested inside it would
    // show up between the two.
    fJournal.push_back(fName + ".Do");
    // Calling an empty std::function throws, so the hook runs only if a test has set it.
    if (fDuringDo) fDuringDo();
    fJournal.push_back(fName + ".Do returns");
    return MC_S_OK;
  }
  MCResult Undo() override {
    fJournal.push_back(fName + ".Undo");
    return MC_S_OK;
  }
  MCResult Redo() override {
    fJournal.push_back(fName + ".Redo");
    return MC_S_OK;
  }
  // Passes the raw number on, which lets a test answer something other than 0 or 1.
  uint8 CanUndo() override { return fCanUndo; }
  std::function<void()> fDuringDo;

 private:
  Journal& fJournal;
  std::string fName;
  uint8 fCanUndo;
};

// A mouse tool that can be undone only once it has seen real movement, so its place on the undo
// list depends on how it was tracked.
class NotedTool final : public TBasicMouseAction {
 public:
  NotedTool(Journal& journal, std::string name) : fJournal(journal), fName(std::move(name)) {}
  MCResult Track(IMCGraphicContext*, int16 phase, TMCPoint& first, TMCPoint&, TMCPoint& current, uint8 moved,
                 IShMouseAction**) override {
    // An entry gives the phase and then the x of the first and current points: "T.Track 1 10,14
    // moved" is a move from 10 to 14.
    fJournal.push_back(fName + ".Track " + std::to_string(phase) + " " + std::to_string(first.x) + "," +
                       std::to_string(current.x) + (moved ? " moved" : ""));
    if (phase == kTrackMove && moved) fMoved = 1;
    return MC_S_OK;
  }
  MCResult Do() override {
    fJournal.push_back(fName + ".Do");
    return MC_S_OK;
  }
  MCResult Undo() override {
    fJournal.push_back(fName + ".Undo");
    return MC_S_OK;
  }
  uint8 CanUndo() override { return fMoved; }

 private:
  Journal& fJournal;
  std::string fName;
  uint8 fMoved = 0;
};

class ActionServiceTest : public ::testing::Test {
 protected:
  TMCCountedPtr<NotedAction> Action(const char* name, uint8 canUndo = 1) {
    TMCCountedPtr<NotedAction> made;
    made.Adopt(new NotedAction(fJournal, name, canUndo));
    return made;
  }
  TMCCountedPtr<NotedTool> Tool(const char* name) {
    TMCCountedPtr<NotedTool> made;
    made.Adopt(new NotedTool(fJournal, name));
    return made;
  }
  // Clears the journal after comparing, so the next expectation lists only the calls made since
  // this one.
  void ExpectJournal(const Journal& expected) {
    EXPECT_EQ(fJournal, expected);
    fJournal.clear();
  }

  // Declared before the service because members are destroyed in reverse order: the actions that
  // the service still holds refer to this journal, and the service itself was given the log.
  Journal fJournal;
  HostCallLog fLog;
  ActionService fActions{fLog};
};

TEST_F(ActionServiceTest, PostRunsDoOnceAndKeepsOnlyWhatCanBeUndone) {
  struct Case {
    const char* name;
    uint8 canUndo;
    std::size_t kept;
  };
  // The answer must be exactly 1 for the action to be kept; 2 is treated like 0. Each case gets
  // its own service, so the lists start empty.
  for (const Case& c : {Case{"kept", 1, 1}, Case{"not undoable", 0, 0}, Case{"answers 2", 2, 0}}) {
    SCOPED_TRACE(c.name);
    ActionService actions(fLog);
    actions.PostAction(Action("A", c.canUndo), 1007, nullptr);
    ExpectJournal({"A.Do", "A.Do returns"});
    EXPECT_EQ(actions.GetUndoList().size(), c.kept);
  }
}

TEST_F(ActionServiceTest, UndoAndRedoTakeTheLastFirstAndANewPostClearsRedo) {
  fActions.PostAction(Action("A"), 1, nullptr);
  fActions.PostAction(Action("B"), 2, nullptr);
  fJournal.clear();
  EXPECT_TRUE(fActions.Undo());
  EXPECT_TRUE(fActions.Undo());
  // Both actions are undone by now, and an empty list answers false without calling anything.
  EXPECT_FALSE(fActions.Undo());
  EXPECT_TRUE(fActions.Redo());
  ExpectJournal({"B.Undo", "A.Undo", "A.Redo"});
  ASSERT_EQ(fActions.GetRedoList().size(), 1u);
  // At this point A is done again and B waits for redo. Posting C drops B for good, which leaves
  // ids 1 and 3.
  fActions.PostAction(Action("C"), 3, nullptr);
  EXPECT_TRUE(fActions.GetRedoList().empty());
  EXPECT_FALSE(fActions.Redo());
  ASSERT_EQ(fActions.GetUndoList().size(), 2u);
  EXPECT_EQ(fActions.GetUndoList()[0].fCommandId, 1);
  EXPECT_EQ(fActions.GetUndoList()[1].fCommandId, 3);
}

TEST_F(ActionServiceTest, ATrackedToolGetsPressMovesReleaseThenDo) {
  fActions.TrackMouseAction(Tool("T"), 1007, nullptr, nullptr, {10, 0});
  ExpectJournal({"T.Track 0 10,10"});
  EXPECT_TRUE(fActions.IsTracking());
  fActions.MoveTo({10, 0});
  fActions.MoveTo({14, 0});
  fActions.ReleaseAt({20, 0});
  // The first move stays on the pressed point and so has no moved flag. The release at 20 is a new
  // place, so the tool gets one more move there before phase 2, and Do comes last.
  ExpectJournal({"T.Track 1 10,10", "T.Track 1 10,14 moved", "T.Track 1 10,20 moved", "T.Track 2 10,20", "T.Do"});
  EXPECT_FALSE(fActions.IsTracking());
  EXPECT_EQ(fActions.GetUndoList().size(), 1u);
}

// No move is sent for a release at the pressed point, so fMoved stays 0 and CanUndo refuses. Do
// still runs.
TEST_F(ActionServiceTest, AToolReleasedWhereItWasPressedIsNotKept) {
  fActions.TrackMouseAction(Tool("T"), 1007, nullptr, nullptr, {5, 5});
  fActions.ReleaseAt({5, 5});
  ExpectJournal({"T.Track 0 5,5", "T.Track 2 5,5", "T.Do"});
  EXPECT_TRUE(fActions.GetUndoList().empty());
}

TEST_F(ActionServiceTest, PostsAndTracksFromInsideADoWaitUntilItsActionIsKept) {
  TMCCountedPtr<NotedAction> outer = Action("A");
  TMCCountedPtr<NotedAction> inner = Action("B");
  TMCCountedPtr<NotedTool> tool = Tool("T");
  // Both requests arrive while A is still in its Do. The journal must show B starting only after A
  // has returned, and the tool after B, in the order they were asked for.
  outer->fDuringDo = [&] {
    fActions.PostAction(inner, 2, nullptr);
    fActions.TrackMouseAction(tool, 3, nullptr, nullptr, {1, 1});
  };
  fActions.PostAction(outer, 1, nullptr);
  ExpectJournal({"A.Do", "A.Do returns", "B.Do", "B.Do returns", "T.Track 0 1,1"});
  fActions.ReleaseAt({4, 1});
  // The tool joins the list only at its release, and it is kept because moving from 1 to 4 set
  // fMoved.
  ASSERT_EQ(fActions.GetUndoList().size(), 3u);
  EXPECT_EQ(fActions.GetUndoList()[0].fCommandId, 1);
  EXPECT_EQ(fActions.GetUndoList()[1].fCommandId, 2);
  EXPECT_EQ(fActions.GetUndoList()[2].fCommandId, 3);
}

TEST_F(ActionServiceTest, AnExceptionFromABundleIsCaughtAndLogged) {
  TMCCountedPtr<NotedAction> throwing = Action("A");
  throwing->fDuringDo = [] { throw TMCException(MC_E_FAIL, "MThrowing.cpp", 12); };
  fActions.PostAction(throwing, 1, nullptr);
  EXPECT_EQ(fLog.GetExceptionCount(), 1);
  // The log line names the call that failed, the code of MC_E_FAIL in hexadecimal, and the file
  // and line carried by the exception.
  EXPECT_NE(fLog.GetLines().back().find("IShAction::Do: code 0x80004005 (MThrowing.cpp:12)"), std::string::npos);
  // The host goes on: the action still answers CanUndo and is kept.
  EXPECT_EQ(fActions.GetUndoList().size(), 1u);
}

// The single 0 among the modifiers must come back from the direction snap query alone, so a mix-up
// of that field with one of the others would show.
TEST_F(ActionServiceTest, ModifiersAndNoDragStateAreThePersons) {
  EXPECT_EQ(fActions.NoDragState(), 0);
  fActions.SetNoDragState(true);
  fActions.SetModifiers({1, 1, 0, 1});
  EXPECT_EQ(fActions.NoDragState(), 1);
  EXPECT_EQ(fActions.FreeMoveModifier(), 1);
  EXPECT_EQ(fActions.DirectionSnapModifier(), 0);
  EXPECT_EQ(fActions.AlternateModifier(), 1);
}

}  // namespace
