// Doors and windows when their wall is split, found redundant, merged into another or
// copied: they stay in the building, in the wall that now covers them.

#include "building/WallObjectFixture.h"
#include "building/primitive/BuildingClassIds.h"

namespace {

class WallObjectSplitTest : public WallObjectFixture {
 protected:
  // A wall from (0, 0) to (8, 0) with a window centred at 2 and a quarter-round one
  // (asymmetric, so that a mirror shows) centred at 6.
  void SetUp() override {
    WallObjectFixture::SetUp();
    MakeWall();
  }
  void MakeWall() {
    fStart = Point(0, 0);
    fEnd = Point(8, 0);
    fWall = Join(fStart, fEnd);
    fNear = Insert(kFirstWindowType, TVector2(2, 1.4f));
    fFar = Insert(EObjectType(6), TVector2(6, 1.4f));
    fFarOutline = Positions(fFar);
  }
  // The far window's outline as a wall from `origin` running `direction` (+1 or -1
  // along x) sees it.
  std::vector<TVector2> FarOutlineSeenFrom(float origin, float direction) const {
    std::vector<TVector2> seen;
    for (const TVector2& p : fFarOutline) seen.push_back(TVector2((p.x - origin) * direction, p.y));
    return seen;
  }
  static void ExpectNear(const std::vector<TVector2>& actual, const std::vector<TVector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_TRUE(Near(actual[i], expected[i], 1e-5f)) << i;
  }

  VPoint* fStart = nullptr;
  VPoint* fEnd = nullptr;
  WallSubObject* fNear = nullptr;
  WallSubObject* fFar = nullptr;
  std::vector<TVector2> fFarOutline;
};

TEST_F(WallObjectSplitTest, SplittingAtAPositionHandsTheObjectsBeyondItToTheNewPart) {
  VPoint* middle = fWall->Split(TVector2(4, 0));
  ASSERT_NE(middle, nullptr);
  Wall* part = middle->GetWall(fEnd);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(fNear->GetWall(), fWall);
  EXPECT_EQ(fFar->GetWall(), part);
  ASSERT_EQ(part->GetObjects().GetElemCount(), 1u);
  EXPECT_EQ(fWall->GetObjects().GetElemCount(), 1u);
  ExpectNear(Positions(fFar), FarOutlineSeenFrom(4, 1));
  EXPECT_NEAR(fFar->GetCenter2D().x, 2, 1e-5);
}

TEST_F(WallObjectSplitTest, SplittingAtAPointKeepsEveryObjectInTheWallThatCoversIt) {
  // Which walls meet the new point before the split; the far part may run backwards.
  enum class EWalls { kNone, kToEndBackwards, kToStart, kToBothRedundant };
  struct Case {
    const char* what;
    EWalls walls;
  };
  const Case cases[] = {{"no wall at the point", EWalls::kNone},
                        {"a wall from the end to the point", EWalls::kToEndBackwards},
                        {"a wall from the start to the point", EWalls::kToStart},
                        {"walls to both ends: this one is redundant", EWalls::kToBothRedundant}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint32 i = GetPlan().GetWalls().GetElemCount(); i-- > 0;) GetPlan().GetWalls()[i]->DeleteWall();
    MakeWall();
    VPoint* point = Point(4, 0);
    Wall* toStart = nullptr;
    Wall* toEnd = nullptr;
    if (c.walls == EWalls::kToStart || c.walls == EWalls::kToBothRedundant) toStart = Join(fStart, point);
    if (c.walls == EWalls::kToEndBackwards || c.walls == EWalls::kToBothRedundant) toEnd = Join(fEnd, point);
    const bool split = fWall->Split(point);
    EXPECT_EQ(split, c.walls != EWalls::kToBothRedundant);

    // The near window stays at its place in plan, the far one too: in whichever wall now
    // covers it, measured from that wall's start (and mirrored when it runs backwards).
    Wall* nearWall = fNear->GetWall();
    Wall* farWall = fFar->GetWall();
    ASSERT_NE(nearWall, nullptr);
    ASSERT_NE(farWall, nullptr);
    EXPECT_GE(nearWall->GetObjects().FindElem(fNear), 0);
    EXPECT_GE(farWall->GetObjects().FindElem(fFar), 0);
    const TVector2 farStart = farWall->GetStartPoint()->GetPosition();
    const TVector2 farEnd = farWall->GetEndPoint()->GetPosition();
    EXPECT_EQ(std::min(farStart.x, farEnd.x), 4);
    EXPECT_EQ(std::max(farStart.x, farEnd.x), 8);
    ExpectNear(Positions(fFar), FarOutlineSeenFrom(farStart.x, farEnd.x > farStart.x ? 1.0f : -1.0f));
    if (toEnd) {
      EXPECT_EQ(farWall, toEnd);
    }
    if (toStart) {
      EXPECT_EQ(nearWall, toStart);
    }
    const TVector2 nearStart = nearWall->GetStartPoint()->GetPosition();
    EXPECT_NEAR(fNear->GetCenter2D().x, 2 - nearStart.x, 1e-5);
  }
}

TEST_F(WallObjectSplitTest, AWallThatWouldDoubleAnotherHandsItsObjectsToIt) {
  VPoint* elsewhere = Point(0, 5);
  Wall* other = Join(fEnd, elsewhere);
  // The start moves onto the other wall's far end: this wall now doubles it.
  fWall->ReplacePointReference(fStart, elsewhere);
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
  EXPECT_EQ(other->GetObjects().GetElemCount(), 2u);
  EXPECT_EQ(fNear->GetWall(), other);
  EXPECT_EQ(fFar->GetWall(), other);
  // Where the moved wall would have held them (measured from its new start), in the
  // other wall that runs the opposite way.
  const float length = other->GetStraightLength();
  EXPECT_NEAR(fNear->GetCenter2D().x, length - 2, 1e-4);
  EXPECT_NEAR(fFar->GetCenter2D().x, length - 6, 1e-4);
}

TEST_F(WallObjectSplitTest, CopiesOfWallsAndBuildingsTakeTheObjectsAlong) {
  fNear->SetFlag(kSelectedFlag);
  TMCCountedPtr<Wall> copy;
  fWall->Clone(&copy, fLevel, Point(0, 3), Point(8, 3), kCloneSameChildren);
  ASSERT_EQ(copy->GetObjects().GetElemCount(), 2u);
  EXPECT_EQ(Positions(copy->GetObjects()[0]), Positions(fNear));
  EXPECT_EQ(copy->GetObjects()[0]->GetWall(), copy.get());
  EXPECT_TRUE(copy->GetObjects()[0]->HasFlag(kSelectedFlag));

  TMCCountedPtr<IExDataExchanger> clone;
  ASSERT_EQ(fBuilding->Clone(&clone, nullptr), MC_S_OK);
  TMCCountedPtr<IMCUnknown> same;
  ASSERT_EQ(clone->QueryInterface(CLSID_BuildingPrim, same.AsSlot()), MC_S_OK);
  BuildingPrim* other = BuildingPrim::FromUnknown(same);
  uint32 objects = 0;
  for (Wall* wall : other->GetLevel(0)->GetPlan().GetWalls()) {
    for (WallSubObject* object : wall->GetObjects()) {
      EXPECT_EQ(object->GetBuilding(), other);
      ++objects;
    }
  }
  EXPECT_EQ(objects, 4u);
}

}  // namespace
