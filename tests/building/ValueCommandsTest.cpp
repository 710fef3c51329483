// The value commands in a modeling room opened in the test process: a level's height, a
// dimension of the selected elements by kind, the crenel shape; each posted as the menu
// handlers and the panel post it, undone and redone through the host.

#include <cmath>
#include <functional>
#include <limits>

#include "building/CommandFixture.h"
#include "building/actions/BuildingDimensions.h"
#include "building/actions/DimensionAction.h"
#include "building/actions/LevelHeightAction.h"
#include "building/elements/PWallWithCrenel.h"

namespace {

class ValueCommandsTest : public CommandFixture {
 protected:
  // A room of four walls, a crenellated wall beside it and a hip roof, all selected.
  void OpenOnEverythingSelected() {
    // The elements are built before the selection is made, because the dimension commands act on
    // the selection and would miss a wall or roof added later.
    SquareRoom();
    fLevel->MakeWall(FindOrMake({10, 0}), FindOrMake({14, 0}), kCrenelWallOpt0, 0);
    RectangleRoof(kHipRoof);
    OpenModeler();
    fBuilding->SetSelection(1);
  }

 public:
  // What the cases of a table read, found again each time: an undo reads the building
  // back from its snapshot, with new elements.
  Plan& LivePlan() { return fBuilding->GetLevel(0)->GetPlan(); }
  Wall* FirstWall() { return LivePlan().GetWalls()[0]; }
  Room* TheRoom() { return LivePlan().GetRooms()[0]; }
  Roof* TheRoof() { return LivePlan().GetRoofs()[0]; }
  // Returns the first crenellated wall, found by kind, because the plain walls of the room share
  // the list. The result is null when there is none, and the tests use it unchecked, so
  // OpenOnEverythingSelected must have run before.
  WallWithCrenel* Crenel() {
    for (Wall* wall : LivePlan().GetWalls())
      if (WallWithCrenel* crenel = wall->GetWallWithCrenel()) return crenel;
    return nullptr;
  }
};

// Each row runs the same cycle: record, post, read, undo, redo, undo. Both directions are judged
// by comparing whole records, so a command that also touched something beside its own value would
// be noticed.
TEST_F(ValueCommandsTest, EachDimensionKindSetsItsValueOnTheSelectionAndUndoesToTheRecordBefore) {
  OpenOnEverythingSelected();
  struct Case {
    int32 kind;
    float value;
    // Differs from the posted value in the segment count row only, where 7.9 is cut to 7.
    float expected;
    int32 nameEntry;
    // Takes the test as an argument, so that the lookup runs anew at each read and no row holds a
    // pointer from before an undo.
    std::function<float(ValueCommandsTest&)> read;
  };
  // The segment row reads the point count less one, since n segments have n + 1 points: 7 segments
  // are stored as 8 points.
  const Case cases[] = {
      {kFloorThicknessDimension, 0.3f, 0.3f, 49, [](ValueCommandsTest& t) { return t.TheRoom()->GetEffectiveFloorThickness(); }},
      {kCeilingThicknessDimension, 0.25f, 0.25f, 50, [](ValueCommandsTest& t) { return t.TheRoom()->GetEffectiveCeilingThickness(); }},
      {kWallThicknessDimension, 0.4f, 0.4f, 34, [](ValueCommandsTest& t) { return t.FirstWall()->GetEffectiveThickness(); }},
      {kWallHeightDimension, 2.5f, 2.5f, 51, [](ValueCommandsTest& t) { return t.FirstWall()->GetWallHeight(); }},
      {kWallArcOffsetDimension, 0.75f, 0.75f, 55, [](ValueCommandsTest& t) { return t.FirstWall()->GetArcOffset(); }},
      {kWallArcSegmentCountDimension, 7.9f, 7, 56,
       [](ValueCommandsTest& t) { return static_cast<float>(t.FirstWall()->GetArcPointCount() - 1); }},
      {kCrenelHeightDimension, 0.6f, 0.6f, 58, [](ValueCommandsTest& t) { return t.Crenel()->GetCrenelHeight(); }},
      {kCrenelWidthDimension, 0.45f, 0.45f, 59, [](ValueCommandsTest& t) { return t.Crenel()->GetCrenelWidth(); }},
      {kCrenelSpacingDimension, 0.35f, 0.35f, 60, [](ValueCommandsTest& t) { return t.Crenel()->GetCrenelSpacing(); }},
      {kCrenelOffsetDimension, 0.15f, 0.15f, 61, [](ValueCommandsTest& t) { return t.Crenel()->GetCrenelOffset(); }},
      {kRoofMaxDimension, 9, 9, 52, [](ValueCommandsTest& t) { return t.TheRoof()->GetEffectiveMax(); }},
      {kRoofMinDimension, 2.5f, 2.5f, 53, [](ValueCommandsTest& t) { return t.TheRoof()->GetEffectiveMin(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(DimensionNameEntry(c.kind), c.nameEntry);
    const std::string before = Record();
    // Read before the post, as this is the value the action has to remember.
    const float old = c.read(*this);
    ASSERT_TRUE(Post(MenuCommand::SetDimension, Value(c.value, c.kind)));
    EXPECT_FLOAT_EQ(c.read(*this), c.expected);
    const std::string after = Record();
    // The old-value list holds the value each changed element had.
    const TMCArray<float>& olds = static_cast<DimensionAction*>(fLast.get())->GetOldValues();
    // An empty list has to stop the test here, as the next line reads its first entry.
    ASSERT_FALSE(olds.IsEmpty());
    EXPECT_FLOAT_EQ(olds[0], old);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Differences(Record(), before), "");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Differences(Record(), after), "");
    // Takes the redone value out again, so that the next row starts from the same building as this
    // one did.
    ASSERT_TRUE(Undo());
  }
}

// A shape is a code and no length, so the dimension command has nothing to set for this kind. Post
// still returns true, unlike for a value that is not finite, which is refused.
TEST_F(ValueCommandsTest, TheCrenelShapeKindInADimensionCommandChangesNothingButIsUndoable) {
  OpenOnEverythingSelected();
  const std::string before = Record();
  EXPECT_EQ(DimensionNameEntry(kCrenelShapeDimension), 62);
  EXPECT_TRUE(Post(MenuCommand::SetDimension, Value(3, kCrenelShapeDimension)));
  EXPECT_EQ(Differences(Record(), before), "");
  // Kinds outside 0 to 12 change nothing either and are named like a wall thickness.
  EXPECT_TRUE(Post(MenuCommand::SetDimension, Value(3, 13)));
  EXPECT_EQ(Differences(Record(), before), "");
  EXPECT_EQ(DimensionNameEntry(13), 34);
  EXPECT_EQ(DimensionNameEntry(-1), 34);
}

// The value is held to 1 to 255 and then cut to a whole number: 7.9 gives 7, while 0.5 is lifted
// to 1 before it could become 0 segments. -3e9 lies below the smallest int32 and also ends at 1.
TEST_F(ValueCommandsTest, ASegmentCountIsHeldInsideTheArcRangeBeforeItIsTruncated) {
  EXPECT_EQ(ArcSegmentsOf(7.9f), 7);
  EXPECT_EQ(ArcSegmentsOf(0.5f), 1);
  EXPECT_EQ(ArcSegmentsOf(-3e9f), 1);
  // Truncated first, 3e9 would be no int32: the range is applied before.
  EXPECT_EQ(ArcSegmentsOf(3e9f), 255);
  EXPECT_EQ(ArcSegmentsOf(std::numeric_limits<float>::max()), 255);
}

TEST_F(ValueCommandsTest, AValueThatIsNoFiniteNumberChangesNothingAndLeavesNoUndoStep) {
  OpenOnEverythingSelected();
  const std::string before = Record();
  // NaN needs its own case: comparisons with it are false, so a plain range check would let it
  // through.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
    for (int32 kind = 0; kind <= 12; ++kind) {
      SCOPED_TRACE(kind);
      EXPECT_FALSE(Post(MenuCommand::SetDimension, Value(bad, kind)));
      // A refused command is still kept in fLast, which lets the test ask it for its undo state.
      EXPECT_EQ(fLast->CanUndo(), 0);
    }
    // Level heights name their levels by index and ignore the selection; the arguments are made
    // afresh in this loop, so the list holds one entry each time.
    MenuCommandArgs height;
    height.indices.AddElem(0);
    height.value = bad;
    EXPECT_FALSE(Post(MenuCommand::SetLevelHeight, height));
  }
  EXPECT_EQ(Differences(Record(), before), "");
}

TEST_F(ValueCommandsTest, TheCrenelShapeCommandSetsTheShapeOfTheSelectedCrenellatedWalls) {
  OpenOnEverythingSelected();
  const std::string before = Record();
  MenuCommandArgs args;
  args.kind = kCrenelShapeDimension;
  // The shape travels as a four-character code in its own field, not in the float value.
  args.code = MakeFourCC("Opt3");
  ASSERT_TRUE(Post(MenuCommand::SetUInt32Value, args));
  EXPECT_EQ(Crenel()->GetCrenelShape(), MakeFourCC("Opt3"));
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Differences(Record(), before), "");
  // Opt0 is the shape the wall was built with. The wall is looked up again, since the undo may
  // have replaced it.
  EXPECT_EQ(Crenel()->GetCrenelShape(), MakeFourCC("Opt0"));
  // Another kind is a no-op step; a code that is no shape is refused.
  args.kind = kWallThicknessDimension;
  EXPECT_TRUE(Post(MenuCommand::SetUInt32Value, args));
  EXPECT_EQ(Differences(Record(), before), "");
  args.kind = kCrenelShapeDimension;
  // Opt5 has the form of a shape code with a wrong digit, Op10 differs from Opt0 in its third
  // character, and 0 is no text at all.
  for (const uint32 bad : {MakeFourCC("Opt5"), MakeFourCC("Op10"), 0u}) {
    args.code = bad;
    EXPECT_FALSE(Post(MenuCommand::SetUInt32Value, args));
  }
  EXPECT_EQ(Differences(Record(), before), "");
}

// A stored height of -1 means that the level follows the default. Posting the default height
// stores -1 instead of the number, and the two undo steps then go back over 4 to -1. The pointers
// to both levels are used across the undo, so the test relies on the same Level objects staying in
// place.
TEST_F(ValueCommandsTest, ALevelSetToTheDefaultHeightAndUndoneFollowsTheDefaultAgain) {
  SquareRoom();
  Level* upper = AddLevelAbove();
  OpenModeler();
  MenuCommandArgs args;
  args.indices.AddElem(0);
  args.value = 4;
  ASSERT_TRUE(Post(MenuCommand::SetLevelHeight, args));
  EXPECT_EQ(fLevel->GetHeight(), 4);
  // The upper level stands on the lower one, so its elevation is the lower level's height.
  EXPECT_FLOAT_EQ(upper->GetElevation(), 4);
  const std::string four = Record();
  args.value = Data().fDefaultLevelHeight;
  ASSERT_TRUE(Post(MenuCommand::SetLevelHeight, args));
  EXPECT_EQ(fLevel->GetHeight(), -1);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Differences(Record(), four), "");
  ASSERT_TRUE(Undo());
  EXPECT_EQ(fLevel->GetHeight(), -1);
  EXPECT_FLOAT_EQ(upper->GetElevation(), Data().fDefaultLevelHeight);
  // It follows a later change of the default.
  Data().SetDefaultLevelHeight(3.5f, 0);
  // With the number stored in place of -1, the level would have stayed at the old default.
  EXPECT_FLOAT_EQ(fLevel->GetEffectiveHeight(), 3.5f);
}

TEST_F(ValueCommandsTest, AListedLevelIsChangedAndRecordedOnceAndLevelsThatDoNotExistAreLeftOut) {
  SquareRoom();
  Level* upper = AddLevelAbove();
  OpenModeler();
  const std::string before = Record();
  MenuCommandArgs args;
  // Only levels 0 and 1 exist, each listed twice; 7 and -3 name none. If a level were recorded a
  // second time, that entry would hold the new 5 in place of -1, and an undo could bring back the
  // wrong height.
  for (const int32 index : {1, 0, 1, 7, -3, 0}) args.indices.AddElem(index);
  args.value = 5;
  ASSERT_TRUE(Post(MenuCommand::SetLevelHeight, args));
  EXPECT_EQ(fLevel->GetHeight(), 5);
  EXPECT_EQ(upper->GetHeight(), 5);
  const std::string after = Record();
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Differences(Record(), before), "");
  EXPECT_EQ(upper->GetHeight(), -1);
  ASSERT_TRUE(Redo());
  EXPECT_EQ(Differences(Record(), after), "");
}

}  // namespace
