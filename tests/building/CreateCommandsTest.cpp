/*
 * Runs the roof and roof profile commands directly on a building and judges them by its stored
 * text. Roofs made by command id are compared with roofs made by type, on a building reset in
 * between. Profile changes go through a BuildingRecorder, whose swap must bring the earlier text
 * back. The failure tests refuse one allocation per run, a later one each time, and switch the
 * refusal off before the building is written or swapped, because those steps allocate too.
 */
#include <gtest/gtest.h>

#include <string>

#include "building/FacadeFixture.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/actions/MRoofForCommand.h"
#include "building/actions/MApplyRoofProfile.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoofProfile.h"

namespace {

// An eave preset of several points, laid in one by one.
const ERoofProfileID kPreset = static_cast<ERoofProfileID>(3);

class CreateCommandsTest : public FacadeFixture {
 protected:
  std::string Record() {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
    return std::string(stream->GetText());
  }
  // The roof's zone as the record writes it: its shape, without its marks.
  std::string Zone() {
    // Cuts from the first "Zone {" to the next "Prof {" after it, and gives an empty string when
    // there is no zone. With no "Prof {" the length becomes huge and substr stops at the end of
    // the text.
    const std::string record = Record();
    const size_t from = record.find("Zone {");
    return from == std::string::npos ? std::string() : record.substr(from, record.find("Prof {") - from);
  }
  Roof* SelectedRoofOverASquare() {
    SquareRoom(fLevel, 0, 0, 4);
    Roof* roof = fBuilding->BuildRoof(kHipRoof);
    fBuilding->SetSelection(0);
    roof->SetSelection(1);
    return roof;
  }
};

TEST_F(CreateCommandsTest, RoofCommandsBuildTheirShapes) {
  struct Case {
    int32 command;
    ERoofType type;
  };
  // Three of the ids, 2037, 2038 and 2100, give the same hip roof.
  const Case cases[] = {{2038, kHipRoof},     {2039, kRidgedHipRoof}, {2042, kGableYRoof}, {2046, kShedMaxXRoof},
                        {2077, kRimRoof},     {2100, kHipRoof},       {2037, kHipRoof}};
  for (const Case& c : cases) EXPECT_EQ(RoofTypeForCommand(c.command), c.type) << c.command;

  for (const Case& c : cases) {
    ResetBuilding();
    SquareRoom(fLevel, 0, 0, 4);
    Roof* roof = BuildRoofForCommand(fBuilding, c.command);
    ASSERT_NE(roof, nullptr) << c.command;
    EXPECT_TRUE(Selected(roof));
    EXPECT_FALSE(Selected(GetPlan().GetRooms()[0]));
    // Kept as text because the reset that follows does away with the roof itself.
    const std::string made = Zone();
    ResetBuilding();
    SquareRoom(fLevel, 0, 0, 4);
    Roof* direct = fBuilding->BuildRoof(c.type);
    ASSERT_NE(direct, nullptr);
    fBuilding->SetSelection(0);
    direct->SetSelection(1);
    EXPECT_EQ(made, Zone()) << c.command;
  }
}

TEST_F(CreateCommandsTest, ARoofCommandWithNothingToRoofChangesNothing) {
  VPoint* point = Point(1, 1);
  // The point is selected beforehand to show that a command which builds nothing also leaves the
  // selection alone, although a successful one moves it to the new roof.
  point->SetSelection(1);
  EXPECT_EQ(BuildRoofForCommand(fBuilding, 2039), nullptr);
  EXPECT_TRUE(Selected(point));
  EXPECT_EQ(GetPlan().GetRoofs().GetElemCount(), 0u);
}

TEST_F(CreateCommandsTest, ARoofProfileIsSetOnTheSelectedRoofsAndCanBeUndone) {
  Roof* roof = SelectedRoofOverASquare();
  const std::string before = Record();
  BuildingRecorder recorder;
  EXPECT_TRUE(ApplyRoofProfile(fBuilding, recorder, kPreset, 0, 0));
  EXPECT_NE(Record(), before);
  EXPECT_GT(roof->GetProfile().GetList(kEaveOutsideProfile).GetElemCount(), 0u);
  // The recorder holds the state from before the command, and swapping puts it back into the
  // building.
  ASSERT_EQ(recorder.SwapBuilding(fBuilding), MC_S_OK);
  EXPECT_EQ(Record(), before);
}

TEST_F(CreateCommandsTest, ARoofProfileThatFailsHalfwayLeavesTheBuildingAsItWasAndNothingToUndo) {
  SelectedRoofOverASquare();
  const std::string before = Record();
  // Refuse each allocation of the command in turn until one run needs no refusal.
  bool completed = false;
  int32 restored = 0;
  for (uint64 n = 1; n < 5000 && !completed; ++n) {
    BuildingRecorder recorder;
    fEnvironment->Memory().FailAllocation(n);
    const bool undoable = ApplyRoofProfile(fBuilding, recorder, kPreset, 0, 0);
    fEnvironment->Memory().FailAllocation(0);
    if (undoable) {
      completed = true;
      // A completed run is undone here, so the comparison below holds for completed and failed
      // runs alike.
      ASSERT_EQ(recorder.SwapBuilding(fBuilding), MC_S_OK);
    } else if (recorder.HasSnapshot()) {
      // Counts failures that came after the snapshot was taken. Earlier ones had changed nothing,
      // so without this count the test could pass without a single real restoration.
      ++restored;
    }
    EXPECT_EQ(Record(), before) << n;
  }
  EXPECT_TRUE(completed);
  EXPECT_GT(restored, 0);
}

TEST_F(CreateCommandsTest, ARoofProfileFailureIsLoggedUnderTheCommand) {
  SelectedRoofOverASquare();
  ExpectLogged(
      [this] {
        for (uint64 n = 1; n < 5000; ++n) {
          BuildingRecorder recorder;
          fEnvironment->Memory().FailAllocation(n);
          const bool undoable = ApplyRoofProfile(fBuilding, recorder, kPreset, 0, 0);
          fEnvironment->Memory().FailAllocation(0);
          // Stops at the first failure past the snapshot. The return leaves the lambda only, and
          // ExpectLogged then looks at what was logged.
          if (!undoable && recorder.HasSnapshot()) return;
        }
      },
      "RoofProfileAction::Do");
}

}  // namespace
