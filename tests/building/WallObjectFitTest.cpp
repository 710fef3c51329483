// The wall's decisions on where its doors and windows may go: fitted moves and scales,
// the push-out functions and the snapped insertion point.

#include <cmath>

#include "building/WallObjectFixture.h"

namespace {

class WallObjectFitTest : public WallObjectFixture {};

struct Box {
  TVector2 fLow;
  TVector2 fHigh;
};

TEST_F(WallObjectFitTest, FittedMovesStayInTheWallAndLeaveNeighboursByTheShortestFreeWay) {
  // A 0.5 x 0.5 window at `start`, moved by `offset` in a wall 6 long. The ties are
  // exact: each pair of escapes lies in one binade, so both round alike.
  struct Case {
    const char* what;
    float height;
    std::vector<Box> neighbours;
    TVector2 start;
    TVector2 offset;
    bool placed;
    TVector2 center;
  };
  // Half the window's width plus the gap of 1e-4 that a fitted object keeps from the wall's edges
  // and from neighbours.
  const float h = 0.25f + 1e-4f;
  // In the third row the window would land at x = 2.25, inside 2 to 3. Leaving left to 2 - h costs
  // about 0.5, upwards 0.75 and right 1, so it goes left. In the sixth it lands at 3.1; the way
  // left ends in the first neighbour and the second fills the full height, so only 4 + h remains.
  // The last row has no way out, and the window stays where it was.
  const Case cases[] = {
      {"beyond the end it stops half a width before it", 3, {}, {2, 1.5f}, {9, 0}, true, {6 - h, 1.5f}},
      {"below the floor it stops on it", 3, {}, {2, 1.5f}, {0, -4}, true, {2, h}},
      {"onto a neighbour it leaves by the shortest side", 3, {{{2, 1}, {3, 2}}}, {0.5f, 1.5f}, {1.75f, 0}, true,
       {2 - h, 1.5f}},
      {"left and right equally short: right", 3, {{{2.5f, 0.5f}, {3.5f, 2.5f}}}, {1, 1.5f}, {2, 0}, true,
       {3.5f + h, 1.5f}},
      {"horizontal and vertical equally short: up", 6, {{{2.5f, 2.5f}, {3.5f, 3.5f}}}, {1, 3}, {2, 0}, true,
       {3, 3.5f + h}},
      {"pushed on through a second neighbour", 3, {{{2, 0.2f}, {3, 2.8f}}, {{3, 0}, {4, 3}}}, {4.5f, 1.5f},
       {-1.4f, 0}, true, {4 + h, 1.5f}},
      {"no free way inside the wall", 3, {{{0.2f, 0}, {5.8f, 3}}}, {0.5f, 1.5f}, {2, 0}, false, {0.5f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StraightWall(6);
    fWall->SetWallHeight(c.height);
    for (const Box& box : c.neighbours) Rectangle(box.fLow, box.fHigh);
    WallSubObject* window = Rectangle(c.start - TVector2(0.25f, 0.25f), c.start + TVector2(0.25f, 0.25f));
    EXPECT_EQ(window->OffsetPolyline(c.offset, true), c.placed);
    EXPECT_NEAR(window->GetCenter2D().x, c.center.x, 1e-5);
    EXPECT_NEAR(window->GetCenter2D().y, c.center.y, 1e-5);
    // A fitted move may shift the window but must not resize it.
    EXPECT_NEAR(window->GetOutlineBox().GetSize().x, 0.5f, 1e-5);
    // The next row builds its own wall, so nothing of this one may stay in the plan.
    fWall->DeleteWall();
  }
}

// The window is 4.5 wide in a wall of 4, so no position fits. The refusal must leave the points
// exactly as they were.
TEST_F(WallObjectFitTest, AWindowWiderThanTheWallCannotBeMoved) {
  StraightWall(4);
  WallSubObject* window = Rectangle(TVector2(1, 1), TVector2(5.5f, 2));
  const std::vector<TVector2> before = Positions(window);
  EXPECT_FALSE(window->OffsetPolyline(TVector2(0.5f, 0), true));
  EXPECT_EQ(Positions(window), before);
}

TEST_F(WallObjectFitTest, FittedScalesShiftOrCentreAtTheWallsEndsAndShrinkAwayFromNeighbours) {
  // A 1 x 1 window centred at `start` in a wall `length` long, scaled by `factors`.
  struct Case {
    const char* what;
    float length;
    std::vector<Box> neighbours;
    TVector2 start;
    TVector2 factors;
    bool scaled;
    Box result;
  };
  const float m = 1e-4f;
  // Centred in a wall 2 long and limited to what reaches its start.
  const float limited = (1 - m) / (0.5f + m);
  // In the third row a factor of 2.5 would put the right edge at 2.75, inside the neighbour that
  // begins at 2.6. The width is shrunk by 0.8799296 around the unchanged centre, to an edge at
  // 2.5999, while the height stays at 1. In the last row the centre itself is covered, so no
  // amount of shrinking helps and the window is left alone.
  const Case cases[] = {
      {"near the start it shifts right", 6, {}, {1, 1.5f}, {2, 1}, true, {{m, 1}, {2 + m, 2}}},
      {"past the middle it is centred and limited", 2, {}, {0.6f, 1.5f}, {2, 1}, true,
       {{1 - 0.5f * limited, 1}, {1 + 0.5f * limited, 2}}},
      {"into a neighbour it shrinks along one axis", 6, {{{2.6f, 1.2f}, {3.6f, 1.8f}}}, {1.5f, 1.5f}, {2.5f, 1},
       true, {{1.5f - 1.25f * 0.8799296f, 1}, {1.5f + 1.25f * 0.8799296f, 2}}},
      {"a neighbour that shrinking cannot free", 6, {{{1.75f, 1.75f}, {2.5f, 2.5f}}}, {1.5f, 1.5f}, {1, 1}, false,
       {{1, 1}, {2, 2}}},
      {"its centre in a neighbour", 6, {{{1, 1}, {2, 2}}}, {1.5f, 1.5f}, {0.5f, 0.5f}, false, {{1, 1}, {2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StraightWall(c.length);
    std::vector<WallSubObject*> neighbours;
    for (const Box& box : c.neighbours) neighbours.push_back(Rectangle(box.fLow, box.fHigh));
    WallSubObject* window = Rectangle(c.start - TVector2(0.5f, 0.5f), c.start + TVector2(0.5f, 0.5f));
    EXPECT_EQ(window->ScalePolyline(c.factors, true), c.scaled);
    const TBBox2D& box = window->GetOutlineBox();
    EXPECT_NEAR(box.fMin.x, c.result.fLow.x, 1e-4);
    EXPECT_NEAR(box.fMin.y, c.result.fLow.y, 1e-4);
    EXPECT_NEAR(box.fMax.x, c.result.fHigh.x, 1e-4);
    EXPECT_NEAR(box.fMax.y, c.result.fHigh.y, 1e-4);
    TVector2 contact;
    // A refused scale leaves the window where it overlaps its neighbour, so only successful ones
    // can be checked for collisions.
    if (c.scaled) {
      for (WallSubObject* neighbour : neighbours) EXPECT_EQ(window->Collide(neighbour, contact), kNoCollision);
    }
    fWall->DeleteWall();
  }
}

TEST(PushOutTest, APointIsPushedFromBoxToBoxUntilItIsInNone) {
  // The two arrays run in parallel: entry i of both gives one box.
  TMCClassArray<TVector2> minima;
  TMCClassArray<TVector2> maxima;
  minima.AddElem(TVector2(0, 0));
  maxima.AddElem(TVector2(2, 2));
  minima.AddElem(TVector2(-1, 0.5f));
  maxima.AddElem(TVector2(0.5f, 1.5f));
  const TVector2 inside(1, 1);
  // Two steps: the first box is left at x = 0, but (0, 1) lies in the second box, which is left at
  // -1. The other directions are clear after one step.
  EXPECT_EQ(PosMovingToLeft(inside, minima, maxima), -1);
  EXPECT_EQ(PosMovingToRight(inside, minima, maxima), 2);
  EXPECT_EQ(PosMovingToDown(inside, minima, maxima), 0);
  EXPECT_EQ(PosMovingToUp(inside, minima, maxima), 2);
  // On a box's edge is not inside it.
  EXPECT_EQ(PosMovingToLeft(TVector2(2, 1), minima, maxima), 2);
  // A point outside the boxes keeps its own coordinate.
  EXPECT_EQ(PosMovingToUp(TVector2(3, 3), minima, maxima), 3);
}

TEST_F(WallObjectFitTest, NewObjectsSnapToTwelfthsOfTheWallAtWindowOrDoorHeight) {
  struct Case {
    const char* what;
    float x;
    int32 type;
    bool room;
    TVector3 expected;
  };
  // The wall is 12 long, so a twelfth is 1: 5.88 goes to 6 and 3.1 to 3. A place before the start
  // falls back to the middle, while one past the end is rounded like any other and stays outside
  // at 13. Windows sit at 1.4 and doors at 1.05, and a room beside the wall raises the door by
  // 0.1.
  const Case cases[] = {
      {"0.49 of the length", 0.49f * 12, 0, false, {6, 0, 1.4f}},
      {"before the start", -1, 0, false, {6, 0, 1.4f}},
      {"past the end", 13.1f, 0, false, {13, 0, 1.4f}},
      {"a door", 3.1f, 8, false, {3, 0, 1.05f}},
      {"a door beside a room", 3.1f, 9, true, {3, 0, 1.05f + 0.1f}},
      {"a stairway counts as a window", 3.1f, 14, false, {3, 0, 1.4f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StraightWall(12);
    // Held here so that the room lives for as long as the wall refers to it.
    TMCCountedPtr<Room> room = LooseRoom();
    if (c.room) fWall->SetRoom(0, room);
    // The 0.3 beside the wall is dropped: the expected y is 0, on the centre line.
    const TVector3 at = fWall->GetSnappedPosOnWall(TVector3(c.x, 0.3f, 0), static_cast<EObjectType>(c.type));
    EXPECT_NEAR((at - c.expected).GetLength(), 0, 1e-5);
    fWall->DeleteWall();
  }
}

}  // namespace
