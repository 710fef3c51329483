// The marquee's selection step through a headless top pane: 20 pixels a unit, the plan's
// origin at pixel (200, 200), y up.

#include <gtest/gtest.h>

#include "building/HouseFixture.h"
#include "building/actions/MMarqueeSelection.h"
#include "building/actions/MSelectionTraversal.h"
#include "runtime/HostPane.h"

namespace {

class MarqueeSelectionTest : public HouseFixture {
 protected:
  void SetUp() override {
    HouseFixture::SetUp();
    PartTemplate pane;
    pane.fKind = "pane";
    pane.fCamera = kCameraTop;
    pane.fBounds = {0, 0, 400, 400};
    fPart = HostPart::Build(pane, std::make_shared<PartContext>(fLog, fAnswers), 0);
    fPane = dynamic_cast<HostPane*>(fPart.get());
    ASSERT_NE(fPane, nullptr);
  }
  static TMCPoint Pixel(float x, float y) {
    return {static_cast<int32>(200 + 20 * x), static_cast<int32>(200 - 20 * y)};
  }
  // One drag step from plan point (x0, y0) to (x1, y1).
  void Frame(float x0, float y0, float x1, float y1, int32 selector = kAllLevels) {
    const TMCPoint first = Pixel(x0, y0);
    ApplyMarqueeFrame(fBuilding, fPane, first, first, Pixel(x1, y1), selector);
  }

  HostCallLog fLog;
  std::deque<DialogAnswer> fAnswers;
  TMCCountedPtr<HostPart> fPart;
  HostPane* fPane = nullptr;
};

TEST_F(MarqueeSelectionTest, TheRectangleIsSpannedByTheFirstAndTheCurrentPoint) {
  const TMCRect rect = MarqueeRectangle({50, 10}, {20, 40});
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.right, 50);
  EXPECT_EQ(rect.bottom, 40);
}

TEST_F(MarqueeSelectionTest, PlanPointsInsideTheFrameAreSelected) {
  fBuilding->InitMarqueeSelection(kAllLevels);
  Frame(3.5f, -0.5f, 4.5f, 4.5f, 0);
  EXPECT_FALSE(fCorners[0]->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fCorners[1]->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fCorners[2]->HasFlag(kSelectedFlag));
  EXPECT_FALSE(fCorners[3]->HasFlag(kSelectedFlag));
}

// Outside hole-edition mode an object whose centre comes inside shows the opposite of
// its selection at the press, and gets it back once the frame leaves its centre; the
// steps never accumulate.
TEST_F(MarqueeSelectionTest, AnObjectFollowsItsCentreAgainstItsPressTimeSelection) {
  ASSERT_EQ(fBuilding->GetData().fHoleEditionMode, 0);
  const TVector3 box = fWindow->GetBoxCenter();
  const TVector2 centre(box.x, box.y);
  fBuilding->InitMarqueeSelection(kAllLevels);
  Frame(centre.x - 0.3f, centre.y - 0.3f, centre.x + 0.3f, centre.y + 0.3f, 0);
  EXPECT_TRUE(fWindow->HasFlag(kSelectedFlag));
  Frame(centre.x - 0.3f, centre.y - 0.3f, centre.x - 0.1f, centre.y - 0.1f, 0);
  EXPECT_FALSE(fWindow->HasFlag(kSelectedFlag));
  Frame(centre.x - 0.3f, centre.y - 0.3f, centre.x + 0.3f, centre.y + 0.3f, 0);
  EXPECT_TRUE(fWindow->HasFlag(kSelectedFlag));

  fWindow->SetSelection(true);
  fBuilding->InitMarqueeSelection(kAllLevels);
  Frame(centre.x - 0.3f, centre.y - 0.3f, centre.x + 0.3f, centre.y + 0.3f, 0);
  EXPECT_FALSE(fWindow->HasFlag(kSelectedFlag));
  Frame(centre.x + 1, centre.y + 1, centre.x + 1.2f, centre.y + 1.2f, 0);
  EXPECT_TRUE(fWindow->HasFlag(kSelectedFlag));
}

// The upstairs wall starts over the ground floor's first corner: a frame round that spot
// selects on every visible level with the selector -1, on the one level otherwise.
TEST_F(MarqueeSelectionTest, TheSelectorChoosesTheLevels) {
  VPoint* upperStart = fUpperWall->GetStartPoint();
  fBuilding->InitMarqueeSelection(kAllLevels);
  Frame(-0.5f, -0.5f, 0.5f, 0.5f, kAllLevels);
  EXPECT_TRUE(fCorners[0]->HasFlag(kSelectedFlag));
  EXPECT_TRUE(upperStart->HasFlag(kSelectedFlag));

  fBuilding->SetSelection(false);
  upperStart->SetSelection(false);
  fBuilding->InitMarqueeSelection(1);
  Frame(-0.5f, -0.5f, 0.5f, 0.5f, 1);
  EXPECT_FALSE(fCorners[0]->HasFlag(kSelectedFlag));
  EXPECT_TRUE(upperStart->HasFlag(kSelectedFlag));
}

TEST_F(MarqueeSelectionTest, HiddenLevelsAreLeftOut) {
  Upper()->ShowHide(5);
  fBuilding->InitMarqueeSelection(kAllLevels);
  Frame(-0.5f, -0.5f, 0.5f, 0.5f, kAllLevels);
  EXPECT_TRUE(fCorners[0]->HasFlag(kSelectedFlag));
  EXPECT_FALSE(fUpperWall->GetStartPoint()->HasFlag(kSelectedFlag));
}

// The bits of an element's kind that its caches set while they are valid.
uint32 CacheBits(CommonBase* element) {
  if (dynamic_cast<Wall*>(element)) return kWallMeshValidFlag | kWallBaseCachedFlag;
  if (dynamic_cast<VPoint*>(element)) return kWallsOrderedFlag | kColumnValidFlag;
  if (dynamic_cast<Room*>(element)) return kRoomMeshValidFlag;
  if (dynamic_cast<Roof*>(element)) return kRoofMeshValidFlag;
  if (dynamic_cast<SubObject*>(element)) return kObjectCachedFlags;
  return 0;
}

// What a marquee leaves behind once its saved-selection marks are cleared is what the
// stored record gives back: no element differs from its copy read from the record but
// in the caches and the extended selection, which are rebuilt.
TEST_F(MarqueeSelectionTest, ClearedMarksLeaveTheBuildingAsItsRecordReadsBack) {
  fWall->SetSelection(true);
  fRoof->SetSelection(true);
  fBuilding->InitMarqueeSelection(kAllLevels);
  Frame(-0.5f, -0.5f, 2.5f, 0.5f, kAllLevels);
  ClearSavedSelectionMarks(fBuilding);
  fBuilding->BuildExtendedSelection();
  const std::vector<CommonBase*> live = Elements();
  BuildingPrim* copy = new BuildingPrim();
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(WriteRecord());
  ASSERT_EQ(copy->ReadContent(stream), MC_S_OK);
  copy->BuildExtendedSelection();
  std::swap(copy, fBuilding);
  const std::vector<CommonBase*> read = Elements();
  std::swap(copy, fBuilding);
  ASSERT_EQ(read.size(), live.size());
  bool anySaved = false;
  for (std::size_t i = 0; i < live.size(); ++i) {
    if (!live[i]) continue;
    anySaved |= live[i]->HasFlag(kSavedSelectionFlag);
    const uint32 caches = CacheBits(live[i]);
    EXPECT_EQ(live[i]->GetFlags() & ~caches, read[i]->GetFlags() & ~caches) << "element " << i;
  }
  EXPECT_FALSE(anySaved);
  copy->Release();
}

}  // namespace
