// Cutting the walls of a 50-wall level under a hip roof: the cut alone on copies of the
// cached wall meshes, and the walls' rebuild with and without the cut, whose difference
// is what the roof costs a level whose walls changed.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/building/BoundHost.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoofCutter.h"
#include "building/elements/PRoofUndersides.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

// Builds one level of walls and the underside triangles of a hip roof, then times mesh work on
// them. One benchmark tessellates the walls once, keeps their meshes and cuts new copies on each
// iteration. The other two share a loop that invalidates the plan, rebuilds each wall and, if
// asked, has the plan cut it with the roofs. Level and roof are made before the loops and stay out
// of the time, as does the host, which is made on the first call.
BoundHost& Host() {
  static BoundHost host("roof-cutter-bench");
  return host;
}

constexpr int kColumns = 17;
constexpr float kBay = 3;
constexpr float kDepth = 9;
// More than the ridge height, which comes out at 5.5, so the walls reach above the roof even under
// its highest line.
constexpr float kWallHeight = 6;
constexpr float kEave = 2.5f;
constexpr float kPitch = 0.6f;

void AddTriangle(TMCArray<TriangleVertices>& triangles, TVector3d a, TVector3d b, TVector3d c) {
  TriangleVertices t;
  t.fCorners[0] = a;
  t.fCorners[1] = b;
  t.fCorners[2] = c;
  triangles.AddElem(t);
}

// Two rows of points joined along each row and across at every column (49 walls) and one
// short free-standing wall in the first bay: 50 walls, every one taller than the eaves.
void FillLevel(Level* level) {
  VPoint* lowerPrevious = nullptr;
  VPoint* upperPrevious = nullptr;
  const auto tall = [](Wall* wall) { wall->SetWallHeight(kWallHeight); };
  for (int i = 0; i < kColumns; ++i) {
    const float x = static_cast<float>(i) * kBay;
    VPoint* lower = level->MakePoint(TVector2(x, 0));
    VPoint* upper = level->MakePoint(TVector2(x, kDepth));
    tall(level->MakeWall(lower, upper, kPlainWall, 0));
    if (lowerPrevious) tall(level->MakeWall(lowerPrevious, lower, kPlainWall, 0));
    if (upperPrevious) tall(level->MakeWall(upperPrevious, upper, kPlainWall, 0));
    lowerPrevious = lower;
    upperPrevious = upper;
  }
  // This wall stands clear of the others, between the crossing walls at x = 0 and x = 3. It runs
  // up the slope of the west hip, where the roof is 3.1 high at x = 0.5 and 4.3 at x = 2.5.
  tall(level->MakeWall(level->MakePoint(TVector2(0.5f, kDepth / 2)), level->MakePoint(TVector2(2.5f, kDepth / 2)),
                       kPlainWall, 0));
}

// A hip roof of one pitch over the level with half a unit of overhang.
RoofUndersides HipRoof() {
  const double x0 = -0.5;
  const double x1 = (kColumns - 1) * kBay + 0.5;
  const double y0 = -0.5;
  const double y1 = kDepth + 0.5;
  // Half the depth with overhang is (9.5 + 0.5) / 2 = 5, which puts the ridge at 2.5 + 0.6 * 5 =
  // 5.5. The ridge ends lie the same 5 in from the short sides, at x = 4.5 and x = 43.5; that
  // gives the hips the pitch of the long slopes.
  const double half = (y1 - y0) / 2;
  const double ridge = kEave + kPitch * half;
  const TVector3d west(x0 + half, y0 + half, ridge);
  const TVector3d east(x1 - half, y0 + half, ridge);
  TMCArray<TriangleVertices> t;
  // Two triangles for each long slope and one for each hip, six in all, each counterclockwise seen
  // from above. Keep that order when changing a corner.
  AddTriangle(t, {x0, y0, kEave}, {x1, y0, kEave}, east);
  AddTriangle(t, {x0, y0, kEave}, east, west);
  AddTriangle(t, {x1, y1, kEave}, {x0, y1, kEave}, west);
  AddTriangle(t, {x1, y1, kEave}, west, east);
  AddTriangle(t, {x0, y1, kEave}, {x0, y0, kEave}, west);
  AddTriangle(t, {x1, y0, kEave}, {x1, y1, kEave}, east);
  RoofUndersides roofs;
  roofs.AddRoof(t, kEave, static_cast<float>(ridge));
  return roofs;
}

struct WallMesh {
  TMCClassArray<Triangle> triangles;
  TMCClassArray<Vertex> vertices;
  TMCArray<int32> domains;
};

void BM_CutWallMeshesUnderHipRoof(benchmark::State& state) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  FillLevel(level);
  const RoofUndersides roofs = HipRoof();
  std::vector<WallMesh> meshes;
  uint32 trianglesIn = 0;
  for (Wall* wall : level->GetPlan().GetWalls()) {
    wall->ValidateTessellation();
    meshes.push_back({wall->GetTriangles(), wall->GetVertices(), wall->GetTriangleDomains()});
    trianglesIn += wall->GetTriangles().GetElemCount();
  }
  uint32 trianglesOut = 0;
  for (auto _ : state) {
    // Set back on each iteration, so the counter shows the triangles of one pass and not a running
    // sum.
    trianglesOut = 0;
    for (const WallMesh& mesh : meshes) {
      // The cut changes the arrays it is given, so each pass starts from a copy of the uncut mesh;
      // the copying is part of the measured time.
      WallMesh cut = mesh;
      CutMeshUnderRoofs(cut.triangles, cut.vertices, &cut.domains, 0, roofs.fTriangles, roofs.fZMin, roofs.fZMax);
      trianglesOut += cut.triangles.GetElemCount();
    }
    benchmark::DoNotOptimize(trianglesOut);
  }
  state.counters["walls"] = static_cast<double>(meshes.size());
  state.counters["triangles_in"] = trianglesIn;
  state.counters["triangles_out"] = trianglesOut;
  state.counters["roof_triangles"] = roofs.fTriangles.GetElemCount();
  building->Release();
}

void RebuildWalls(benchmark::State& state, bool cut) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  FillLevel(level);
  const RoofUndersides roofs = HipRoof();
  Plan& plan = level->GetPlan();
  for (auto _ : state) {
    // Without this the walls would still be valid from the pass before, and there would be nothing
    // to rebuild. It also makes each cut start from a newly built mesh instead of one already cut.
    plan.InvalidateTessellation();
    for (Wall* wall : plan.GetWalls()) {
      wall->ValidateTessellation();
      if (cut) plan.CutWallWithRoofs(wall, roofs);
      benchmark::DoNotOptimize(wall->GetTriangles().GetElemCount());
    }
  }
  state.counters["walls"] = static_cast<double>(plan.GetWalls().GetElemCount());
  building->Release();
}

void BM_RebuildWallsAndCutUnderHipRoof(benchmark::State& state) { RebuildWalls(state, true); }
void BM_RebuildWallsWithoutRoof(benchmark::State& state) { RebuildWalls(state, false); }

BENCHMARK(BM_CutWallMeshesUnderHipRoof)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildWallsAndCutUnderHipRoof)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildWallsWithoutRoof)->Unit(benchmark::kMicrosecond);

}  // namespace
