// The value setters of the building's editing facade: each changes one property of the
// selected elements of the visited levels and appends the old values in visiting order.

#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

// The return value tells whether f ran at all; several setters use it to invalidate only levels
// that changed. Hidden elements are included, for only the selected flag is tested.
template <typename T, typename F>
bool ForEachSelected(const TMCCountedPtrArray<T>& list, F&& f) {
  bool any = false;
  for (T* element : list) {
    if (!element->HasFlag(kSelectedFlag)) continue;
    f(element);
    any = true;
  }
  return any;
}

void SetBit(CommonBase* element, uint32 bit, bool on) {
  if (on)
    element->SetFlag(bit);
  else
    element->ClearFlag(bit);
}

// Names the element when it is selected and visible; whether it took the name.
bool NameElement(CommonBase* element, const TMCString& name, TMCClassArray<TMCDynamicString>& old,
                 BuildingPrimData& data) {
  // Comparing both masked bits with kSelectedFlag demands selected set and hidden clear: an
  // element that is selected and hidden leaves both bits and fails. The null test lets
  // SetSelectionName pass section points without checking them.
  if (!element || (element->GetFlags() & (kSelectedFlag | kHiddenFlag)) != kSelectedFlag) return false;
  // The old name is copied before the new one is set, and old grows only when the element takes
  // the name.
  old.AddElem(TMCDynamicString(element->GetName()));
  element->SetNameObject(data.GetNames().GetOrAdd(name));
  return true;
}

}  // namespace

// old is appended to, not cleared, with one entry for each selected wall: two on the first visited
// level and one on the second add three entries in that order. A caller that wants to match
// entries to walls from index 0 passes an empty array.
void BuildingPrim::SetWallHeight(float height, TMCArray<float>& old, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) {
    ForEachSelected(level->GetPlan().GetWalls(), [&](Wall* wall) {
      old.AddElem(wall->GetWallHeight());
      wall->SetWallHeight(height);
    });
  });
}

void BuildingPrim::SetWallThickness(float thickness, TMCArray<float>& old, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) {
    ForEachSelected(level->GetPlan().GetWalls(), [&](Wall* wall) {
      // The value recorded is the effective thickness, read before SetThickness can change it.
      old.AddElem(wall->GetEffectiveThickness());
      wall->SetThickness(thickness);
    });
  });
}

void BuildingPrim::SetFloorThickness(float thickness, TMCArray<float>& old, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) {
    ForEachSelected(level->GetPlan().GetRooms(), [&](Room* room) {
      old.AddElem(room->GetEffectiveFloorThickness());
      room->SetFloorThickness(thickness);
    });
  });
}

void BuildingPrim::SetCeilingThickness(float thickness, TMCArray<float>& old, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) {
    ForEachSelected(level->GetPlan().GetRooms(), [&](Room* room) {
      old.AddElem(room->GetEffectiveCeilingThickness());
      room->SetCeilingThickness(thickness);
    });
  });
}

// The level's own index serves as the selector for InvalidateExtendedSelection, which limits it to
// the level whose roofs changed; a level without a selected roof triggers no invalidation.
void BuildingPrim::SetRoofMax(float height, TMCArray<float>& old, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) {
    const bool changed = ForEachSelected(level->GetPlan().GetRoofs(), [&](Roof* roof) {
      old.AddElem(roof->GetEffectiveMax());
      roof->SetRoofMax(height);
    });
    if (changed) InvalidateExtendedSelection(level->GetIndex());
  });
}

void BuildingPrim::SetRoofMin(float height, TMCArray<float>& old, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) {
    const bool changed = ForEachSelected(level->GetPlan().GetRoofs(), [&](Roof* roof) {
      old.AddElem(roof->GetEffectiveMin());
      roof->SetRoofMin(height);
    });
    if (changed) InvalidateExtendedSelection(level->GetIndex());
  });
}

void BuildingPrim::SetNoCeiling(uint8 on, TMCArray<uint8>& old, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) {
    const bool changed = ForEachSelected(level->GetPlan().GetRooms(), [&](Room* room) {
      // The flag is recorded as 1 or 0, so old does not depend on the position of the bit.
      old.AddElem(room->HasFlag(kRoomNoCeilingFlag) ? 1 : 0);
      SetBit(room, kRoomNoCeilingFlag, on != 0);
      room->InvalidateTessellation(false);
    });
    if (changed) InvalidateExtendedSelection(level->GetIndex());
  });
}

void BuildingPrim::SetWallExtraHeight(uint8 on, TMCArray<uint8>& old, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) {
    const bool changed = ForEachSelected(level->GetPlan().GetWalls(), [&](Wall* wall) {
      old.AddElem(wall->HasFlag(kWallExtraHeightFlag) ? 1 : 0);
      wall->ExtraHeight(on != 0);
    });
    if (changed) InvalidateExtendedSelection(level->GetIndex());
  });
}

void BuildingPrim::SetAutoFlipObjects(uint8 on, TMCArray<uint8>& old, int32 selector) {
  // One lambda serves both kinds of object through SubObject, and old takes them in a fixed order:
  // for each level the objects of rooms, then those of walls. An object counts by its own selected
  // flag, whether or not its room or wall is selected.
  const auto flip = [&](SubObject* object) {
    old.AddElem(object->HasFlag(kObjectAutoFlipFlag) ? 1 : 0);
    SetBit(object, kObjectAutoFlipFlag, on != 0);
    object->Invalidate();
  };
  ForEachLevel(selector, true, [&](Level* level) {
    for (Room* room : level->GetPlan().GetRooms()) ForEachSelected(room->GetObjects(), flip);
    for (Wall* wall : level->GetPlan().GetWalls()) ForEachSelected(wall->GetObjects(), flip);
  });
}

// Points take the name only if nothing else did, so a selected wall together with selected points
// renames the wall alone. The second walk covers the section and profile points of roofs and then
// the points of the plan.
void BuildingPrim::SetSelectionName(const TMCString& name, TMCClassArray<TMCDynamicString>& old, int32 selector) {
  // Whether any wall, object, room or roof of the visited levels takes the name is decided
  // before a point is named, so the answer does not depend on the order of the levels.
  bool named = false;
  ForEachLevel(selector, true, [&](Level* level) {
    Plan& plan = level->GetPlan();
    for (Wall* wall : plan.GetWalls()) {
      // The |= still calls NameElement when named is already true; a short-circuiting || would
      // stop naming after the first hit.
      named |= NameElement(wall, name, old, fData);
      for (WallSubObject* object : wall->GetObjects()) named |= NameElement(object, name, old, fData);
    }
    for (Room* room : plan.GetRooms()) {
      named |= NameElement(room, name, old, fData);
      for (RoomSubObject* object : room->GetObjects()) named |= NameElement(object, name, old, fData);
    }
    for (Roof* roof : plan.GetRoofs()) named |= NameElement(roof, name, old, fData);
  });
  if (named) return;
  ForEachLevel(selector, true, [&](Level* level) {
    Plan& plan = level->GetPlan();
    for (Roof* roof : plan.GetRoofs()) {
      for (const ZoneSection& section : roof->GetZone().GetSections()) {
        NameElement(section.fBottom, name, old, fData);
        NameElement(section.fTop, name, old, fData);
      }
      for (int32 list = 0; list < kProfileListCount; ++list)
        for (ProfilePoint* point : roof->GetProfile().GetList(static_cast<EProfileList>(list)))
          NameElement(point, name, old, fData);
    }
    for (VPoint* point : plan.GetPoints()) NameElement(point, name, old, fData);
  });
}

// top and inside choose one of four profiles: 1 and 1 set the top inside, 1 and 0 the top, 0 and 1
// the bottom inside, 0 and 0 the bottom.
void BuildingPrim::SetRoofProfile(ERoofProfileID id, uint8 top, uint8 inside, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) {
    const bool changed = ForEachSelected(level->GetPlan().GetRoofs(), [&](Roof* roof) {
      if (top && inside)
        roof->SetTopInside(id);
      else if (top)
        roof->SetTopProfile(id);
      else if (inside)
        roof->SetBotInside(id);
      else
        roof->SetBotProfile(id);
      roof->InvalidateTessellation();
    });
    // Leaves only the callback for this level, so the remaining levels are still visited.
    if (!changed) return;
    InvalidateBoundingBox();
    InvalidateExtendedSelection(level->GetIndex());
  });
}
