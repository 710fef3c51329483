/*
 * Checks what a host pane draws, by rendering it into a recording context and examining the list
 * of drawing operations or the pixels rasterised from it. With an extension, Render reaches the
 * extension's SelfDraw, which calls back into the host pane for the usual content and then adds
 * its own label. Without one, the pane draws the scene meshes it was given. Pictures on grid
 * planes and the rules for redrawing are covered too.
 */
#include "runtime/HostPane.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "host/TMCString.h"
#include "host/sdk/TBasicPart.h"
#include "host/sdk/TCountedRenderable.h"
#include "runtime/FileFormatService.h"
#include "runtime/HostEditorPart.h"
#include "runtime/PngFile.h"
#include "runtime/Rasterizer.h"
#include "runtime/RecordingContext.h"

namespace {

// One triangle a metre above the origin, in a renderable of the plug-in's.
class TriangleRenderable final : public TCountedRenderable {
 public:
  TriangleRenderable() : TCountedRenderable(kFacets) {
    fMesh = FacetMesh::Create();
    fMesh->fVertices.AddElem({0, 0, 1});
    fMesh->fVertices.AddElem({1, 0, 1});
    fMesh->fVertices.AddElem({0, 1, 1});
    // One facet over the three vertices; the domain added next belongs to it, as domains run
    // parallel to facets.
    fMesh->fFacets.AddElem({0, 1, 2});
    fMesh->fDomains.AddElem(6);
  }
  // Empties the slot, then stores the mesh with a reference added, which the caller must release.
  // The renderable keeps its own reference in fMesh.
  MCResult GetFMesh(float, FacetMesh** mesh) override {
    FillCountedSlot(reinterpret_cast<void**>(mesh), static_cast<IMCUnknown*>(nullptr));
    fMesh->AddRef();
    *mesh = fMesh.get();
    return MC_S_OK;
  }

 private:
  TMCCountedPtr<FacetMesh> fMesh;
};

// A pane extension as a plug-in writes one: its renderables, and a label of its own
// drawn over the host pane.
class LabellingPane final : public TBasicPart, public IEx3DEditorHostPanePart {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  MCResult Set3DEditorHostPanePart(I3DEditorHostPanePart* pane) override {
    fPane = pane;
    return MC_S_OK;
  }
  MCResult InvalidateRender(uint8, uint8) override { return MC_S_OK; }
  // Wraps one triangle in a list and lets the pane's display object turn it into 2D renderables in
  // out. The extension does no projection of its own, so the pane's camera decides where the
  // triangle lands.
  MCResult SelfRenderDraw(TRenderable2DArray& out) override {
    TRenderableArray list;
    TRenderableAndTfm entry;
    TMCCountedPtr<TriangleRenderable> triangle;
    triangle.Adopt(new TriangleRenderable());
    entry.fRenderable = static_cast<I3DShRenderable*>(triangle.get());
    list.AddElem(entry);
    TMCCountedPtr<I3DShDisplayObject> display;
    fPane->GetDisplayObject(&display);
    return display->MakeRenderables(list, out);
  }
  MCResult SelfRenderPickDraw() override { return MC_E_NOTIMPL; }
  MCResult GetLocationOfSelectionInGlobal(TVector3&) override { return MC_S_OK; }
  MCResult GetHitLocationInGlobal(const TMCPoint&, TVector3&) override { return MC_S_OK; }
  MCResult GetCurrentScene(I3DShScene**, uint8) override { return MC_E_NOTIMPL; }
  MCResult GetCameraToolsStatus(TCameraToolsStatus&, uint8&) override { return MC_E_NOTIMPL; }
  I3DEditorHostPanePart* Get3DEditorHostPanePart() override { return fPane.get(); }
  MCResult BeginAreaRender() override { return MC_S_OK; }
  MCResult EndAreaRender() override { return MC_S_OK; }
  MCResult CameraMoved() override { return MC_S_OK; }
  // The order matters: the host pane draws first, so the label lies on top and is the last
  // operation recorded.
  MCResult SelfDraw(IMCGraphicContext* context, const TMCRect& rect) override {
    fPane->Draw(context, &rect, nullptr);
    TMCString31 label;
    label = "2.50";
    return context->DrawText(label, {100, 100, 140, 120}, kTextCentered, kTextCentered);
  }
  MCResult SetHostPart(IMFPart* part) override { return TBasicPart::SetHostPart(part); }
  // The pane and its extension hold each other, so neither count could reach zero by itself.
  // Letting go of the pane here breaks the circle before the base class finishes.
  MCResult SelfPrepareToDestroy() override {
    fPane = nullptr;
    return TBasicPart::SelfPrepareToDestroy();
  }
  TMCCountedPtr<I3DEditorHostPanePart> fPane;

 protected:
  // The result is a void pointer, so the cast must pick the exact base: with two bases, a plain
  // this could point to the wrong one. Other interfaces are left to TBasicPart.
  void* GetInterface(const MCGUID& riid) override {
    if (riid == IID_IEx3DEditorHostPanePart) return static_cast<IEx3DEditorHostPanePart*>(this);
    return TBasicPart::GetInterface(riid);
  }
};

class HostPaneTest : public ::testing::Test {
 protected:
  // Builds a host part with a single pane, 1998, as its child. Naming a class on the pane is what
  // makes it ask for an extension.
  TMCCountedPtr<HostPart> Window(bool extended, int32 camera = kCameraTop) {
    PartTemplate pane;
    pane.fKind = "pane";
    pane.fId = 1998;
    pane.fCamera = camera;
    if (extended) pane.fClass = "LabellingPane";
    PartTemplate host;
    host.fKind = "host";
    host.fChildren.push_back(pane);
    PartContextPtr context = std::make_shared<PartContext>(fLog, fAnswers);
    context->fFileFormats = fImporters.get();
    // Ignores the class name and makes a LabellingPane whatever is asked for. The unknown is
    // handed out by way of TBasicUnknown, and a test that wants the extension back must cast along
    // the same path.
    context->fMakeExtension = [](const std::string&, IMCUnknown** made) {
      TMCCountedPtr<LabellingPane> extension;
      extension.Adopt(new LabellingPane());
      FillCountedSlot(reinterpret_cast<void**>(made), static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(extension.get())));
      return MC_S_OK;
    };
    return HostPart::Build(host, context, 1407);
  }
  static int Count(const std::vector<DrawOp>& record, DrawOp::EKind kind) {
    int count = 0;
    for (const DrawOp& op : record) count += op.fKind == kind;
    return count;
  }

  HostCallLog fLog;
  std::deque<DialogAnswer> fAnswers;
  // Set up in a lambda called at once, because Adopt, which takes over the reference from new,
  // needs a statement of its own.
  TMCCountedPtr<FileFormatService> fImporters = [] {
    TMCCountedPtr<FileFormatService> made;
    made.Adopt(new FileFormatService());
    return made;
  }();
};

TEST_F(HostPaneTest, AnExtendedPaneDrawsTheExtensionsRenderablesTheGridAndItsTexts) {
  TMCCountedPtr<HostPart> host = Window(true);
  auto* pane = dynamic_cast<HostPane*>(host->FindPart(1998));
  ASSERT_NE(pane, nullptr);
  TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
  pane->Render(*context, nullptr);
  const std::vector<DrawOp>& record = context->GetRecord();
  EXPECT_EQ(Count(record, DrawOp::kTriangle), 1);
  EXPECT_GT(Count(record, DrawOp::kSegment), 10);  // the working box's grid
  ASSERT_EQ(Count(record, DrawOp::kText), 2);       // the host's caption and the label
  EXPECT_EQ(record.back().fText, "2.50");
  // The triangle lands where the top camera maps its corners: (0,0) at the pane's middle.
  const DrawOp& triangle = *std::find_if(record.begin(), record.end(), [](const DrawOp& op) { return op.fKind == DrawOp::kTriangle; });
  // The plan shows 20 units across 400 pixels, so one unit is 20 pixels: x = 1 lands at 200 + 20 =
  // 220. Screen y runs downwards, so y = 1 lands at 200 - 20 = 180.
  EXPECT_EQ(triangle.fCorners[0].x, 200.0f);
  EXPECT_EQ(triangle.fCorners[1].x, 220.0f);
  EXPECT_EQ(triangle.fCorners[2].y, 180.0f);
  EXPECT_EQ(triangle.fNormal, TVector3(0, 0, 1));
  EXPECT_EQ(fLog.GetExceptionCount(), 0);
  // The extension holds the host pane and the pane its extension, until the window goes.
  TMCCountedPtr<IMCUnknown> extension;
  pane->HostPart::GetExtension(&extension);
  auto* labelling = dynamic_cast<LabellingPane*>(static_cast<TBasicUnknown*>(extension.get()));
  ASSERT_NE(labelling, nullptr);
  // Must clear both directions: the extension loses its host part, and the pane then answers that
  // it has no extension.
  host->PrepareToDestroy();
  EXPECT_EQ(labelling->GetHostPartNoAddRef(), nullptr);
  EXPECT_EQ(pane->HostPart::GetExtension(&extension), MC_S_FALSE);
}

TEST_F(HostPaneTest, APaneWithoutExtensionDrawsTheScenesObjectsInTheirDomainColours) {
  TMCCountedPtr<HostPart> host = Window(false);
  auto* pane = dynamic_cast<HostPane*>(host->FindPart(1998));
  TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
  mesh->fVertices.AddElem({0, 0, 0});
  mesh->fVertices.AddElem({2, 0, 0});
  mesh->fVertices.AddElem({0, 2, 0});
  mesh->fVertices.AddElem({5, 5, 5});
  mesh->fFacets.AddElem({0, 1, 2});
  // Four vertices allow indices 0 to 3. Only this facet is dropped, so one triangle remains of the
  // two.
  mesh->fFacets.AddElem({0, 1, 7});  // an index past the vertices is left out
  mesh->fDomains.AddElem(6);
  mesh->fDomains.AddElem(6);
  pane->SetSceneMeshes({mesh});
  TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
  pane->Render(*context, nullptr);
  ASSERT_EQ(Count(context->GetRecord(), DrawOp::kTriangle), 1);
  const TMCColorRGBA expected = DomainColor(6);
  for (const DrawOp& op : context->GetRecord()) {
    if (op.fKind == DrawOp::kTriangle) {
      // The domain colour has channels from 0 to 1, while the record holds bytes, so the expected
      // value is scaled by 255 and rounded in the same way.
      EXPECT_EQ(op.fColor.red, static_cast<uint8>(std::lround(expected.red * 255)));
    }
  }
}

// The four quarters of a 2 x 2 picture, top row first.
constexpr uint8 kQuarters[4][3] = {{220, 30, 30}, {30, 200, 30}, {30, 30, 220}, {230, 210, 20}};

// Allows each channel to be off by up to 7, for small shifts in drawing. The differences are taken
// as int, so a darker byte minus a lighter one doesn't wrap around.
bool Near(const TMCColorRGBA8& c, const uint8 (&expected)[3]) {
  return std::abs(c.red - expected[0]) < 8 && std::abs(c.green - expected[1]) < 8 && std::abs(c.blue - expected[2]) < 8;
}

TEST_F(HostPaneTest, AnActiveImagePlaneShowsItsPictureBehindTheSceneWithTheGridOverIt) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("host-pane-" + std::to_string(getpid()) + ".png")).string();
  std::vector<uint8> rgb;
  // Three bytes for each of four pixels, 12 in all, in rows from the top as kQuarters lists them.
  for (const auto& quarter : kQuarters) rgb.insert(rgb.end(), quarter, quarter + 3);
  WritePngFile(path, 2, 2, rgb);
  // Each camera gets a new window, so the plane and meshes set for the plan don't carry over into
  // the perspective.
  for (const int32 camera : {kCameraTop, kCameraPerspective}) {
    SCOPED_TRACE(camera);
    TMCCountedPtr<HostPart> host = Window(false, camera);
    auto* pane = dynamic_cast<HostPane*>(host->FindPart(1998));
    WorkingBox& box = dynamic_cast<HostEditorPart&>(*host).GetBox();
    TMCString255 text;
    text = path.c_str();
    // The picture needs both calls: the file names it, and SetActive makes the plane show it.
    box.GetGridPlane(4).SetImageFile(text);
    box.GetGridPlane(4).SetActive(1);
    // A small square on the ground, over the picture's middle.
    TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
    for (const TVector3& p : {TVector3(-1, -1, 0), TVector3(1, -1, 0), TVector3(1, 1, 0), TVector3(-1, 1, 0)})
      mesh->fVertices.AddElem(p);
    mesh->fFacets.AddElem({0, 1, 2});
    mesh->fFacets.AddElem({0, 2, 3});
    pane->SetSceneMeshes({mesh});
    TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
    pane->Render(*context, nullptr);
    EXPECT_EQ(Count(context->GetRecord(), DrawOp::kPicture), 2);
    const RasterImage image = Rasterize(context->GetRecord(), 400, 400);
    // The box (x and y from -10 to 10) fills the top pane; the perspective pane sees the
    // picture's quarters around where the top pane has them.
    TMCPoint at[4] = {{100, 100}, {300, 100}, {100, 300}, {300, 300}};
    if (camera == kCameraPerspective)
      for (int i = 0; i < 4; ++i) {
        // Follows the order of kQuarters: i = 0 gives (-6, 6), the top left quarter, and i = 3
        // gives (6, -6), the bottom right.
        const TVector3 ground(i % 2 ? 6.0f : -6.0f, i < 2 ? 6.0f : -6.0f, -5.0f);  // the box's floor
        float depth = 0;
        // Project overwrites the plan's position with the one this camera sees; the rest of the
        // test then treats both cameras alike.
        ASSERT_EQ(pane->Project(ground, at[i], depth), MC_S_OK);
      }
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      // Around the point, between the grid lines that may cross it: its quarter's colour
      // and no other's.
      int counts[4] = {0, 0, 0, 0};
      // Samples 9 x 9 = 81 pixels. More than 20 must match the quarter's own colour, which leaves
      // room for grid lines, while a single pixel of another quarter's colour would mean the
      // picture is flipped or misplaced.
      for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
          for (int k = 0; k < 4; ++k) counts[k] += Near(image.At(at[i].x + dx, at[i].y + dy), kQuarters[k]);
      for (int k = 0; k < 4; ++k)
        if (k == i)
          EXPECT_GT(counts[k], 20);
        else
          EXPECT_EQ(counts[k], 0) << k;
    }
    // The scene's square covers the picture; in the plan the grid lines cross it.
    TMCPoint middle;
    float depth = 0;
    // Half a unit off both axes but well inside the square, which reaches from -1 to 1. In the
    // plan this is pixel (210, 190).
    pane->Project({0.5f, 0.5f, 0}, middle, depth);
    for (const auto& quarter : kQuarters) EXPECT_FALSE(Near(image.At(middle.x, middle.y), quarter));
    if (camera == kCameraTop) {
      // At 20 pixels a unit, x = -3 is 200 - 60 = 140. Row 77 is about y = 6.15, over the picture
      // and clear of the square, so finding the grid's colour here shows that the line was drawn
      // after the picture.
      const TMCColorRGBA8 line = image.At(140, 77);  // x = -3 on the grid
      EXPECT_EQ(line.red, WorkingBox::kGridColor.red);
      EXPECT_EQ(line.blue, WorkingBox::kGridColor.blue);
    }
  }
  std::filesystem::remove(path);
}

// Three invalidations are counted, but only the first comes while updates are on, so the redraw
// count rises by one.
TEST_F(HostPaneTest, InvalidationsRedrawOnlyWhileUpdatesAreOn) {
  TMCCountedPtr<HostPart> host = Window(false);
  auto* pane = dynamic_cast<HostPane*>(host->FindPart(1998));
  const int before = pane->GetRedrawCount();
  pane->InvalidateRender(1, 0);
  pane->SetUpdateState(0);
  pane->InvalidateRender(1, 0);
  pane->InvalidateRender(0, 0);
  EXPECT_EQ(pane->GetRedrawCount(), before + 1);
  EXPECT_EQ(pane->GetInvalidations(), 3);
  // 1 opens an update run and 0 closes it; each call must show at once in IsInUpdateRun.
  pane->BeginEndUpdate(1);
  EXPECT_TRUE(pane->IsInUpdateRun());
  pane->BeginEndUpdate(0);
  EXPECT_FALSE(pane->IsInUpdateRun());
}

}  // namespace
