// What a modeler pane draws besides the building's meshes: the level grid of a hovered
// level and the dimension labels of plan views.

#include "building/DisplayFixture.h"
#include "building/modeler/MDimensionLabels.h"
#include "building/modeler/MLevelGrid.h"
#include "building/modeler/MPaneDrawPrefs.h"
#include "runtime/HostPane.h"
#include "runtime/RecordingContext.h"

namespace {

// Runs the two routines that draw in a pane besides the meshes and checks their raw output. The
// grid tests fill one segment mesh from the fixture's building and read back its vertices,
// segments and colours. The label tests build a headless pane, let DrawDimensionLabels write into
// a recording context and compare the recorded text rectangles with pixels worked out by hand. The
// two fixtures share nothing, and the label tests need no building.
class LevelGridTest : public DisplayFixture {
 protected:
  TSegmentMesh fMesh;
  const TMCColorRGBA8 fColor{140, 153, 178, 255};
};

TEST_F(LevelGridTest, TheGridFramesTheBuildingsPlanBoxAtTheHeightInTheGridColour) {
  SquareRoom();
  // The point lies outside the room and stretches the plan box to x 9 and y -2, so the grid must
  // follow loose points too, not just walls and rooms.
  Point(9, -2);
  FillLevelGridMesh(fMesh, fBuilding, 4.5f, fColor);
  TBBox3D box;
  fBuilding->GetBoundingBox(box);
  ASSERT_EQ(fMesh.fVertices.GetElemCount(), 4u);
  EXPECT_EQ(fMesh.fVertices[0], TVector3(box.fMin.x, box.fMin.y, 4.5f));
  EXPECT_EQ(fMesh.fVertices[1], TVector3(box.fMax.x, box.fMin.y, 4.5f));
  EXPECT_EQ(fMesh.fVertices[2], TVector3(box.fMax.x, box.fMax.y, 4.5f));
  EXPECT_EQ(fMesh.fVertices[3], TVector3(box.fMin.x, box.fMax.y, 4.5f));
  EXPECT_LE(box.fMin.y, -2.0f);
  EXPECT_GE(box.fMax.x, 9.0f);
  ASSERT_EQ(fMesh.fSegments.GetElemCount(), 4u);
  for (uint32 i = 0; i < 4; ++i) {
    // Segment i joins corner i to the next; the modulo makes the last one 3 to 0, which closes the
    // frame.
    EXPECT_EQ(fMesh.fSegments[i], (TIndex2{i, (i + 1) % 4}));
    EXPECT_EQ(fMesh.fColors[i], fColor);
  }
}

TEST_F(LevelGridTest, ABuildingWithoutElementsOrWithoutABuildingGetsTheTenByTenSquare) {
  for (BuildingPrim* building : {fBuilding, static_cast<BuildingPrim*>(nullptr)}) {
    FillLevelGridMesh(fMesh, building, 0, fColor);
    ASSERT_EQ(fMesh.fVertices.GetElemCount(), 4u);
    EXPECT_EQ(fMesh.fVertices[0], TVector3(-5, -5, 0));
    EXPECT_EQ(fMesh.fVertices[2], TVector3(5, 5, 0));
  }
}

TEST_F(LevelGridTest, EachFillStartsFromAnEmptyMesh) {
  SquareRoom();
  FillLevelGridMesh(fMesh, fBuilding, 0, fColor);
  FillLevelGridMesh(fMesh, fBuilding, 3, fColor);
  // A fill that appended to the mesh would leave 8 vertices here, and vertex 0 would still have
  // the first height, 0.
  EXPECT_EQ(fMesh.fVertices.GetElemCount(), 4u);
  EXPECT_EQ(fMesh.fSegments.GetElemCount(), 4u);
  EXPECT_EQ(fMesh.fColors.GetElemCount(), 4u);
  EXPECT_EQ(fMesh.fVertices[0].z, 3.0f);
}

// A top pane of the headless host: 400 x 400 at 20 pixels a unit, the origin at its
// middle.
class DimensionLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PartTemplate part;
    part.fKind = "pane";
    part.fCamera = kCameraTop;
    part.fBounds = {0, 0, 400, 400};
    fPart = HostPart::Build(part, std::make_shared<PartContext>(fLog, fAnswers), 0);
    // fPart owns the pane; fPane is a plain pointer to the same object and is good only as long as
    // fPart holds it.
    fPane = dynamic_cast<HostPane*>(fPart.get());
    fPrefs.fLabelColor = {0x1000, 0x2000, 0x3000};
    fPrefs.fLabelSize = 11;
  }
  std::vector<DrawOp> Draw(const Quotation& labels, const TMCRect& rect = {0, 0, 400, 400}) {
    // A new context for each call keeps the record down to the operations of that one drawing.
    TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
    DrawDimensionLabels(*context, labels, *fPane, rect, fPrefs);
    return context->GetRecord();
  }

  // The log and the answers are declared before fPart, so they are destroyed after the part whose
  // context was built from them.
  HostCallLog fLog;
  std::deque<DialogAnswer> fAnswers;
  TMCCountedPtr<HostPart> fPart;
  HostPane* fPane = nullptr;
  PaneDrawPrefs fPrefs;
};

TEST_F(DimensionLabelsTest, EachLabelSitsOnItsWallWithItsValueAndOptions) {
  Quotation labels;
  labels.AddElem(Dimension{TVector2(3, 0), 1, 6.0f});      // a wall along x, its middle at (3, 0)
  labels.AddElem(Dimension{TVector2(-2, 4.5f), 0, 2.25f});  // a wall along y
  const std::vector<DrawOp> record = Draw(labels);
  ASSERT_EQ(record.size(), 2u);
  // (3, 0) is pixel (260, 200); (-2, 4.5) pixel (160, 110).
  EXPECT_EQ(record[0].fText, "6.00");
  // The label runs 40 pixels to both sides along its wall and 5 across it: 260 - 40 = 220 and 260
  // + 40 = 300, 200 - 5 = 195 and 200 + 5 = 205. For the wall along y the two swap: 155 to 165 and
  // 70 to 150.
  EXPECT_EQ(record[0].fRect.left, 220);
  EXPECT_EQ(record[0].fRect.right, 300);
  EXPECT_EQ(record[0].fRect.top, 195);
  EXPECT_EQ(record[0].fRect.bottom, 205);
  EXPECT_EQ(record[0].fOptions, 2u);
  EXPECT_EQ(record[0].fVerticalOptions, 34u);
  EXPECT_EQ(record[1].fText, "2.25");
  EXPECT_EQ(record[1].fRect.left, 155);
  EXPECT_EQ(record[1].fRect.right, 165);
  EXPECT_EQ(record[1].fRect.top, 70);
  EXPECT_EQ(record[1].fRect.bottom, 150);
  EXPECT_EQ(record[1].fOptions, 2u);
  EXPECT_EQ(record[1].fVerticalOptions, 2u);
  for (const DrawOp& op : record) {
    EXPECT_EQ(op.fTextSize, 11);
    EXPECT_EQ(op.fTextColor.green, 0x2000);
  }
}

TEST_F(DimensionLabelsTest, TheRectangleMapsTheWorldItShows) {
  // The right half of the pane shows x from 0 to 10: the same label lands at the same
  // pixel whatever part of the pane is given, as long as it shows that point.
  Quotation labels;
  // World y points up and pixel y down, so (5, -5) is pixel (200 + 5 * 20, 200 + 5 * 20) = (300,
  // 300), inside both rectangles.
  labels.AddElem(Dimension{TVector2(5, -5), 1, 1.0f});
  const std::vector<DrawOp> whole = Draw(labels);
  const std::vector<DrawOp> half = Draw(labels, {200, 0, 400, 400});
  ASSERT_EQ(whole.size(), 1u);
  ASSERT_EQ(half.size(), 1u);
  EXPECT_EQ(whole[0].fRect.left, half[0].fRect.left);
  EXPECT_EQ(whole[0].fRect.top, half[0].fRect.top);
  EXPECT_EQ(whole[0].fRect.left, 300 - kLabelHalfLength);
}

TEST_F(DimensionLabelsTest, NoListNoAreaOrAPositionNoPixelHoldsDrawNothing) {
  EXPECT_TRUE(Draw(Quotation()).empty());
  Quotation labels;
  labels.AddElem(Dimension{TVector2(0, 0), 1, 1.0f});
  // Left equals right here, an area of no width; the next rectangle has its right edge before its
  // left one.
  EXPECT_TRUE(Draw(labels, {100, 100, 100, 300}).empty());
  EXPECT_TRUE(Draw(labels, {300, 100, 100, 300}).empty());
  Quotation broken;
  broken.AddElem(Dimension{TVector2(std::nanf(""), 0), 1, 1.0f});
  // 3e30 is a finite float, but at 20 pixels a unit it is far beyond what a 32-bit pixel
  // coordinate can hold. The loop below forbids text operations only; others may be recorded.
  broken.AddElem(Dimension{TVector2(0, 3e30f), 0, 1.0f});
  for (const DrawOp& op : Draw(broken)) EXPECT_NE(op.fKind, DrawOp::kText);
}

}  // namespace
