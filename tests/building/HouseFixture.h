#pragma once
// A small two-storey house built through the building's own makers: on the ground floor
// a 4 x 4 room of four walls, a window in the first wall, a stairway in the room and a
// hip roof over it; upstairs a single free-standing wall.

#include <string>
#include <utility>
#include <vector>

#include "building/BuildingFixture.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/POutlinePoint.h"
#include "building/primitive/PPoint.h"

class HouseFixture : public BuildingFixture {
 protected:
  void SetUp() override {
    BuildingFixture::SetUp();
    Level* ground = fBuilding->GetLevel(0);
    for (const auto& [x, y] : {std::pair{0.f, 0.f}, {4.f, 0.f}, {4.f, 4.f}, {0.f, 4.f}})
      fCorners.AddElem(ground->MakePoint(TVector2(x, y)));
    fRoom = ground->MakeRoom(fCorners, 1);
    ASSERT_NE(fRoom, nullptr);
    ASSERT_EQ(ground->GetPlan().GetWalls().GetElemCount(), 4u);
    fWall = ground->GetPlan().GetWalls()[0];
    fWindow = fBuilding->MakeWallSubObject(fWall, kFirstWindowType);
    fStairway = fBuilding->MakeRoomSubObject(fRoom, kFirstStairwayType);
    ASSERT_NE(fWindow, nullptr);
    ASSERT_NE(fStairway, nullptr);
    TMCCountedPtrArray<VPoint> clockwise;
    for (int i = 3; i >= 0; --i) clockwise.AddElem(fCorners[i]);
    fRoof = ground->MakeRoof(clockwise, kHipRoof);
    ASSERT_NE(fRoof, nullptr);
    TMCCountedPtr<Level> upper;
    Level::CreateLevel(&upper, fBuilding, nullptr, nullptr);
    fBuilding->AddLevelToArray(upper, kTopLevel);
    fUpperWall = upper->MakeWall(TVector2(0, 0), TVector2(3, 0));
    ASSERT_NE(fUpperWall, nullptr);
  }

  Level* Ground() const { return fBuilding->GetLevel(0); }
  Level* Upper() const { return fBuilding->GetLevel(1); }

  // Every element of the building in a fixed order: each level, then what it holds.
  std::vector<CommonBase*> Elements() const {
    std::vector<CommonBase*> all;
    for (uint32 i = 0; i < fBuilding->GetLevelCount(); ++i) {
      Level* level = fBuilding->GetLevel(i);
      all.push_back(level);
      Plan& plan = level->GetPlan();
      for (VPoint* point : plan.GetPoints()) all.push_back(point);
      const auto withOutline = [&all](SubObject* object) {
        all.push_back(object);
        for (OutlinePoint* point : object->GetOutline()) all.push_back(point);
      };
      for (Wall* wall : plan.GetWalls()) {
        all.push_back(wall);
        for (WallSubObject* object : wall->GetObjects()) withOutline(object);
      }
      for (Room* room : plan.GetRooms()) {
        all.push_back(room);
        for (RoomSubObject* object : room->GetObjects()) withOutline(object);
      }
      for (Roof* roof : plan.GetRoofs()) {
        all.push_back(roof);
        for (const ZoneSection& section : roof->GetZone().GetSections()) {
          all.push_back(section.fBottom.get());
          all.push_back(section.fTop.get());
        }
        for (int32 list = 0; list < kProfileListCount; ++list)
          for (ProfilePoint* point : roof->GetProfile().GetList(static_cast<EProfileList>(list)))
            all.push_back(point);
      }
    }
    return all;
  }
  // The selected (0x1) and hidden (0x4) bits of every element, in the order of Elements().
  std::vector<uint32> SelectionBits() const {
    std::vector<uint32> bits;
    for (CommonBase* element : Elements())
      bits.push_back(element ? element->GetFlags() & (uint32{kSelectedFlag} | kHiddenFlag) : 0);
    return bits;
  }
  void ClearSelectionBits() {
    for (CommonBase* element : Elements())
      if (element) element->SetFlags(element->GetFlags() & ~(uint32{kSelectedFlag} | kHiddenFlag));
  }

  TMCCountedPtrArray<VPoint> fCorners;
  Room* fRoom = nullptr;
  Wall* fWall = nullptr;
  SubObject* fWindow = nullptr;
  SubObject* fStairway = nullptr;
  Roof* fRoof = nullptr;
  Wall* fUpperWall = nullptr;
};
