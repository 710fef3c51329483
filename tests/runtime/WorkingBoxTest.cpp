/*
 * Drives a WorkingBox through its box, placement and plane settings, then checks the geometry it
 * hands back. Tests set state first and then call MakeGrid for bare grid lines or AddRenderables
 * for the whole list. That list starts with the grid; an active image plane adds its picture, if
 * one could be loaded, and then a four-segment outline. The fixture is built anew for each test,
 * so log lines, importer settings and plane settings carry over only between cases looped inside
 * one test.
 */
#include "runtime/WorkingBox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "host/TMCString.h"
#include "runtime/FileFormatService.h"
#include "runtime/HostRenderable.h"
#include "runtime/PngFile.h"

namespace {

class WorkingBoxTest : public ::testing::Test {
 protected:
  // Removing a file that does not exist is no error, so tests that never wrote a picture pass
  // through here too.
  void TearDown() override { std::filesystem::remove(fPicturePath); }
  // A 2 x 1 picture, red then blue, as a file.
  std::string WritePicture() {
    // Three values per pixel, row by row: 2 x 1 x 3 = 6 numbers.
    WritePngFile(fPicturePath, 2, 1, {220, 30, 30, 30, 30, 220});
    return fPicturePath;
  }
  void ShowImage(int32 plane, const std::string& path) {
    TMCString255 text;
    text = path.c_str();
    fBox->GetGridPlane(plane).SetImageFile(text);
    fBox->GetGridPlane(plane).SetActive(1);
  }
  // Counts matching lines, not occurrences: a line holding the text twice still adds 1.
  int LogLinesWith(const std::string& text) const {
    int count = 0;
    for (const std::string& line : fLog.GetLines()) count += line.find(text) != std::string::npos;
    return count;
  }

  // Members are initialised in declaration order, and fBox is built from fLog and fImporters, so
  // both must stay above it. Destruction runs in reverse, so the fixture lets go of the box first.
  HostCallLog fLog;
  TMCCountedPtr<FileFormatService> fImporters = [] {
    TMCCountedPtr<FileFormatService> made;
    made.Adopt(new FileFormatService());
    return made;
  }();
  TMCCountedPtr<WorkingBox> fBox = [this] {
    TMCCountedPtr<WorkingBox> made;
    made.Adopt(new WorkingBox(fLog, fImporters.get()));
    return made;
  }();
  // The process id keeps test processes running side by side from overwriting or deleting each
  // other's picture.
  std::string fPicturePath =
      (std::filesystem::temp_directory_path() / ("working-box-" + std::to_string(getpid()) + ".png")).string();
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
    // Only lines along y have the same x at both ends, so this picks the four of them out of the
    // nine. The comparison below also fixes their order, ascending in x.
    if (a.x == b.x) xs.push_back(a.x);
  }
  EXPECT_EQ(xs, (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
}

TEST_F(WorkingBoxTest, PlanesOutsideTheSixAndBadSettingsAreRefused) {
  TMCCountedPtr<I3DShGridPlane> plane;
  EXPECT_EQ(fBox->GetPlane(&plane, 5), MC_S_OK);
  EXPECT_EQ(fBox->GetPlane(&plane, 6), MC_E_INVALIDARG);
  // The successful call for plane 5 had filled the pointer, so null here shows that the refused
  // call cleared it.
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
  // Starts from an empty list, so the count covers this call alone.
  list = TRenderableArray();
  fBox->AddRenderables(list, 2);
  // Two entries, not three: the grid and the outline, with no picture between them.
  ASSERT_EQ(list.GetElemCount(), 2u);
  EXPECT_EQ(list[1].fRenderable->GetSegmentMesh()->fSegments.GetElemCount(), 4u);
  // A tiny spacing cannot flood the pane with lines.
  fBox->GetGridPlane(0).SetGridSpacing(1e-6f, 1e-6f);
  TSegmentMesh grid;
  fBox->MakeGrid(0, grid);
  EXPECT_LE(grid.fSegments.GetElemCount(), 800u);
}

TEST_F(WorkingBoxTest, AnImagePlanesPictureLiesUprightOnTheBoxFaceFarthestFromItsView) {
  TBBox3D box;
  box.AddPoint({-4, -3, -2});
  box.AddPoint({4, 3, 2});
  fBox->SetBox(box);
  // Top left, top right, bottom right, bottom left as the right, top and front views see
  // the picture: the right view looks along -x with y rightward, the top view down with
  // y upward, the front view along +y with x rightward.
  const struct {
    int32 plane;
    TVector3 corners[4];
  } cases[] = {
      {3, {{-4, -3, 2}, {-4, 3, 2}, {-4, 3, -2}, {-4, -3, -2}}},
      {4, {{-4, 3, -2}, {4, 3, -2}, {4, -3, -2}, {-4, -3, -2}}},
      {5, {{-4, 3, 2}, {4, 3, 2}, {4, 3, -2}, {-4, 3, -2}}},
  };
  const std::string path = WritePicture();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plane);
    // Switches off the plane of the previous case, whose entries would otherwise raise the count
    // above three.
    for (int32 plane = 3; plane < WorkingBox::kPlaneCount; ++plane) fBox->GetGridPlane(plane).SetActive(0);
    ShowImage(c.plane, path);
    TRenderableArray list;
    fBox->AddRenderables(list, 0);
    // The grid, the picture, its outline.
    ASSERT_EQ(list.GetElemCount(), 3u);
    auto* picture = dynamic_cast<HostRenderable*>(list[1].fRenderable.get());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetPicture(), nullptr);
    EXPECT_EQ(picture->GetPicture()->fWidth, 2);
    EXPECT_EQ(picture->GetPicturePath(), path);
    TMCCountedPtr<FacetMesh> quad;
    ASSERT_EQ(picture->GetFMesh(0, &quad), MC_S_OK);
    ASSERT_EQ(quad->GetVertexCount(), 4u);
    ASSERT_EQ(quad->GetFacetCount(), 2u);
    const TSegmentMesh* outline = list[2].fRenderable->GetSegmentMesh();
    ASSERT_NE(outline, nullptr);
    // Quad and outline must both start at the top left and go round in the same order. For plane 3
    // the view looks along -x, so the farthest face is x = -4 and corner 0 is (-4, -3, 2).
    for (uint32 i = 0; i < 4; ++i) {
      EXPECT_EQ(quad->fVertices[i], c.corners[i]) << i;
      EXPECT_EQ(outline->fVertices[i], c.corners[i]) << i;
    }
    // Corner 0 is the top left and corner 2 the bottom right, so v grows downward in the picture.
    EXPECT_EQ(quad->fUV[0], TVector2(0, 0));
    EXPECT_EQ(quad->fUV[2], TVector2(1, 1));
  }
}

TEST_F(WorkingBoxTest, APictureThatCannotBeImportedLeavesTheOutlineAndIsLoggedOnce) {
  const struct {
    const char* name;
    bool file;
    uint32 importers;
    const char* reason;
  } cases[] = {
      {"a missing file", false, 1, "cannot read"},
      {"no image importer", true, 0, "no image importer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One importer in the first case leaves the missing file as the only cause of failure; zero in
    // the second makes a readable file fail.
    fImporters->SetImageImporterCount(c.importers);
    ShowImage(4, c.file ? WritePicture() : fPicturePath + ".missing");
    // The second draw repeats the failed picture with nothing changed; it must give the same two
    // entries without logging again.
    for (int draw = 0; draw < 2; ++draw) {
      TRenderableArray list;
      fBox->AddRenderables(list, 0);
      ASSERT_EQ(list.GetElemCount(), 2u);
      EXPECT_EQ(list[1].fRenderable->GetSegmentMesh()->fSegments.GetElemCount(), 4u);
    }
    // The log is shared by both cases, but the message includes the file name and the two paths
    // differ by ".missing", so each case counts only its own line.
    EXPECT_EQ(LogLinesWith(std::string("image plane 4 shows no picture of ") + fBox->GetGridPlane(4).GetImageFile() +
                           ": "),
              1);
    EXPECT_EQ(LogLinesWith(c.reason), 1);
    // A file given again after a change is imported afresh.
    ShowImage(4, "");
  }
}

}  // namespace
