#pragma once
// A building for the modeler's displays and picks: helpers that draw walls, rooms, roofs
// and inserted objects, ten display colours that all differ, and top-view pick rays.

#include <gtest/gtest.h>

#include <vector>

#include "building/PlanFixture.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoofProfile.h"
#include "building/elements/PRoofZone.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingCache.h"
#include "building/primitive/POutlinePoint.h"
#include "building/primitive/PPickRay.h"
#include "runtime/CameraPane.h"
#include "host/interfaces/InterfaceIds.h"

// A top view of 20 pixels a unit whose pixel (0, 0) is the plan point (0, 0), y up.
class TestTopPane final : public CameraPane {
 public:
  TestTopPane() : CameraPane(kCameraTop, 400, 400) {}
  MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) override {
    origin = TVector3(point.x / kScale, -point.y / kScale, 100);
    direction = TVector3(0, 0, -1);
    return MC_S_OK;
  }
  static constexpr float kScale = 20;
};

class DisplayFixture : public PlanFixture {
 protected:
  void SetUp() override {
    PlanFixture::SetUp();
    for (int32 i = 0; i < kDisplayColorCount; ++i)
      Data().fColors[i] = TMCColorRGBA8{static_cast<uint8>(10 + 20 * i), static_cast<uint8>(200 - 10 * i),
                                        static_cast<uint8>(30 + 7 * i), 255};
  }

  VPoint* FindOrMake(const TVector2& at, Level* level = nullptr) {
    Level* on = level ? level : fLevel;
    for (VPoint* p : on->GetPlan().GetPoints())
      if (Near(p->GetPosition(), at)) return p;
    return on->MakePoint(at);
  }
  // Walls round the corners and the room inside them (corners counter-clockwise).
  Room* RoomInside(const std::vector<TVector2>& corners, Level* level = nullptr) {
    Level* on = level ? level : fLevel;
    TMCCountedPtrArray<VPoint> path;
    for (const TVector2& c : corners) path.AddElem(FindOrMake(c, on));
    for (uint32 i = 0; i < path.GetElemCount(); ++i)
      on->MakeWall(path[i], path[(i + 1) % path.GetElemCount()], kPlainWall, 0);
    return on->MakeRoom(path, 1);
  }
  Room* SquareRoom(Level* level = nullptr) { return RoomInside({{0, 0}, {6, 0}, {6, 6}, {0, 6}}, level); }
  Roof* MakeRoof(const std::vector<TVector2>& corners, ERoofType type, Level* level = nullptr) {
    Level* on = level ? level : fLevel;
    TMCCountedPtrArray<VPoint> outline;
    for (const TVector2& c : corners) outline.AddElem(on->MakePoint(c));
    return on->MakeRoof(outline, type);
  }
  Roof* RectangleRoof(ERoofType type) { return MakeRoof({{0, 0}, {0, 6}, {10, 6}, {10, 0}}, type); }
  ProfilePoint* AddProfilePoint(Roof* roof, EProfileList list, float x, float y) {
    TMCCountedPtr<ProfilePoint> point;
    ProfilePoint::CreateProfilePoint(&point, &Data(), TVector2(x, y), roof, RoofProfile::IsRidgeList(list),
                                     RoofProfile::IsOutsideList(list));
    roof->GetProfile().GetList(list).AddElem(point);
    return point;
  }
  WallSubObject* WallObject(Wall* wall, float along) {
    SubObject* made = fBuilding->MakeWallSubObject(wall, kFirstWindowType);
    made->SetPolylineCenter(TVector2(along, 1.5f), false);
    return static_cast<WallSubObject*>(made);
  }
  RoomSubObject* RoomObject(Room* room, const TVector2& centre) {
    SubObject* made = fBuilding->MakeRoomSubObject(room, kFirstStairwayType);
    made->SetPolylineCenter(centre, false);
    return static_cast<RoomSubObject*>(made);
  }
  Level* AddLevelAbove() {
    fBuilding->InsertNewLevel(static_cast<int32>(fBuilding->GetLevelCount()) - 1, 1, -1);
    return fBuilding->GetLevel(fBuilding->GetLevelCount() - 1);
  }

  // The pick ray of the top-view pixel over plan point p.
  FatRay RayAt(const TVector2& p) {
    FatRay ray;
    EXPECT_TRUE(MakePickRay(&fPane, PixelOf(p), ray));
    return ray;
  }
  static TMCPoint PixelOf(const TVector2& p) {
    return TMCPoint{static_cast<int32>(std::lround(p.x * TestTopPane::kScale)),
                    static_cast<int32>(std::lround(-p.y * TestTopPane::kScale))};
  }
  // A ray with no planes: no position lies outside it, and every one lies on it (side 0).
  static FatRay PlainRay(const TVector3& origin, const TVector3& direction) {
    FatRay ray;
    ray.fOrigin = origin;
    ray.fDirection = direction;
    return ray;
  }

  TMCColorRGBA8 Color(EDisplayColor which) { return Data().fColors[which]; }

  TestTopPane fPane;
};
