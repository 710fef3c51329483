/*
 * Checks the recorders that make moves and bends in a building undoable: one for selected points
 * and room objects, one for wall curves, one for objects on walls and in rooms. A test builds a
 * small plan with the fixture, sets the selection, lets a recorder save it, changes the plan and
 * then swaps or resets. A swap exchanges the recorded state with the current one, so the first
 * swap acts as undo and the next as redo. The selection and hidden flags must be set before the
 * save, because they decide what enters the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/FacadeFixture.h"
#include "building/actions/ObjectPosRecorder.h"
#include "building/actions/PositionRecorder.h"
#include "building/actions/WallCurveRecorder.h"
#include "runtime/TokenStream.h"

namespace {

using PositionRecordersTest = FacadeFixture;

// Compares the floats exactly, so a position that was recomputed and came back with a rounding
// error fails. Tests that look only at an object's centre use Near with a tolerance instead.
bool Same(const TVector2& a, const TVector2& b) { return a.x == b.x && a.y == b.y; }

TEST_F(PositionRecordersTest, SelectionWithoutRoomObjectsSwapsBackExactly) {
  RoomInside(Square(0, 0, 4));
  Point(7.3f, -1.1f);
  fBuilding->SetSelection(1);
  std::vector<TVector2> before;
  for (VPoint* p : GetPlan().GetPoints()) before.push_back(p->GetPosition());

  PositionRecorder record;
  record.SavePosition(fBuilding);
  // Four corners of the square room plus the loose point make five.
  EXPECT_EQ(record.GetPositions().GetElemCount(), 5u);
  EXPECT_TRUE(record.GetCentres().IsEmpty());

  fBuilding->OffsetSelection(TVector2(0.1f, 0.7f), kAllLevels);
  std::vector<TVector2> moved;
  for (VPoint* p : GetPlan().GetPoints()) moved.push_back(p->GetPosition());

  // The record takes over the moved positions while it hands back the saved ones. That is why the
  // second swap below can be checked against moved without a new save.
  record.SwapPosition(fBuilding);
  for (uint32 i = 0; i < GetPlan().GetPoints().GetElemCount(); ++i)
    EXPECT_TRUE(Same(GetPlan().GetPoints()[i]->GetPosition(), before[i])) << i;
  record.SwapPosition(fBuilding);
  for (uint32 i = 0; i < GetPlan().GetPoints().GetElemCount(); ++i)
    EXPECT_TRUE(Same(GetPlan().GetPoints()[i]->GetPosition(), moved[i])) << i;
}

TEST_F(PositionRecordersTest, RoomObjectCentresAreRecordedAndSwapped) {
  Room* room = RoomInside(Square(0, 0, 8));
  RoomSubObject* selected = Stairway(room, TVector2(3, 3));
  RoomSubObject* other = Stairway(room, TVector2(6, 6));
  // Clears the selection first, so that the one stairway is all there is to record. The room's
  // corners stay unselected, which is why the list of positions is expected to be empty below.
  fBuilding->SetSelection(0);
  selected->SetSelection(true);

  PositionRecorder record;
  record.SavePosition(fBuilding);
  ASSERT_EQ(record.GetCentres().GetElemCount(), 1u);
  EXPECT_TRUE(record.GetPositions().IsEmpty());

  selected->SetPolylineCenter(TVector2(5, 2), false);
  record.SwapPosition(fBuilding);
  EXPECT_TRUE(Near(selected->GetCenter2D(), TVector2(3, 3), 1e-4f));
  // This stairway was not selected when the record was made, so its centre must not take part in
  // the swap.
  EXPECT_TRUE(Near(other->GetCenter2D(), TVector2(6, 6), 1e-4f));
  record.SwapPosition(fBuilding);
  EXPECT_TRUE(Near(selected->GetCenter2D(), TVector2(5, 2), 1e-4f));
}

TEST_F(PositionRecordersTest, RoomObjectOutlinesSwapBackToTheVeryPoints) {
  Room* room = RoomInside(Square(-3, -3, 9));
  std::vector<RoomSubObject*> stairways;
  for (const TVector2& centre : {TVector2(-0.823f, 3.0616f), TVector2(1.177f, -1.9384f), TVector2(3.1f, 2.3f)})
    stairways.push_back(Stairway(room, centre));
  fBuilding->SetSelection(0);
  // Gathers the outline points of the stairways in creation order, so that an index names the same
  // point in the lists taken before the move, after it and after a swap.
  const auto outlines = [&stairways] {
    std::vector<TVector2> points;
    for (RoomSubObject* stairway : stairways)
      for (OutlinePoint* p : stairway->GetOutline()) points.push_back(p->GetPosition());
    return points;
  };
  for (RoomSubObject* stairway : stairways) stairway->SetSelection(true);
  const std::vector<TVector2> before = outlines();
  PositionRecorder record;
  record.SavePosition(fBuilding);
  // Moved by amounts that no centre takes back without rounding the points.
  fBuilding->OffsetSelection(TVector2(0.1f, 0.7f), kAllLevels);
  const std::vector<TVector2> moved = outlines();
  // Undo, redo and undo again on one record: the expected lists follow the state that the building
  // should show after each swap.
  for (const std::vector<TVector2>* expected : {&before, &moved, &before}) {
    record.SwapPosition(fBuilding);
    const std::vector<TVector2> now = outlines();
    ASSERT_EQ(now.size(), expected->size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_TRUE(Same(now[i], (*expected)[i])) << i;
  }
  // The three swaps end on the saved state, so the centre worked out from the restored outline
  // must be the one the first stairway was created with.
  stairways[0]->ValidateCenter();
  EXPECT_TRUE(Near(stairways[0]->GetCenter2D(), TVector2(-0.823f, 3.0616f), 1e-4f));
}

TEST_F(PositionRecordersTest, HiddenLevelsPointsAreNeitherRecordedNorRestored) {
  VPoint* shown = Point(1, 1);
  Level* upper = AddLevel();
  // The fixture places new points on fLevel, so the second point lands on the upper level.
  fLevel = upper;
  VPoint* hidden = Point(2, 2);
  shown->SetFlag(kSelectedFlag);
  hidden->SetFlag(kSelectedFlag);
  // The point on this level keeps its own selected flag. Only the level's hidden flag can be what
  // keeps it out of the record.
  upper->SetFlag(kHiddenFlag);

  PositionRecorder record;
  record.SavePosition(fBuilding);
  EXPECT_EQ(record.GetPositions().GetElemCount(), 1u);

  shown->SetPosition(TVector2(5, 5));
  hidden->SetPosition(TVector2(6, 6));
  record.SwapPosition(fBuilding);
  EXPECT_TRUE(Same(shown->GetPosition(), TVector2(1, 1)));
  EXPECT_TRUE(Same(hidden->GetPosition(), TVector2(6, 6)));
}

TEST_F(PositionRecordersTest, SwapStopsAtTheEndOfAShortRecord) {
  VPoint* a = Point(1, 1);
  VPoint* b = Point(2, 2);
  a->SetFlag(kSelectedFlag);
  PositionRecorder record;
  record.SavePosition(fBuilding);
  // Selecting b after the save leaves two selected points for one recorded position. Point a takes
  // that position and returns to (1, 1); b finds the record used up and must stay at (4, 4).
  b->SetFlag(kSelectedFlag);
  a->SetPosition(TVector2(3, 3));
  b->SetPosition(TVector2(4, 4));
  record.SwapPosition(fBuilding);
  EXPECT_TRUE(Same(a->GetPosition(), TVector2(1, 1)));
  EXPECT_TRUE(Same(b->GetPosition(), TVector2(4, 4)));
}

TEST_F(PositionRecordersTest, WallCurvesOfHiddenWallsAndLevelsAreNotRecorded) {
  Wall* shown = Join(Point(0, 0), Point(4, 0));
  Wall* hiddenWall = Join(Point(0, 5), Point(4, 5));
  Level* upper = AddLevel();
  fLevel = upper;
  Wall* onHiddenLevel = Join(Point(0, 0), Point(4, 0));
  // All three walls are selected, so selection cannot explain a missing record: one wall is hidden
  // itself and another stands on a hidden level.
  for (Wall* w : {shown, hiddenWall, onHiddenLevel}) w->SetFlag(kSelectedFlag);
  hiddenWall->SetFlag(kHiddenFlag);
  upper->SetFlag(kHiddenFlag);

  WallCurveRecorder record;
  record.SaveWallCurve(fBuilding);
  ASSERT_EQ(record.GetCurves().GetElemCount(), 1u);
  EXPECT_EQ(record.GetCurves()[0].fLevelIndex, 0);
  // A curve record names its wall by level index and by index in that level's wall list, not by
  // pointer.
  EXPECT_EQ(record.GetCurves()[0].fWallIndex, fBuilding->GetLevel(0)->GetPlan().GetWalls().FindElem(shown));
}

TEST_F(PositionRecordersTest, WallCurveSwapsTwiceBackToTheBend) {
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  wall->SetArcOffset(0.5f);
  wall->SetArcPointCount(7);
  wall->SetFlag(kSelectedFlag);
  WallCurveRecorder record;
  record.SaveWallCurve(fBuilding);
  ASSERT_EQ(record.GetCurves().GetElemCount(), 1u);
  // The record counts segments, not points: 7 arc points bound 6 segments. The swap has to convert
  // back, so that 6 gives 7 points again.
  EXPECT_EQ(record.GetCurves()[0].fSegmentCount, 6);

  wall->SetArcOffset(-1.25f);
  wall->SetArcPointCount(3);
  record.SwapWallCurve(fBuilding);
  EXPECT_EQ(wall->GetArcOffset(), 0.5f);
  EXPECT_EQ(wall->GetArcPointCount(), 7);
  record.SwapWallCurve(fBuilding);
  EXPECT_EQ(wall->GetArcOffset(), -1.25f);
  EXPECT_EQ(wall->GetArcPointCount(), 3);
}

TEST_F(PositionRecordersTest, WallCurveRecordOfAVanishedWallIsSkippedAndTheOthersSwap) {
  Wall* first = Join(Point(0, 0), Point(4, 0));
  Wall* second = Join(Point(0, 5), Point(4, 5));
  first->SetFlag(kSelectedFlag);
  second->SetFlag(kSelectedFlag);
  WallCurveRecorder record;
  record.SaveWallCurve(fBuilding);
  // The counted pointer keeps the wall alive while DeleteWall takes it out of the plan. Removing
  // the later wall leaves index 0 valid for the first record, while index 1 no longer names a
  // wall.
  const TMCCountedPtr<Wall> gone(GetPlan().GetWalls()[1]);
  gone->DeleteWall();
  GetPlan().GetWalls()[0]->SetArcOffset(2);
  record.SwapWallCurve(fBuilding);
  // The first wall was straight when saved, so the bend of 2 has to give way to 0 even though the
  // other record is skipped.
  EXPECT_EQ(GetPlan().GetWalls()[0]->GetArcOffset(), 0);
}

// Two selected windows, one on each wall; the drag carries the first window onto the
// second wall, after the window that wall already had. A restore that matched records to
// objects by walking the walls would give the first record to the second window.
TEST_F(PositionRecordersTest, ObjectsDraggedOntoAnotherWallReturnAsThemselves) {
  Wall* left = Join(Point(0, 0), Point(8, 0));
  Wall* right = Join(Point(0, 5), Point(8, 5));
  WallSubObject* carried = Window(left, 2);
  WallSubObject* stays = Window(right, 6);
  fBuilding->SetSelection(0);
  carried->SetSelection(true);
  stays->SetSelection(true);

  // Mode 0 records whole outlines and mode 1 only centres; the return to the right wall must work
  // with both.
  for (uint8 mode : {uint8{0}, uint8{1}}) {
    SCOPED_TRACE(mode);
    ObjectPosRecorder record(mode);
    record.SavePosition(fBuilding);
    ASSERT_EQ(record.GetWallRecords().GetElemCount(), 2u);

    carried->SetOnWall(right);
    carried->SetPolylineCenter(TVector2(3, 1.5f), false);
    stays->SetPolylineCenter(TVector2(7, 1.5f), false);
    // A reset writes the saved state back without taking the current one into the record. The swap
    // further down relies on this, as it restores the same wall and centre from the same record.
    record.ResetPosition(fBuilding);
    EXPECT_EQ(carried->GetWall(), left);
    EXPECT_EQ(stays->GetWall(), right);
    EXPECT_TRUE(Near(carried->GetCenter2D(), TVector2(2, 1.5f), 1e-4f));
    EXPECT_TRUE(Near(stays->GetCenter2D(), TVector2(6, 1.5f), 1e-4f));

    carried->SetOnWall(right);
    carried->SetPolylineCenter(TVector2(3, 1.5f), false);
    record.SwapPosition(fBuilding);
    EXPECT_EQ(carried->GetWall(), left);
    EXPECT_TRUE(Near(carried->GetCenter2D(), TVector2(2, 1.5f), 1e-4f));
    record.SwapPosition(fBuilding);
    EXPECT_EQ(carried->GetWall(), right);
    EXPECT_TRUE(Near(carried->GetCenter2D(), TVector2(3, 1.5f), 1e-4f));
    EXPECT_EQ(stays->GetWall(), right);
    // The third swap puts the window back on its first wall, so the next mode starts from the same
    // layout.
    record.SwapPosition(fBuilding);
    EXPECT_EQ(carried->GetWall(), left);
  }
}

TEST_F(PositionRecordersTest, CentreModeRecordsCentresAndOutlineModeOutlines) {
  Wall* wall = Join(Point(0, 0), Point(8, 0));
  WallSubObject* window = Window(wall, 2);
  window->SetSelection(true);
  ObjectPosRecorder centres(1);
  centres.SavePosition(fBuilding);
  ObjectPosRecorder outlines(0);
  outlines.SavePosition(fBuilding);
  ASSERT_EQ(centres.GetWallRecords().GetElemCount(), 1u);
  EXPECT_FALSE(centres.GetWallRecords()[0].IsOutline());
  EXPECT_EQ(centres.GetWallRecords()[0].fPoints.GetElemCount(), 1u);
  ASSERT_EQ(outlines.GetWallRecords().GetElemCount(), 1u);
  EXPECT_TRUE(outlines.GetWallRecords()[0].IsOutline());
  EXPECT_EQ(outlines.GetWallRecords()[0].fPoints.GetElemCount(), window->GetOutline().GetElemCount());

  const TVector2 corner = window->GetOutline()[0]->GetPosition();
  // Scaling changes the size of the window, which a recorded centre says nothing about. Only the
  // outline record can bring the corner back exactly.
  window->ScalePolyline(TVector2(2, 2), false);
  outlines.ResetPosition(fBuilding);
  EXPECT_TRUE(Same(window->GetOutline()[0]->GetPosition(), corner));
}

TEST_F(PositionRecordersTest, OutlineEditedObjectsKeepTheirWholeOutlineInBothModes) {
  Room* room = RoomInside(Square(0, 0, 8));
  RoomSubObject* edited = Stairway(room, TVector2(4, 4));
  fBuilding->SetSelection(0);
  // An object in outline editing can have single corners moved, and one centre could not undo
  // that. So even mode 1 has to record the outline here.
  edited->SetFlag(kObjectOutlineEditFlag);
  edited->GetOutline()[0]->SetFlag(kSelectedFlag);
  // Read once for both modes, since the swap at the end of each pass restores this corner for the
  // next one.
  const TVector2 corner = edited->GetOutline()[0]->GetPosition();
  for (uint8 mode : {uint8{0}, uint8{1}}) {
    ObjectPosRecorder record(mode);
    record.SavePosition(fBuilding);
    ASSERT_EQ(record.GetRoomRecords().GetElemCount(), 1u) << int(mode);
    EXPECT_TRUE(record.GetRoomRecords()[0].IsOutline()) << int(mode);
    edited->OffsetPolylinePoints(TVector2(0.5f, 0.5f));
    record.SwapPosition(fBuilding);
    EXPECT_TRUE(Same(edited->GetOutline()[0]->GetPosition(), corner)) << int(mode);
  }
}

TEST_F(PositionRecordersTest, ObjectsOfHiddenHostsAreNotRecorded) {
  Wall* wall = Join(Point(0, 0), Point(8, 0));
  Window(wall, 2)->SetSelection(true);
  // The window itself is selected and not hidden; the hidden flag on its wall is enough to leave
  // it out.
  wall->SetFlag(kHiddenFlag);
  ObjectPosRecorder record(1);
  record.SavePosition(fBuilding);
  EXPECT_TRUE(record.GetWallRecords().IsEmpty());
}

// Both rooms' points move left by 10: the right room comes over the unselected stairway
// of the left one, which the move's check carries into it. The record puts it back into
// its own room on reset and undo, and into the other one on redo.
TEST_F(PositionRecordersTest, UnselectedRoomObjectsReHomedByAMoveGoBack) {
  Room* left = RoomInside(Square(0, 0, 4));
  Room* right = RoomInside(Square(10, 0, 4));
  RoomSubObject* stairway = Stairway(left, TVector2(2, 2));
  fBuilding->SetSelection(0);
  // Flags just the points, so the stairway remains unselected and is left to the second recorder.
  for (VPoint* p : GetPlan().GetPoints()) p->SetFlag(kSelectedFlag);

  PositionRecorder positions;
  positions.SavePosition(fBuilding);
  ObjectPosRecorder rehomed(1);
  rehomed.SaveUnselectedRoomObjects(fBuilding);
  ASSERT_EQ(rehomed.GetRoomRecords().GetElemCount(), 1u);
  EXPECT_FALSE(rehomed.GetRoomRecords()[0].IsOutline());

  // One step of a drag: it first returns the points and the stairway to their saved state, then
  // applies the whole offset. Calling it twice therefore still moves the rooms by -10, not by -20.
  // The stairway must be back in its own room before the check decides again which room it belongs
  // to.
  const auto move = [&] {
    fBuilding->SetSelectionPos(positions.GetPositions(), kAllLevels);
    rehomed.ResetPosition(fBuilding);
    fBuilding->OffsetSelection(TVector2(-10, 0), kAllLevels);
    fBuilding->CheckExtendedSelection(kAllLevels);
  };
  move();
  ASSERT_EQ(stairway->GetRoom(), right);
  move();
  EXPECT_EQ(stairway->GetRoom(), right);
  // The stairway must have left this room's list as well, not just point to the other room.
  EXPECT_EQ(left->GetObjects().GetElemCount(), 0u);

  positions.SwapPosition(fBuilding);
  rehomed.SwapPosition(fBuilding);
  EXPECT_EQ(stairway->GetRoom(), left);
  EXPECT_EQ(right->GetObjects().GetElemCount(), 0u);
  EXPECT_TRUE(Near(stairway->GetCenter2D(), TVector2(2, 2), 1e-4f));
  positions.SwapPosition(fBuilding);
  rehomed.SwapPosition(fBuilding);
  EXPECT_EQ(stairway->GetRoom(), right);
}

TEST_F(PositionRecordersTest, ATurnedRoomObjectSwapsBackToItsVeryOutline) {
  Room* room = RoomInside(Square(0, 0, 8));
  RoomSubObject* stairway = Stairway(room, TVector2(3.3f, 2.7f));
  fBuilding->SetSelection(0);
  stairway->SetSelection(true);
  TMCClassArray<TVector2> before;
  stairway->GetPositions(before);

  PositionRecorder record;
  record.SavePosition(fBuilding);
  // The vector (0.6, 0.8) has length 1, since 0.36 + 0.64 = 1, so it turns the outline without
  // scaling it. Turning back would round the points, hence the exact comparison with the saved
  // ones.
  fBuilding->RotateSelection(TVector2(0.6f, 0.8f), TVector2(1.1f, 0.3f), kAllLevels);
  TMCClassArray<TVector2> turned;
  stairway->GetPositions(turned);

  record.SwapPosition(fBuilding);
  for (uint32 i = 0; i < before.GetElemCount(); ++i)
    EXPECT_TRUE(Same(stairway->GetOutline()[i]->GetPosition(), before[i])) << i;
  record.SwapPosition(fBuilding);
  for (uint32 i = 0; i < turned.GetElemCount(); ++i)
    EXPECT_TRUE(Same(stairway->GetOutline()[i]->GetPosition(), turned[i])) << i;
}

TEST_F(PositionRecordersTest, ObjectRecordsFindTheirObjectsInABuildingReadAnew) {
  Wall* wall = Join(Point(0, 0), Point(8, 0));
  WallSubObject* window = Window(wall, 2);
  fBuilding->SetSelection(0);
  window->SetSelection(true);
  ObjectPosRecorder record(0);
  record.SavePosition(fBuilding);
  window->SetPolylineCenter(TVector2(5, 1.5f), false);
  // Notes where the recorded objects stand now, after the move and before the building is
  // replaced, so that the record can find their successors by place rather than by pointer.
  record.NotePlaces(fBuilding);

  // The building read back from its own record holds new objects.
  TMCCountedPtr<MemoryTokenStream> written = MemoryTokenStream::Create();
  ASSERT_EQ(fBuilding->WriteContent(written), MC_S_OK);
  TMCCountedPtr<MemoryTokenStream> text = MemoryTokenStream::CreateFromText(std::string(written->GetText()));
  ASSERT_EQ(fBuilding->ReadContent(text), MC_S_OK);
  // Reading replaced the levels, so fLevel has to be fetched again before GetPlan is used.
  fLevel = fBuilding->GetLevel(0);
  Wall* read = GetPlan().GetWalls()[0];
  WallSubObject* anew = read->GetObjects()[0];
  // Makes sure that the window really is a new object; otherwise the swaps below would prove
  // nothing about finding it by place. The old pointer is only compared here, not followed.
  ASSERT_NE(anew, window);
  record.SwapPosition(fBuilding);
  // The swap must move the window it finds, from 5 back to 2, and not add the old one to the wall
  // beside it.
  EXPECT_EQ(read->GetObjects().GetElemCount(), 1u);
  EXPECT_TRUE(Near(anew->GetCenter2D(), TVector2(2, 1.5f), 1e-4f));
  record.SwapPosition(fBuilding);
  EXPECT_TRUE(Near(anew->GetCenter2D(), TVector2(5, 1.5f), 1e-4f));
}

}  // namespace
