#pragma once
// A building on which tests draw walls, rooms, roofs and inserted objects to edit them
// through the building's facade, with a plan rectangle as marquee planes.

#include <gtest/gtest.h>

#include <vector>

#include "building/RoomFixture.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"

class FacadeFixture : public RoomFixture {
 protected:
  // A new building in place of the fixture's, for each case of a table.
  void ResetBuilding() {
    fBuilding->Release();
    fBuilding = new BuildingPrim();
    fLevel = fBuilding->GetLevel(0);
  }
  // The four vertical planes of the plan rectangle (x0, y0)-(x1, y1), normals inward.
  static TMCArray<Plane> Marquee(float x0, float y0, float x1, float y1) {
    TMCArray<Plane> planes;
    planes.AddElem(Plane{TVector3(x0, 0, 0), TVector3(1, 0, 0)});
    planes.AddElem(Plane{TVector3(x1, 0, 0), TVector3(-1, 0, 0)});
    planes.AddElem(Plane{TVector3(0, y0, 0), TVector3(0, 1, 0)});
    planes.AddElem(Plane{TVector3(0, y1, 0), TVector3(0, -1, 0)});
    return planes;
  }
  void MarqueeOver(float x0, float y0, float x1, float y1, int32 selector = kAllLevels) {
    fBuilding->InitMarqueeSelection(selector);
    fBuilding->SetMarquee(Marquee(x0, y0, x1, y1), 0, selector);
  }
  Level* AddLevel() {
    fBuilding->InsertNewLevel(kTopLevel, 0, -1);
    return fBuilding->GetLevel(fBuilding->GetLevelCount() - 1);
  }
  // A room inside the square on `level`.
  Room* SquareRoom(Level* level, float x0, float y0, float size) {
    Level* keep = fLevel;
    fLevel = level;
    Room* room = RoomInside(Square(x0, y0, size));
    fLevel = keep;
    return room;
  }
  RoomSubObject* Stairway(Room* room, const TVector2& centre) {
    SubObject* made = fBuilding->MakeRoomSubObject(room, kFirstStairwayType);
    made->SetPolylineCenter(centre, false);
    return static_cast<RoomSubObject*>(made);
  }
  WallSubObject* Window(Wall* wall, float along) {
    SubObject* made = fBuilding->MakeWallSubObject(wall, kFirstWindowType);
    made->SetPolylineCenter(TVector2(along, 1.5f), false);
    return static_cast<WallSubObject*>(made);
  }
  static bool Selected(const CommonBase* element) { return element->HasFlag(kSelectedFlag); }
  static bool Hidden(const CommonBase* element) { return element->HasFlag(kHiddenFlag); }
};
