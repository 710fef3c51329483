// The outline of an inserted object: point edits, splitting, deleting, smoothing and the
// contact test that fitting relies on.

#include "building/WallObjectFixture.h"

namespace {

// Checks how the outline of a window inserted in a straight wall is edited and tested for contact.
// The tests insert an object, replace its outline with a small polygon of known corners, run one
// operation and compare the result with positions worked out by hand. Select only adds the
// selected flag to the points at the given indices and never takes it off, so the table-driven
// tests insert a new object for each case.
class SubObjectTest : public WallObjectFixture {
 protected:
  void SetUp() override {
    WallObjectFixture::SetUp();
    StraightWall(10);
  }
  void Select(SubObject* object, const std::vector<uint32>& indices) {
    for (const uint32 i : indices) object->GetOutline()[i]->SetFlag(kSelectedFlag);
  }
};

TEST_F(SubObjectTest, DeletingSelectedPointsWalksFromTheEndAndKeepsThree) {
  WallSubObject* object = Insert(kFirstWindowType, TVector2(2, 1.4f));
  SetOutline(object, {{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 1}});
  // Walking from the end removes points 4 and 3 and then stops at three, so 1 and 2 stay although
  // they are selected. Walking from the front would leave (0, 0), (1, 2) and (0, 1) instead.
  Select(object, {1, 2, 3, 4});
  object->DeleteSelectedPoints();
  EXPECT_EQ(Positions(object), (std::vector<TVector2>{{0, 0}, {1, 0}, {2, 1}}));
  object->DeleteSelectedPoints();
  EXPECT_EQ(object->GetOutline().GetElemCount(), 3u);
}

TEST_F(SubObjectTest, SplittingPutsAPointBetweenEveryPairOfSelectedNeighbours) {
  struct Case {
    const char* what;
    std::vector<uint32> selected;
    std::vector<TVector2> expected;
  };
  // The outline is closed, so 3 and 0 are neighbours too: the middle of (0, 2) and (0, 0) is (0,
  // 1), and it goes to index 0. Points 0 and 2 have an unselected point between them on both
  // sides, so nothing is added.
  const Case cases[] = {
      {"all selected: the last pair's point comes first",
       {0, 1, 2, 3},
       {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}},
      {"one pair", {1, 2}, {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}}},
      {"no pair", {0, 2}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallSubObject* object = Insert(kFirstWindowType, TVector2(2, 1.4f));
    SetOutline(object, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    Select(object, c.selected);
    object->Split();
    EXPECT_EQ(Positions(object), c.expected);
    // Inserted points need their owner set just as the old ones have it.
    for (const OutlinePoint* point : object->GetOutline()) EXPECT_EQ(point->GetOwner(), object);
  }
}

TEST_F(SubObjectTest, PointEditsMoveOnlyTheSelectedPointsAboutTheirOwnBoxOrTheObjectsCentre) {
  struct Case {
    const char* what;
    bool aboutCenter;
    bool rotate;
    std::vector<TVector2> expected;
  };
  // Points 1 and 2 selected: their box is centred on (4, 1).
  const Case cases[] = {
      {"scaled about the selection", false, false, {{0, 0}, {4, -1}, {4, 3}, {0, 2}}},
      {"scaled about the centre", true, false, {{0, 0}, {6, -1}, {6, 3}, {0, 2}}},
      {"a quarter turn about the selection", false, true, {{0, 0}, {5, 1}, {3, 1}, {0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallSubObject* object = Insert(kFirstWindowType, TVector2(2, 1.4f));
    SetOutline(object, {{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    // Scaling by 2 about (4, 1) takes y from 0 to 1 + 2 * (0 - 1) = -1 and leaves x at 4; about
    // the centre (2, 1) x becomes 2 + 2 * 2 = 6.
    Select(object, {1, 2});
    if (c.rotate)
      object->RotatePolylinePoints(TVector2(0, 1), c.aboutCenter);
    else
      object->ScalePolylinePoints(TVector2(2, 2), c.aboutCenter);
    EXPECT_EQ(Positions(object), c.expected);
  }
}

TEST_F(SubObjectTest, SmoothPointsShareOneNormalAndSmoothingWithoutSelectionChangesNothing) {
  WallSubObject* object = Insert(kFirstWindowType, TVector2(2, 1.4f));
  SetOutline(object, {{1, 1}, {3, 1}, {3, 2}, {1, 2}});
  EXPECT_FALSE(object->SmoothPolylinePoints(true));
  Select(object, {1});
  EXPECT_TRUE(object->SmoothPolylinePoints(true));
  TMCClassArray<TVector3> first;
  TMCClassArray<TVector3> second;
  TMCClassArray<TVector3> normals;
  object->Get3DOutlines(first, second, normals);
  // Four points give two normals each: point i has entries 2i and 2i + 1. Entries 2 and 3 are
  // those of the smoothed point 1, and 0 and 1 those of the point 0 that keeps its corner.
  ASSERT_EQ(normals.GetElemCount(), 8u);
  EXPECT_EQ(normals[2], normals[3]);
  EXPECT_NEAR(normals[2].GetLength(), 1, 1e-6);
  EXPECT_NE(normals[0], normals[1]);
  // The second outline is the first moved through the wall.
  for (uint32 i = 0; i < 4; ++i) EXPECT_NEAR((second[i] - first[i] - object->GetBoxEdge(0)).GetLength(), 0, 1e-6);
}

TEST_F(SubObjectTest, CollideTellsWhichContactTwoOutlinesHave) {
  struct Case {
    const char* what;
    std::vector<TVector2> other;
    ECollision expected;
    TVector2 point;
  };
  // This object: the square (0, 0) - (2, 2).
  const Case cases[] = {
      {"apart", {{3, 0}, {4, 0}, {4, 1}, {3, 1}}, kNoCollision, {}},
      {"sharing an edge (box bounds are inclusive)", {{-1, 0}, {0, 0}, {0, 2}, {-1, 2}}, kPointInOtherBox, {0, 0}},
      {"the other's corner inside", {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, kOtherPointInBox, {1, 1}},
      {"a cross: edges cross, no corner inside", {{0.5f, -1}, {1.5f, -1}, {1.5f, 3}, {0.5f, 3}}, kEdgesCross,
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallSubObject* mine = Insert(kFirstWindowType, TVector2(2, 1.4f));
    SetOutline(mine, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    WallSubObject* other = Insert(kFirstWindowType, TVector2(2, 1.4f));
    SetOutline(other, c.other);
    TVector2 point;
    EXPECT_EQ(mine->Collide(other, point), c.expected);
    // The four crossings are equally good answers, so the table's point is not compared in this
    // case.
    if (c.expected == kEdgesCross) {
      // Where two edges cross, on both of them.
      EXPECT_TRUE((point.y == 0 || point.y == 2) && (point.x == 0.5f || point.x == 1.5f));
    } else if (c.expected != kNoCollision) {
      EXPECT_EQ(point, c.point);
    }
  }
}

}  // namespace
