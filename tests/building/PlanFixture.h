#pragma once
// A building with its initial level, on which tests draw points and walls.

#include <cmath>

#include "building/BuildingServicesFixture.h"
#include "building/elements/PLevel.h"
#include "building/elements/PPlan.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

class PlanFixture : public BuildingServicesFixture {
 protected:
  void SetUp() override {
    BuildingServicesFixture::SetUp();
    fBuilding = new BuildingPrim();
    fLevel = fBuilding->GetLevel(0);
  }
  void TearDown() override {
    fBuilding->Release();
    BuildingServicesFixture::TearDown();
  }

  Plan& GetPlan() { return fLevel->GetPlan(); }
  BuildingPrimData& Data() { return fBuilding->GetData(); }
  VPoint* Point(float x, float y) { return fLevel->MakePoint(TVector2(x, y)); }
  Wall* Join(VPoint* a, VPoint* b) { return fLevel->MakeWall(a, b, kPlainWall, 0); }
  // A wall from `a` to a new point at `to`.
  Wall* WallTo(VPoint* a, float x, float y) { return Join(a, Point(x, y)); }

  BuildingPrim* fBuilding = nullptr;
  Level* fLevel = nullptr;
};

// A room stand-in for the walls' room slots: an element with a flag word.
class FakeRoom : public CommonBase {
 public:
  static TMCCountedPtr<FakeRoom> Make() {
    TMCCountedPtr<FakeRoom> room;
    room.Adopt(new FakeRoom());
    return room;
  }
};

inline bool Near(const TVector2& a, const TVector2& b, float tolerance = 1e-5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
