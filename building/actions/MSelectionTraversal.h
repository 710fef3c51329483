#pragma once
// The fixed order in which the selection recorder visits the elements of a level: its
// plan points; each wall, directly followed by its objects, each object by its
// hole-outline points; each room likewise; each roof, followed by the eave and spine
// point of every zone section, then the points of its four profile lists in list order.

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/POutlinePoint.h"
#include "building/primitive/PPoint.h"

class BuildingPrim;

namespace selection_order {

template <typename F>
void ForEachWithOutline(SubObject* object, F& f) {
  f(object);
  for (OutlinePoint* point : object->GetOutline()) f(point);
}

// Calls `f` with every element of the level in the recorder's order; a zone section
// without one of its points gives null in its place, so the positions stay fixed.
template <typename F>
void ForEachRecorded(Level* level, F&& f) {
  Plan& plan = level->GetPlan();
  for (VPoint* point : plan.GetPoints()) f(point);
  for (Wall* wall : plan.GetWalls()) {
    f(wall);
    for (WallSubObject* object : wall->GetObjects()) ForEachWithOutline(object, f);
  }
  for (Room* room : plan.GetRooms()) {
    f(room);
    for (RoomSubObject* object : room->GetObjects()) ForEachWithOutline(object, f);
  }
  for (Roof* roof : plan.GetRoofs()) {
    f(roof);
    for (const ZoneSection& section : roof->GetZone().GetSections()) {
      f(section.fBottom.get());
      f(section.fTop.get());
    }
    for (int32 list = 0; list < kProfileListCount; ++list)
      for (ProfilePoint* point : roof->GetProfile().GetList(static_cast<EProfileList>(list))) f(point);
  }
}

}  // namespace selection_order

// Clears the saved-selection mark (0x8) that a marquee leaves on the elements of every
// level, and on the levels themselves.
void ClearSavedSelectionMarks(BuildingPrim* building);
