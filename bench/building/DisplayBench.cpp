// The modeler's displays on a level of about a thousand walls with rooms, windows and a
// roof: picks in plan and in perspective, the repaint against a fresh mesh, cache requests
// with no change, after a selection change and after one wall moved, and the plan overlay.
// The repaint and the overlay grow with the elements; a request without change walks none.

#include <benchmark/benchmark.h>

#include <random>

#include "bench/building/BoundHost.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "runtime/CameraPane.h"
#include "building/elements/PRoofZone.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingCache.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPickRay.h"
#include "building/primitive/PPoint.h"
#include "host/interfaces/I3DEditorHostPanePart.h"

namespace {

// The host is made on the first call and lives until the program exits, so all grids of the run
// share it.
BoundHost& Host() {
  static BoundHost host("display-bench");
  return host;
}

constexpr float kCell = 4;

// A grid of n x n square rooms (2n(n + 1) walls), a window in every seventh wall and a hip
// roof over the whole.
struct Grid {
  // Makes walls first, then rooms on the same points, then the roof, and hands the finished
  // building to the cache last.
  explicit Grid(int n) : fSize(n) {
    // Binds the host's services before the building is made.
    Host();
    fBuilding = new BuildingPrim();
    Level* level = fBuilding->GetLevel(0);
    std::vector<VPoint*> points;
    for (int y = 0; y <= n; ++y)
      for (int x = 0; x <= n; ++x) points.push_back(level->MakePoint(TVector2(x * kCell, y * kCell)));
    // Rows hold n + 1 points: for n = 22, at(1, 2) is points[2 * 23 + 1] = points[47].
    const auto at = [&](int x, int y) { return points[static_cast<std::size_t>(y * (n + 1) + x)]; };
    int count = 0;
    // Only walls that were really made are counted, so a null wall neither gets a window nor
    // shifts the count. With all 1012 walls of a 22 x 22 grid made, 144 get a window.
    const auto join = [&](VPoint* a, VPoint* b) {
      Wall* wall = level->MakeWall(a, b, kPlainWall, 0);
      if (wall && ++count % 7 == 0) fBuilding->MakeWallSubObject(wall, kFirstWindowType);
    };
    for (int y = 0; y <= n; ++y)
      for (int x = 0; x < n; ++x) join(at(x, y), at(x + 1, y));
    for (int x = 0; x <= n; ++x)
      for (int y = 0; y < n; ++y) join(at(x, y), at(x, y + 1));
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        TMCCountedPtrArray<VPoint> path;
        path.AddElem(at(x, y));
        path.AddElem(at(x + 1, y));
        path.AddElem(at(x + 1, y + 1));
        path.AddElem(at(x, y + 1));
        level->MakeRoom(path, 1);
      }
    }
    // The outline runs clockwise with y up, the opposite way to the room paths above. For n = 22
    // its side is 22 * 4 = 88 units.
    TMCCountedPtrArray<VPoint> outline;
    const float side = n * kCell;
    for (const TVector2 corner : {TVector2(0, 0), TVector2(0, side), TVector2(side, side), TVector2(side, 0)})
      outline.AddElem(level->MakePoint(corner));
    level->MakeRoof(outline, kHipRoof);
    // The middle point, an inner corner where four walls and four rooms meet; for n = 22 it is
    // at(11, 11), at position (44, 44).
    fMoving = at(n / 2, n / 2);
    fCache.SetPrimitive(fBuilding);
  }
  // The cache is a member and outlives this body, so it must let go of the building before the
  // building's reference is released.
  ~Grid() {
    fCache.SetPrimitive(nullptr);
    fBuilding->Release();
  }
  Plan& GetPlan() { return fBuilding->GetLevel(0)->GetPlan(); }
  double Walls() { return GetPlan().GetWalls().GetElemCount(); }

  int fSize;
  // Holds the reference that came with new; the destructor gives it back.
  BuildingPrim* fBuilding;
  VPoint* fMoving;
  BuildingCache fCache;
};

// A top view of 20 pixels a unit over the grid, and a perspective view of it.
class BenchPane final : public CameraPane {
 public:
  BenchPane(bool perspective, float side)
      : CameraPane(perspective ? kCameraPerspective : kCameraTop, 400, 400), fPerspective(perspective), fSide(side) {}
  // In plan the ray drops straight down from height 100: pixel (400, 200) gives origin (20, 10,
  // 100). In perspective the eye is fixed and the ray aims at the pixel's spot on the ground: with
  // side 88, pixel (880, 880) gives eye (44, -88, 88) and direction (0, 132, -88), which is not
  // normalised.
  MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) override {
    if (!fPerspective) {
      origin = TVector3(point.x / 20.0f, point.y / 20.0f, 100);
      direction = TVector3(0, 0, -1);
      return MC_S_OK;
    }
    origin = TVector3(fSide * 0.5f, -fSide, fSide);
    const TVector3 target(point.x / 20.0f, point.y / 20.0f, 0);
    direction = target - origin;
    return MC_S_OK;
  }

 private:
  bool fPerspective;
  float fSide;
};

void Pick(benchmark::State& state, bool perspective) {
  Grid grid(static_cast<int>(state.range(0)));
  BenchPane pane(perspective, grid.fSize * kCell);
  // The cache and the data for the chosen view are made ready here, outside the timed loop, so
  // that their cost is not counted as picking.
  grid.fCache.ValidateCache();
  if (perspective)
    grid.fCache.Validate3DData(-1);
  else
    grid.fCache.Validate2DData(0);
  // The fixed seed gives each run the same sequence of points, which keeps results comparable.
  std::mt19937 random(5);
  // The grid's width in pixels at the pane's 20 pixels a unit: 22 * 4 * 20 = 1760, so the picks
  // spread over the whole grid, beyond the 400 x 400 given to the pane.
  const int pixels = static_cast<int>(grid.fSize * kCell * 20);
  for (auto _ : state) {
    FatRay ray;
    // The braces fix the order of evaluation, so x takes the first random number and y the second.
    MakePickRay(&pane, TMCPoint{static_cast<int32>(random() % pixels), static_cast<int32>(random() % pixels)}, ray);
    CommonBase* element = nullptr;
    TVector3 position;
    benchmark::DoNotOptimize(grid.fBuilding->Pick(&element, 0x6f, ray, position, 0, perspective ? 0 : 1));
    // A picked element comes with a reference that must be given back on every pass; the pointer
    // starts null, so a pick that sets nothing skips this.
    if (element) element->Release();
  }
  state.counters["walls"] = grid.Walls();
}

void BM_PickInPlan(benchmark::State& state) { Pick(state, false); }
void BM_PickInPerspective(benchmark::State& state) { Pick(state, true); }

void BM_UpdateFacetMeshColors(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  TMCCountedPtr<FacetMesh> mesh;
  grid.fBuilding->GetFacetMesh(0, &mesh, 0);
  Wall* wall = grid.GetPlan().GetWalls()[0];
  for (auto _ : state) {
    // Flipping the flag on each pass gives every repaint a real change of colour, while the mesh
    // itself is made once, before the loop.
    wall->SetFlags(wall->GetFlags() ^ kSelectedFlag);
    benchmark::DoNotOptimize(grid.fBuilding->UpdateFacetMeshColors(mesh, 0));
  }
  state.counters["walls"] = grid.Walls();
  state.counters["facets"] = mesh->GetFacetCount();
  // The size for the fitted growth curve is the number of walls, not the grid's side passed as the
  // argument.
  state.SetComplexityN(static_cast<int64_t>(grid.Walls()));
}

void BM_GetFacetMesh(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The mesh pointer is scoped to the pass, so letting go of the mesh is timed along with making
    // it.
    TMCCountedPtr<FacetMesh> mesh;
    grid.fBuilding->GetFacetMesh(0, &mesh, 0);
    benchmark::DoNotOptimize(mesh->GetFacetCount());
  }
  state.counters["walls"] = grid.Walls();
  state.SetComplexityN(static_cast<int64_t>(grid.Walls()));
}

void BM_CacheRequestWithoutChange(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  // This first request fills the cache untimed; the loop then asks again with nothing changed.
  grid.fCache.GetFacetMesh(0, 0);
  for (auto _ : state) benchmark::DoNotOptimize(grid.fCache.GetFacetMesh(0, 0));
  state.counters["walls"] = grid.Walls();
}

void BM_CacheRequestAfterSelectionChange(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  grid.fCache.GetFacetMesh(0, 0);
  Room* room = grid.GetPlan().GetRooms()[0];
  for (auto _ : state) {
    room->SetFlags(room->GetFlags() ^ kSelectedFlag);
    // Tells the cache that colours alone are out of date, a narrower request than the
    // InvalidateCache used after a move.
    grid.fCache.InvalidateColors(0);
    benchmark::DoNotOptimize(grid.fCache.GetFacetMesh(0, 0));
  }
  state.counters["walls"] = grid.Walls();
  state.SetComplexityN(static_cast<int64_t>(grid.Walls()));
}

void BM_CacheRequestAfterOneWallMoved(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  grid.fCache.GetFacetMesh(0, 0);
  const TVector2 home = grid.fMoving->GetPosition();
  bool away = false;
  for (auto _ : state) {
    // The point alternates between home and home + (0.3, 0.2), so every pass is a real move, yet
    // positions never drift however many passes run.
    away = !away;
    grid.fMoving->SetPosition(away ? home + TVector2(0.3f, 0.2f) : home);
    // Two invalidations are made: one from the moved point for the elements' tessellation, the
    // other for the cache built from them.
    grid.fMoving->InvalidateTessellation(1);
    grid.fCache.InvalidateCache();
    benchmark::DoNotOptimize(grid.fCache.GetFacetMesh(0, 0));
  }
  state.counters["walls"] = grid.Walls();
}

void BM_CacheRequestAfterFullRebuild(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  grid.fCache.GetFacetMesh(0, 0);
  for (auto _ : state) {
    // Invalidates the whole plan of level 0 instead of starting from one point; set against the
    // benchmark above, this shows what a local change saves.
    grid.GetPlan().InvalidateTessellation();
    grid.fCache.InvalidateCache();
    benchmark::DoNotOptimize(grid.fCache.GetFacetMesh(0, 0));
  }
  state.counters["walls"] = grid.Walls();
}

void BM_Validate2DData(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  grid.fCache.ValidateCache();
  for (auto _ : state) {
    // Dropping the plan data on each pass forces Validate2DData to build it again; the
    // ValidateCache before the loop stays untimed.
    grid.fCache.Invalidate2DData();
    grid.fCache.Validate2DData(0);
    benchmark::DoNotOptimize(grid.fCache.GetPlanSegments().fSegments.GetElemCount());
  }
  state.counters["walls"] = grid.Walls();
  state.SetComplexityN(static_cast<int64_t>(grid.Walls()));
}

// 22 x 22 rooms: 1012 walls; 11 x 11 (264 walls) and 16 x 16 (544) show the growth.
BENCHMARK(BM_PickInPlan)->Arg(22)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickInPerspective)->Arg(22)->Unit(benchmark::kMicrosecond);
// Three sizes let Complexity fit a growth curve over 264, 544 and 1012 walls.
BENCHMARK(BM_UpdateFacetMeshColors)->Arg(11)->Arg(16)->Arg(22)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_GetFacetMesh)->Arg(11)->Arg(16)->Arg(22)->Unit(benchmark::kMicrosecond)->Complexity();
// Two sizes suffice to compare: a request that walks no elements should take about as long at 264
// walls as at 1012.
BENCHMARK(BM_CacheRequestWithoutChange)->Arg(11)->Arg(22)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CacheRequestAfterSelectionChange)->Arg(11)->Arg(16)->Arg(22)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_CacheRequestAfterOneWallMoved)->Arg(22)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheRequestAfterFullRebuild)->Arg(22)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Validate2DData)->Arg(11)->Arg(16)->Arg(22)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
