// The object tools on a grid of square rooms in a modeling room opened in the headless
// host, at three sizes a factor 4 apart (about 264, 1012 and 4140 walls, a window on every
// fifth wall): one step of the object move drag of one window, tracked in the top pane
// (back to the recorded outline, the nearest wall found, the window re-attached, the
// update posted), and one insertion of a window by the menu command (snapshot, fitting,
// selection, notification; its undo is not timed).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/building/BenchModelerRoom.h"
#include "building/actions/InsertObjectAction.h"
#include "building/actions/MoveObjectMouseAction.h"
#include "building/elements/PLevel.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MMouseDown.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/interfaces/IShAction.h"
#include "host/sdk/HostServices.h"
#include "runtime/HostPane.h"

namespace {

constexpr float kCell = 4;
constexpr uint32 kWallsPerWindow = 5;

// The modeler opened on `rooms` by `rooms` square rooms, with a window on every fifth wall.
class OpenRoom : public BenchModelerRoom {
 public:
  explicit OpenRoom(int rooms)
      : BenchModelerRoom("object-bench", [rooms] { return MakeRoomGrid(rooms, kCell); }), fRooms(rooms) {
    const TMCCountedPtrArray<Wall>& walls = fBuilding->GetLevel(0)->GetPlan().GetWalls();
    for (uint32 i = 0; i < walls.GetElemCount(); i += kWallsPerWindow) {
      SubObject* window = fBuilding->MakeWallSubObject(walls[i], kFirstWindowType);
      window->SetPolylineCenter(TVector2(kCell / 2, 1.5f), false);
      ++fWindows;
    }
    Open();
    fTopPane = HostPaneAt(0);
    const float side = rooms * kCell;
    fTopPane->GetCameraSettings().SetScale(400 / (side + 4));
    fTopPane->GetCameraSettings().SetCentre(TVector2(side / 2, side / 2));
  }

  TMCPoint Pixel(const TVector3& p) {
    TMCPoint pixel;
    float depth = 0;
    fTopPane->Project(p, pixel, depth);
    return pixel;
  }
  Wall* WallAt(uint32 index) { return fBuilding->GetLevel(0)->GetPlan().GetWalls()[index]; }
  double Walls() { return fBuilding->GetLevel(0)->GetPlan().GetWalls().GetElemCount(); }

  int fRooms;
  uint32 fWindows = 0;
  HostPane* fTopPane = nullptr;
};

// One room at a time: the host services are the process's.
OpenRoom& RoomOf(int rooms) {
  static std::unique_ptr<OpenRoom> room;
  if (!room || room->fRooms != rooms) {
    room.reset();
    room = std::make_unique<OpenRoom>(rooms);
  }
  return *room;
}

void BM_MoveObjectDragStep(benchmark::State& state) {
  OpenRoom& room = RoomOf(static_cast<int>(state.range(0)));
  WallSubObject* window = room.WallAt(0)->GetObjects()[0];
  room.fBuilding->SetSelection(0);
  window->SetSelection(1);
  TVector3 centre;
  window->GetCenter(centre);
  const Picking picking(kPickedWallObject, window, centre);
  BuildingPanePart* pane = room.fModeler->GetPane(0);
  TMCCountedPtr<IShMouseAction> tool;
  MoveObjectMouseAction::Create(&tool, room.fModeler, pane, picking, room.Pixel(centre));
  MouseDown::HandOver(room.fModeler, pane, nullptr, 1007, tool, room.Pixel(centre));
  // Back and forth between a place on the first wall and one next to the wall across.
  const TMCPoint places[] = {room.Pixel(centre + TVector3(0.6f, 0.3f, 0)), room.Pixel(centre + TVector3(0.4f, 3.8f, 0))};
  int next = 0;
  for (auto _ : state) {
    room.fEnvironment->Actions().MoveTo(places[next]);
    next = 1 - next;
  }
  room.fEnvironment->Actions().ReleaseAt(room.Pixel(centre));
  room.fEnvironment->Actions().Undo();
  state.counters["walls"] = room.Walls();
  state.counters["windows"] = room.fWindows;
}

void BM_InsertWindowCommand(benchmark::State& state) {
  OpenRoom& room = RoomOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Each undo reads the building anew: the wall is found again.
    state.PauseTiming();
    Wall* wall = room.WallAt(1);
    const TVector2 mid = wall->GetMidPos();
    const Picking picking(kPickedWall, wall, TVector3(mid.x, mid.y, 1));
    TMCCountedPtr<IShAction> command;
    InsertObjectAction::Create(&command, room.fModeler, nullptr, picking, TMCPoint{}, 1, 2007);
    state.ResumeTiming();
    command->Do();
    state.PauseTiming();
    command->Undo();
    state.ResumeTiming();
  }
  state.counters["walls"] = room.Walls();
}

}  // namespace

BENCHMARK(BM_MoveObjectDragStep)->Arg(11)->Arg(22)->Arg(45)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertWindowCommand)->Arg(11)->Arg(22)->Arg(45)->Unit(benchmark::kMillisecond);
