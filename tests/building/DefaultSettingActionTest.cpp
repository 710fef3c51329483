// The default-setting command in a modeling room opened in the test process: every code
// with the limits of its setter, undone and redone through the host to the exact values
// around it.

#include <limits>

#include "building/CommandFixture.h"

namespace {

// Posts the default-setting command with a four-letter code and a float, then reads the building
// record to see which value was stored. Each test draws the square room and opens the modeler
// before it posts. A Post is followed by Undo, then Redo, and the field is read after each step.
// Where the building must end as it began, its whole record is taken as text before the command
// and compared at the end.
class DefaultSettingActionTest : public CommandFixture {
 protected:
  // The array reference of length 5 admits only a four-letter literal with its terminator, so a
  // code of another length does not compile.
  static MenuCommandArgs Setting(const char (&code)[5], float value) {
    MenuCommandArgs args;
    args.code = MakeFourCC(code);
    args.value = value;
    return args;
  }
};

TEST_F(DefaultSettingActionTest, EachCodeSetsItsDefaultWithinItsLimitsAndUndoAndRedoPutBackTheExactValues) {
  SquareRoom();
  OpenModeler();
  // One row holds the value sent, the value expected after limiting and the record field to read.
  // The limits follow from the other defaults: level height 1.0 rises to 2.1 + 0.1 + 0.1 = 2.3,
  // floor thickness 1.0 drops to 3 - 0.1 - 2.1 = 0.8, and door height 3.5 drops to 3 - 0.1 - 0.1 =
  // 2.8.
  struct Case {
    uint32 code;
    float value;
    float stored;
    float BuildingPrimData::*field;
  };
  // From the record's defaults: level 3, floor and ceiling 0.1, window 1.2 high at 1.4,
  // door 2.1 high.
  const Case cases[] = {
      {MakeFourCC("DLeH"), 1.0f, 2.3f, &BuildingPrimData::fDefaultLevelHeight},
      {MakeFourCC("DRMi"), 2.0f, 2.0f, &BuildingPrimData::fDefaultRoofMin},
      {MakeFourCC("DRMa"), 9.0f, 9.0f, &BuildingPrimData::fDefaultRoofMax},
      {MakeFourCC("DWaT"), 0.35f, 0.35f, &BuildingPrimData::fDefaultWallThickness},
      {MakeFourCC("DFlT"), 1.0f, 0.8f, &BuildingPrimData::fDefaultFloorThickness},
      {MakeFourCC("DCeT"), 1.0f, 0.8f, &BuildingPrimData::fDefaultCeilingThickness},
      {MakeFourCC("DWiH"), 3.0f, 2.6f, &BuildingPrimData::fDefaultWindowHeight},
      {MakeFourCC("DWiL"), 2.5f, 2.5f, &BuildingPrimData::fDefaultWindowLength},
      {MakeFourCC("DWiA"), 5.0f, 2.3f, &BuildingPrimData::fDefaultWindowAltitude},
      {MakeFourCC("DDoH"), 3.5f, 2.8f, &BuildingPrimData::fDefaultDoorHeight},
      {MakeFourCC("DDoL"), 1.5f, 1.5f, &BuildingPrimData::fDefaultDoorLength},
      {MakeFourCC("DStW"), 3.0f, 3.0f, &BuildingPrimData::fDefaultStairwayWidth},
      {MakeFourCC("DStL"), 4.0f, 4.0f, &BuildingPrimData::fDefaultStairwayLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    MenuCommandArgs args;
    args.code = c.code;
    args.value = c.value;
    const float before = Data().*(c.field);
    ASSERT_TRUE(Post(MenuCommand::SetDefaultSetting, args));
    const float after = Data().*(c.field);
    EXPECT_FLOAT_EQ(after, c.stored);
    ASSERT_TRUE(Undo());
    // Exact equality, unlike the rounded check of the stored value: undo must bring back the very
    // same float.
    EXPECT_EQ(Data().*(c.field), before);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Data().*(c.field), after);
    // Back to the defaults before the next row. A level height left at 2.3 would tighten the
    // limits that the later rows expect.
    ASSERT_TRUE(Undo());
  }
}

TEST_F(DefaultSettingActionTest, UndoPutsBackTheValueBeforeEvenWhenTheRecordBrokeTheLimits) {
  SquareRoom();
  OpenModeler();
  // A door too high for its level, as the host's own panel may write it.
  Data().fDefaultDoorHeight = 2.95f;
  // The request of 2.5 is raised to what the door needs: 2.95 + 0.1 + 0.1 = 3.15.
  ASSERT_TRUE(Post(MenuCommand::SetDefaultSetting, Setting("DLeH", 2.5f)));
  EXPECT_FLOAT_EQ(Data().fDefaultLevelHeight, 3.15f);
  ASSERT_TRUE(Undo());
  // 3.0 lies below the limit of 3.15, so an undo that went through the limits again would give
  // 3.15 here.
  EXPECT_EQ(Data().fDefaultLevelHeight, 3.0f);
  ASSERT_TRUE(Redo());
  EXPECT_FLOAT_EQ(Data().fDefaultLevelHeight, 3.15f);
}

TEST_F(DefaultSettingActionTest, ALevelHeightChangeAndItsUndoMoveTheLevelsThatFollowTheDefault) {
  SquareRoom();
  Level* upper = AddLevelAbove();
  OpenModeler();
  const std::string before = Record();
  ASSERT_TRUE(Post(MenuCommand::SetDefaultSetting, Setting("DLeH", 3.5f)));
  // The upper level starts at 3.0, the default height of the level under it, and must rise with
  // the new default.
  EXPECT_FLOAT_EQ(fBuilding->GetLevel(1)->GetElevation(), 3.5f);
  ASSERT_TRUE(Undo());
  EXPECT_FLOAT_EQ(upper->GetElevation(), 3.0f);
  EXPECT_EQ(Differences(Record(), before), "");
}

TEST_F(DefaultSettingActionTest, TheCurrentValueChangesNothingButIsUndoable) {
  SquareRoom();
  OpenModeler();
  const std::string before = Record();
  // The command succeeds although the value is the current one, so the Undo that follows has a
  // step to take back.
  EXPECT_TRUE(Post(MenuCommand::SetDefaultSetting, Setting("DWaT", Data().fDefaultWallThickness)));
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Differences(Record(), before), "");
  EXPECT_EQ(Data().fDefaultWallThickness, 0.2f);
}

TEST_F(DefaultSettingActionTest, AValueThatIsNoFiniteNumberOrNegativeOrAnUnknownCodeChangesNothingAndIsNotKept) {
  SquareRoom();
  OpenModeler();
  const std::string before = Record();
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f}) {
    EXPECT_FALSE(Post(MenuCommand::SetDefaultSetting, Setting("DDoH", bad)));
    // A refused command must not offer an undo, otherwise the host would keep a step that does
    // nothing.
    EXPECT_EQ(fLast->CanUndo(), 0);
  }
  EXPECT_FALSE(Post(MenuCommand::SetDefaultSetting, Setting("DSpa", 2)));
  EXPECT_EQ(Differences(Record(), before), "");
  EXPECT_EQ(Data().fDefaultDoorHeight, 2.1f);
}

}  // namespace
