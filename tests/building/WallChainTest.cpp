/*
 * Replays the wall tool on a plan: clicks go through BuildWallClick and mouse moves through the
 * two snapping functions, and the tests then look at the points, walls, rooms and records that
 * result. Both work on one chain, made of the floating end point, the rubber wall that follows it
 * and the lines it may snap to. The first click places a free point, the second fixes it and
 * stretches a rubber wall, and later ones fix that wall and start another, until a click on a
 * point of the chain ends it. Undo is played by reading an earlier record back, which also drops
 * the chain.
 */
#include <gtest/gtest.h>

#include <string>

#include "building/PlanFixture.h"
#include "building/actions/MBuildWallClick.h"
#include "building/modeler/PointSnapping.h"
#include "building/primitive/PEditVerbs.h"
#include "building/primitive/PPickedType.h"

namespace {

// Clicks and moves of a wall tool in a top view, with the chain the modeler would keep.
class WallChainTest : public PlanFixture {
 protected:
  void SetUp() override {
    PlanFixture::SetUp();
    // Set here because the expected positions depend on the settings in force.
    Data().fDefaultWallThickness = 0.2f;
    Data().fSnapDistance = 0.3f;
  }

  // The ray starts 50 above the plan and falls straight down, so x and y are the plan position it
  // hits.
  static MouseRay Down(float x, float y) {
    MouseRay ray;
    ray.fValid = true;
    ray.fOrigin = TVector3(x, y, 50);
    ray.fDirection = TVector3(0, 0, -1);
    return ray;
  }
  static PickedUnderMouse Nothing() { return PickedUnderMouse(); }
  static PickedUnderMouse OnPoint(VPoint* point) {
    PickedUnderMouse picked;
    picked.fType = kPickedPlanPoint;
    picked.fElement = point;
    picked.fPosition = TVector3(point->GetPosition().x, point->GetPosition().y, 0);
    return picked;
  }
  static PickedUnderMouse OnWall(Wall* wall, float x, float y) {
    PickedUnderMouse picked;
    picked.fType = kPickedWall;
    picked.fElement = wall;
    picked.fPosition = TVector3(x, y, 0);
    return picked;
  }

  bool Click(float x, float y, const PickedUnderMouse& picked = Nothing()) {
    WallClick click;
    click.fPicked = picked;
    click.fRay = Down(x, y);
    click.fLevel = 0;
    click.fWallType = fWallType;
    return BuildWallClick(fBuilding, fChain, click);
  }
  // What the modeler does while the mouse moves with the chain open.
  void Move(float x, float y, const PickedUnderMouse& picked = Nothing()) {
    // A move needs an open chain. A failure here leaves only Move, and the calling test runs on.
    ASSERT_TRUE(fHelper);
    uint8 snapped = 0;
    fHelper = SnapPointPos(fBuilding, picked, Down(x, y), fHelper, 0, 0, snapped);
    // Snapping to the lines is the second choice: once the end has snapped to something, another
    // pull could move it off again.
    if (!snapped) SnapCommonPoint(fHelper, fLines, 0, 0, SnapSettings(Data()));
  }
  void MoveAndClick(float x, float y) {
    Move(x, y);
    Click(x, y);
  }
  // The square (0, 0) - (4, 4) drawn counter-clockwise, the last click back on its first point.
  void DrawSquare() {
    // The first click only places a floating point, and the second, on the same spot, fixes it and
    // starts the first wall.
    Click(0, 0);
    Click(0, 0);
    // At this time the floating end has one wall, so that wall's other end is the fixed corner to
    // close on.
    VPoint* first = fHelper->GetWallAt(0)->GetOtherPoint(fHelper);
    MoveAndClick(4, 0);
    MoveAndClick(4, 4);
    MoveAndClick(0, 4);
    Move(0, 0, OnPoint(first));
    Click(0, 0, OnPoint(first));
  }

  std::string Record() {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
    return std::string(stream->GetText());
  }
  void Restore(const std::string& record) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(record);
    ASSERT_EQ(fBuilding->ReadContent(stream), MC_S_OK);
    // The chain and the level pointer belong to the content from before the read, so the one is
    // dropped and the other looked up anew.
    fChain.Drop();
    fLevel = fBuilding->GetLevel(0);
  }

  uint32 Points() { return GetPlan().GetPoints().GetElemCount(); }
  uint32 Walls() { return GetPlan().GetWalls().GetElemCount(); }
  uint32 Rooms() { return GetPlan().GetRooms().GetElemCount(); }

  // Null while no chain is open. After the first click in space only this one is set; the rubber
  // wall below follows with the second.
  TMCCountedPtr<VPoint> fHelper;
  TMCCountedPtr<Wall> fDrawn;
  TMCClassArray<Line2D> fLines;
  // Built on the three members above, where the tests see the effect of each click, so these are
  // declared first.
  WallChain fChain{fHelper, fDrawn, fLines};
  EWallType fWallType = kPlainWall;
};

TEST_F(WallChainTest, AFirstClickInSpaceStartsTheChainWithOneFreeSelectedPoint) {
  ASSERT_TRUE(Click(1.05f, 2.1f));
  ASSERT_EQ(Points(), 1u);
  EXPECT_EQ(Walls(), 0u);
  EXPECT_EQ(fHelper.get(), GetPlan().GetPoints()[0]);
  EXPECT_TRUE(fHelper->HasFlag(kSelectedFlag | kDrawHelperFlag));
  EXPECT_FALSE(fDrawn);
  // The single point follows the mouse, snapped to the grid.
  Move(2.9f, 1.1f);
  EXPECT_TRUE(Near(fHelper->GetPosition(), TVector2(3, 1)));
}

TEST_F(WallChainTest, ASecondClickFixesThePointAndStretchesARubberWallFromIt) {
  Click(0, 0);
  // Kept before the second click, which makes fHelper the new floating end.
  VPoint* first = fHelper;
  Click(0, 0);
  ASSERT_EQ(Points(), 2u);
  ASSERT_EQ(Walls(), 1u);
  EXPECT_NE(fHelper.get(), first);
  ASSERT_TRUE(fDrawn);
  EXPECT_TRUE(fDrawn->HasFlag(kWallBeingDrawnFlag));
  EXPECT_EQ(fDrawn->GetOtherPoint(fHelper), first);
  EXPECT_FALSE(first->HasFlag(kDrawHelperFlag | kSelectedFlag));
  EXPECT_TRUE(fHelper->HasFlag(kSelectedFlag));
  // The rubber wall's start snaps the end along and across it.
  EXPECT_EQ(fLines.GetElemCount(), 1u);
  Move(3.9f, 0.1f);
  EXPECT_TRUE(Near(fHelper->GetPosition(), TVector2(4, 0)));
}

TEST_F(WallChainTest, ClosingOnTheFirstPointGivesFourWallsAndOneRoom) {
  DrawSquare();
  EXPECT_FALSE(fHelper);
  EXPECT_FALSE(fDrawn);
  EXPECT_EQ(fLines.GetElemCount(), 0u);
  // Four points and not five: the closing click joins the floating end to the first corner instead
  // of leaving two points on one spot.
  EXPECT_EQ(Points(), 4u);
  EXPECT_EQ(Walls(), 4u);
  ASSERT_EQ(Rooms(), 1u);
  EXPECT_FALSE(GetPlan().GetRooms()[0]->HasFlag(kRoomNoCeilingFlag));
  for (VPoint* point : GetPlan().GetPoints()) {
    EXPECT_EQ(point->GetWallCount(), 2u);
    EXPECT_FALSE(point->HasFlag(kDrawHelperFlag | kPointSnappedFlag));
  }
  for (Wall* wall : GetPlan().GetWalls()) EXPECT_FALSE(wall->HasFlag(kWallBeingDrawnFlag | kWallSnappedFlag));
}

TEST_F(WallChainTest, ACrenellatedToolGivesTheClosedRoomNoCeiling) {
  // Set before drawing, as each click passes the type on to the wall it makes.
  fWallType = static_cast<EWallType>(1);
  DrawSquare();
  ASSERT_EQ(Rooms(), 1u);
  EXPECT_TRUE(GetPlan().GetRooms()[0]->HasFlag(kRoomNoCeilingFlag));
  EXPECT_NE(GetPlan().GetWalls()[0]->GetWallWithCrenel(), nullptr);
}

TEST_F(WallChainTest, AClickBackOnTheRubberWallsStartRemovesItAndEndsTheChain) {
  Click(0, 0);
  Click(0, 0);
  VPoint* start = fDrawn->GetOtherPoint(fHelper);
  // Moves the end away first, so the rubber wall has a length and the click has to recognise its
  // start by the picked point.
  Move(3, 0);
  Click(0, 0, OnPoint(start));
  EXPECT_FALSE(fHelper);
  EXPECT_FALSE(fDrawn);
  ASSERT_EQ(Points(), 1u);
  EXPECT_EQ(GetPlan().GetPoints()[0], start);
  EXPECT_EQ(Walls(), 0u);
}

TEST_F(WallChainTest, AFirstClickOnAWallSplitsItAndStartsAShortRubberWall) {
  Wall* wall = Join(Point(0, 0), Point(6, 0));
  Click(2.3f, 0.05f, OnWall(wall, 2.3f, 0.05f));
  ASSERT_TRUE(fHelper);
  ASSERT_TRUE(fDrawn);
  // The click at 2.3 splits the wall at 2.5, and the floating end starts 0.2 further on, so the
  // rubber wall has a length from the start. Two halves and the rubber wall make three walls, all
  // meeting at the split.
  EXPECT_TRUE(Near(fHelper->GetPosition(), TVector2(2.7f, 0)));
  VPoint* split = fDrawn->GetOtherPoint(fHelper);
  EXPECT_TRUE(Near(split->GetPosition(), TVector2(2.5f, 0)));
  EXPECT_EQ(split->GetWallCount(), 3u);
  EXPECT_EQ(Walls(), 3u);
}

TEST_F(WallChainTest, NoRecordHoldsTheChainsFloatingEndOrRubberWall) {
  Click(0, 0);
  // The only point so far is the floating one, so the record must not contain a point at all.
  EXPECT_EQ(Record().find("Poin"), std::string::npos);
  Click(0, 0);
  MoveAndClick(4, 0);
  Move(4, 3);
  const std::string record = Record();
  // The fixed corners and the fixed wall only.
  TMCCountedPtr<MemoryTokenStream> copy = MemoryTokenStream::CreateFromText(record);
  // Read into a second building, so that the counts come from the record and not from the live
  // plan. It was made with new and is released by hand at the end.
  BuildingPrim* read = new BuildingPrim();
  ASSERT_EQ(read->ReadContent(copy), MC_S_OK);
  EXPECT_EQ(read->GetLevel(0)->GetPlan().GetPoints().GetElemCount(), 2u);
  EXPECT_EQ(read->GetLevel(0)->GetPlan().GetWalls().GetElemCount(), 1u);
  read->Release();
}

TEST_F(WallChainTest, UndoingAWallClickRemovesTheLastFixedWallAndLeavesNoStrayPointOrWall) {
  Click(0, 0);
  Click(0, 0);
  Move(4, 0);
  // The live plan now holds two points and a rubber wall, but the record has just the fixed
  // corner.
  const std::string before = Record();
  Click(4, 0);
  // The wall just fixed and the new rubber wall; only the first of them is in the record taken
  // next.
  ASSERT_EQ(Walls(), 2u);
  const std::string after = Record();

  Restore(before);
  EXPECT_EQ(Points(), 1u);
  EXPECT_EQ(Walls(), 0u);
  EXPECT_EQ(fBuilding->GetPointHelper(kAllLevels), nullptr);
  // Writing the restored building again must give the same text, so nothing is added or lost on
  // the way through.
  EXPECT_EQ(Record(), before);
  Restore(after);
  EXPECT_EQ(Points(), 2u);
  EXPECT_EQ(Walls(), 1u);
  EXPECT_EQ(Record(), after);
}

TEST_F(WallChainTest, TheChainEndVerbTellsWhereTheFloatingEndIs) {
  EditSession session;
  TMCString255 output;
  // Without a chain there is no end to report, so the verb refuses.
  EXPECT_EQ(RunEditVerb(*fBuilding, session, "chain-end", output), kEditVerbRefused);
  Click(0, 0);
  Click(0, 0);
  Move(2.9f, 1.05f);
  output.Clear();
  EXPECT_EQ(RunEditVerb(*fBuilding, session, "chain-end", output), kEditVerbDone);
  // The mouse was at (2.9, 1.05), so the verb reports the snapped position of the point and not
  // that of the mouse.
  EXPECT_STREQ(output.StrGet(), "chain end 3,1\n");
}

}  // namespace
