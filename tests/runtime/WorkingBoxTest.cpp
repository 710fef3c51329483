#include "runtime/WorkingBox.h"

#include <gtest/gtest.h>

#include "host/TMCString.h"

namespace {

class WorkingBoxTest : public ::testing::Test {
 protected:
  HostCallLog fLog;
  TMCCountedPtr<WorkingBox> fBox = [this] {
    TMCCountedPtr<WorkingBox> made;
    made.Adopt(new WorkingBox(fLog));
    return made;
  }();
};

TEST_F(WorkingBoxTest, GridLinesPassThroughThePlacementSpacingApartAcrossTheBox) {
  TBBox3D box;
  box.AddPoint({-2, -1, 0});
  box.AddPoint({2, 1, 3});
  ASSERT_EQ(fBox->SetBox(box), MC_S_OK);
  TTransform3D placement;
  placement.fTranslation = {0.5f, 0, 0};
  fBox->SetPlacement(placement);
  fBox->GetGridPlane(0).SetGridSpacing(1, 0.5f);
  TSegmentMesh grid;
  fBox->MakeGrid(0, grid);
  // x = -1.5 .. 1.5 (four lines along y), y = -1 .. 1 by 0.5 (five lines along x).
  ASSERT_EQ(grid.fSegments.GetElemCount(), 9u);
  std::vector<float> xs;
  for (uint32 s = 0; s < grid.fSegments.GetElemCount(); ++s) {
    const TVector3& a = grid.fVertices[grid.fSegments[s].a];
    const TVector3& b = grid.fVertices[grid.fSegments[s].b];
    EXPECT_EQ(a.z, 0.0f);
    if (a.x == b.x) xs.push_back(a.x);
  }
  EXPECT_EQ(xs, (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
}

TEST_F(WorkingBoxTest, PlanesOutsideTheSixAndBadSettingsAreRefused) {
  TMCCountedPtr<I3DShGridPlane> plane;
  EXPECT_EQ(fBox->GetPlane(&plane, 5), MC_S_OK);
  EXPECT_EQ(fBox->GetPlane(&plane, 6), MC_E_INVALIDARG);
  EXPECT_EQ(plane.get(), nullptr);
  EXPECT_EQ(fBox->SetCurrentPlane(3), MC_E_INVALIDARG);
  EXPECT_EQ(fBox->SetBox(TBBox3D()), MC_E_INVALIDARG);
  EXPECT_EQ(fBox->GetGridPlane(1).SetGridSpacing(0, 1), MC_E_INVALIDARG);
}

TEST_F(WorkingBoxTest, RenderablesAreTheGridAndTheActiveImagePlanes) {
  TRenderableArray list;
  fBox->AddRenderables(list, -1);
  EXPECT_EQ(list.GetElemCount(), 1u);
  TMCString63 path;
  path = "/images/front.png";
  fBox->GetGridPlane(5).SetImageFile(path);
  fBox->GetGridPlane(5).SetActive(1);
  EXPECT_EQ(fBox->GetGridPlane(5).GetImageFile(), "/images/front.png");
  list = TRenderableArray();
  fBox->AddRenderables(list, 2);
  ASSERT_EQ(list.GetElemCount(), 2u);
  EXPECT_EQ(list[1].fRenderable->GetSegmentMesh()->fSegments.GetElemCount(), 4u);
  // A tiny spacing cannot flood the pane with lines.
  fBox->GetGridPlane(0).SetGridSpacing(1e-6f, 1e-6f);
  TSegmentMesh grid;
  fBox->MakeGrid(0, grid);
  EXPECT_LE(grid.fSegments.GetElemCount(), 800u);
}

}  // namespace
