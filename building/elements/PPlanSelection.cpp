// The level-wide selection edits of a plan: extended selection, marquee, inversion,
// selection by name and by domain, show and hide, deletion and the shading domains.

#include "building/elements/PPlan.h"

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PPoint.h"

namespace {

// Writes the flag both ways, so that a mark left from an earlier marquee is cleared on an element
// that is no longer selected.
void SaveSelection(CommonBase* element) {
  if (element->HasFlag(kSelectedFlag))
    element->SetFlag(kSavedSelectionFlag);
  else
    element->ClearFlag(kSavedSelectionFlag);
}

// Every eave and spine point of the roof's zone, then every point of its four profiles.
template <typename F>
void ForEachRoofPoint(Roof* roof, F&& f) {
  // A section may lack either of its two points, so each is tested before the call.
  for (const ZoneSection& section : roof->GetZone().GetSections()) {
    if (section.fBottom) f(static_cast<CommonPoint*>(section.fBottom.get()));
    if (section.fTop) f(static_cast<CommonPoint*>(section.fTop.get()));
  }
  for (int32 list = 0; list < kProfileListCount; ++list)
    for (ProfilePoint* point : roof->GetProfile().GetList(static_cast<EProfileList>(list)))
      f(static_cast<CommonPoint*>(point));
}

// Selected outline points count only while the outline is being edited; without
// kObjectOutlineEditFlag only the object's own selection does.
bool HasEditedOrSelectedObject(const SubObject* object) {
  return object->HasFlag(kSelectedFlag) || (object->HasFlag(kObjectOutlineEditFlag) && object->HasSelectedHolePoint());
}


// Gives the domain a face has after a deletion: values other than the deleted domain pass through,
// and a replacement of -2 stands for the face's default. With domain 5 and default 1, a value of 5
// becomes 7 for replacement 7 and 1 for replacement -2, while a value of 4 stays 4.
int32 ReplacedDomain(int32 value, int32 domain, int32 replacement, int32 byDefault) {
  if (value != domain) return value;
  return replacement == -2 ? byDefault : replacement;
}

}  // namespace

// Looks at the plan's own points only; selected roof points and outline points of objects do not
// count.
bool Plan::HasPointSelection() const {
  for (const VPoint* point : fPoints)
    if (point->HasFlag(kSelectedFlag)) return true;
  return false;
}

// Appends to both arrays without emptying them first. The objects of a hidden wall or room are
// left out even when they are selected themselves.
void Plan::GetSelectedObjects(TMCCountedPtrArray<WallSubObject>& walls,
                              TMCCountedPtrArray<RoomSubObject>& rooms) const {
  for (const Wall* wall : fWalls) {
    if (wall->HasFlag(kHiddenFlag)) continue;
    for (WallSubObject* object : wall->GetObjects())
      if (object->HasFlag(kSelectedFlag)) walls.AddElem(object);
  }
  for (const Room* room : fRooms) {
    if (room->HasFlag(kHiddenFlag)) continue;
    for (RoomSubObject* object : room->GetObjects())
      if (object->HasFlag(kSelectedFlag)) rooms.AddElem(object);
  }
}

// Works on the points selected at the time of the call, so the selection must be the same when the
// helper is turned off as when it was turned on; a point deselected in between keeps its flags.
void Plan::SetSelectionHelper(uint8 on) {
  for (VPoint* point : fPoints) {
    if (!point->HasFlag(kSelectedFlag)) continue;
    if (on) {
      point->SetFlag(kDrawHelperFlag);
      // MeetWall takes a wall with this flag as apart from the one being checked, so the
      // consistency pass neither splits it nor merges its ends.
      point->SetWallFlag(kWallBeingDrawnFlag);
    } else {
      point->ClearFlag(kDrawHelperFlag);
      point->ClearWallFlag(kWallBeingDrawnFlag);
    }
  }
}

// Marks everything, hidden or not, so that InvalidateExtendedSelection and the wall loop of
// CheckSelectionConsistency take in the whole plan. RestoreWallsAndRoomsExtendedSelection narrows
// the marks again.
void Plan::AddWallsAndRoomsToExtendedSelection() {
  for (Wall* wall : fWalls) wall->SetFlag(kWallExtendedByPointFlag);
  for (Room* room : fRooms) room->SetFlag(kRoomExtendedMarkFlag);
}

// Works the marks out anew from the current selection instead of bringing back a saved state. All
// marks are cleared first, since the later steps only add to them: first the selected points, then
// the visible walls and rooms that hold a selected object.
void Plan::RestoreWallsAndRoomsExtendedSelection() {
  for (Wall* wall : fWalls) wall->ClearFlag(kWallExtendedByPointFlag);
  for (Room* room : fRooms) room->ClearFlag(kRoomExtendedMarkFlag);
  for (VPoint* point : fPoints)
    if (point->HasFlag(kSelectedFlag)) point->SetExtendedSelection();
  for (Wall* wall : fWalls) {
    if (wall->HasFlag(kHiddenFlag)) continue;
    for (const WallSubObject* object : wall->GetObjects())
      if (object->HasFlag(kSelectedFlag)) wall->SetFlag(kWallExtendedByPointFlag);
  }
  for (Room* room : fRooms) {
    if (room->HasFlag(kHiddenFlag)) continue;
    for (const RoomSubObject* object : room->GetObjects())
      if (object->HasFlag(kSelectedFlag)) room->SetFlag(kRoomExtendedMarkFlag);
  }
}

// Reads the marks but leaves them as they are, so it has to run while they still describe the
// selection. An unmarked wall or room is rebuilt too when one of its objects is selected or has a
// selected outline point.
void Plan::InvalidateExtendedSelection() {
  for (Wall* wall : fWalls) {
    bool stale = wall->HasFlag(kWallExtendedByPointFlag);
    for (const WallSubObject* object : wall->GetObjects()) stale = stale || HasEditedOrSelectedObject(object);
    if (stale) wall->InvalidateTessellation(false);
  }
  for (Room* room : fRooms) {
    bool stale = room->HasFlag(kRoomExtendedMarkFlag);
    for (const RoomSubObject* object : room->GetObjects()) stale = stale || HasEditedOrSelectedObject(object);
    if (stale) room->InvalidateTessellation(false);
  }
  // This mark is the one CheckRoofPointSelection sets; after a change of the roof selection that
  // call has to come first.
  for (Roof* roof : fRoofs)
    if (roof->HasFlag(kRoofPointSelectedFlag)) roof->InvalidateTessellation();
}

// Brings each visible roof's mark in line with its selection and answers whether one of them is
// marked. Hidden roofs keep the mark they had and do not count in the answer.
bool Plan::CheckRoofPointSelection() {
  bool any = false;
  for (Roof* roof : fRoofs) {
    if (roof->HasFlag(kHiddenFlag)) continue;
    bool marked = roof->HasFlag(kSelectedFlag);
    // A roof selected as a whole is marked already, so its points are walked only when it is not.
    if (!marked) ForEachRoofPoint(roof, [&marked](CommonPoint* point) { marked |= point->HasFlag(kSelectedFlag); });
    if (marked)
      roof->SetFlag(kRoofPointSelectedFlag);
    else
      roof->ClearFlag(kRoofPointSelectedFlag);
    any |= marked;
  }
  return any;
}

// Hands each unselected object over to the room its centre now lies in, for instance after walls
// have moved under it. Selected objects stay with their room.
void Plan::CheckExtendedSelection() {
  const TMCCountedPtrArray<Room> rooms = fRooms;
  for (Room* room : rooms) {
    // SetInRoom can change the lists being walked, hence the copies. An object moved to a room
    // further on is met again there, and stays because its centre is already in that room.
    const TMCCountedPtrArray<RoomSubObject> objects = room->GetObjects();
    for (RoomSubObject* object : objects) {
      if (object->HasFlag(kSelectedFlag)) continue;
      object->ValidateCenter();
      Room* under = PosInRoom(object->GetCenter2D());
      // An object whose centre lies in no room keeps the one it has.
      if (under && under != room) object->SetInRoom(under);
    }
  }
}

// Notes the selection as it is before a marquee or an inversion changes it. Objects are told
// whether the marquee works on their points, by the same test as in SetMarquee, so the mode must
// not change between the two calls.
void Plan::InitMarqueeSelection() {
  const bool points = fLevel && fLevel->GetData() && fLevel->GetData()->fHoleEditionMode;
  for (Wall* wall : fWalls) {
    SaveSelection(wall);
    for (WallSubObject* object : wall->GetObjects()) object->InitMarqueeSelection(points);
  }
  for (Room* room : fRooms) {
    SaveSelection(room);
    for (RoomSubObject* object : room->GetObjects()) object->InitMarqueeSelection(points);
  }
  for (VPoint* point : fPoints) SaveSelection(point);
  for (Roof* roof : fRoofs) {
    SaveSelection(roof);
    // Of a roof's points only those of the zone are saved; SetMarquee likewise leaves the profile
    // points alone.
    for (const ZoneSection& section : roof->GetZone().GetSections()) {
      if (section.fBottom) SaveSelection(section.fBottom);
      if (section.fTop) SaveSelection(section.fTop);
    }
  }
}

void Plan::SetMarquee(const TMCArray<Plane>& planes, int32 mode) {
  const bool points = fLevel && fLevel->GetData() && fLevel->GetData()->fHoleEditionMode;
  for (VPoint* point : fPoints) point->SetMarquee(planes, mode);
  // In hole edition mode the marquee picks outline points, otherwise whole objects. Without a
  // level or its data, whole objects are taken.
  const auto mark = [&planes, mode, points](SubObject* object) {
    if (points)
      object->SetMarqueeOnPoints(planes, mode);
    else
      object->SetMarqueeOnObject(planes, mode);
  };
  for (Wall* wall : fWalls)
    for (WallSubObject* object : wall->GetObjects()) mark(object);
  for (Room* room : fRooms)
    for (RoomSubObject* object : room->GetObjects()) mark(object);
  for (Roof* roof : fRoofs) {
    for (const ZoneSection& section : roof->GetZone().GetSections()) {
      if (section.fBottom) section.fBottom->SetMarquee(planes, mode);
      if (section.fTop) section.fTop->SetMarquee(planes, mode);
    }
  }
}

// Inverts point by point; walls, rooms and their objects are not inverted here. The selection
// before the change is saved first.
void Plan::InvertSelection() {
  InitMarqueeSelection();
  for (VPoint* point : fPoints) point->InvertSelection();
  for (Roof* roof : fRoofs) {
    if (roof->HasFlag(kSelectedFlag)) {
      // A roof selected as a whole only loses its selection. Going on to its points would flip
      // them one by one and could select them again.
      roof->SetSelection(false);
      continue;
    }
    ForEachRoofPoint(roof, [](CommonPoint* point) { point->SetSelection(!point->HasFlag(kSelectedFlag)); });
  }
  if (!fLevel) return;
  if (fLevel->HasFlag(kSelectedFlag))
    fLevel->ClearFlag(kSelectedFlag);
  else
    fLevel->SelectIfPossible();
}

// Adds the elements of exactly this name to the selection or takes them out of it; the rest keep
// their state. Objects are compared on their own, whether or not their wall or room matches.
void Plan::SelectByName(const TMCString& name, uint8 select) {
  const auto matches = [&name](const CommonBase* element) { return element->GetName() == name; };
  for (VPoint* point : fPoints) {
    if (!matches(point)) continue;
    if (select)
      point->SetFlag(kSelectedFlag);
    else
      point->SetSelection(false);
  }
  for (Wall* wall : fWalls) {
    if (matches(wall)) {
      if (select) {
        wall->SetFlag(kSelectedFlag);
        // The ends are selected along with the wall whatever their own names are; either end may
        // be missing.
        if (wall->GetStartPoint()) wall->GetStartPoint()->SetFlag(kSelectedFlag);
        if (wall->GetEndPoint()) wall->GetEndPoint()->SetFlag(kSelectedFlag);
      } else {
        wall->SetSelection(false);
      }
    }
    for (WallSubObject* object : wall->GetObjects())
      if (matches(object)) object->SetSelection(select);
  }
  for (Room* room : fRooms) {
    if (matches(room)) room->SetSelection(select);
    for (RoomSubObject* object : room->GetObjects())
      if (matches(object)) object->SetSelection(select);
  }
  for (Roof* roof : fRoofs) {
    ForEachRoofPoint(roof, [&](CommonPoint* point) {
      if (matches(point)) point->SetSelection(select);
    });
    if (matches(roof)) roof->SetSelection(select);
  }
}

void Plan::SelectByDomain(int32 domain, uint8 select) {
  // Walls keep their domains unsigned, rooms and roofs signed. The cast lets a negative domain
  // match on walls too: -1 is compared as 4294967295.
  const uint32 key = static_cast<uint32>(domain);
  for (Wall* wall : fWalls)
    if (wall->GetLeftDomain() == key || wall->GetRightDomain() == key || wall->GetBorderDomain() == key)
      wall->SetSelection(select);
  for (Room* room : fRooms)
    if (room->GetFloorDomain() == domain || room->GetCeilingDomain() == domain) room->SetSelection(select);
  for (Roof* roof : fRoofs)
    if (roof->GetOutsideTopDomain() == domain || roof->GetOutsideMiddleDomain() == domain ||
        roof->GetOutsideBottomDomain() == domain || roof->GetInsideDomain() == domain)
      roof->SetSelection(select);
}

void Plan::ShowRooms() {
  for (Room* room : fRooms) room->ShowRoom();
}

void Plan::HideRooms() {
  for (Room* room : fRooms) room->HideRoom();
}

void Plan::ShowWalls() {
  for (Wall* wall : fWalls) wall->ShowWall();
}

void Plan::HideWalls() {
  for (Wall* wall : fWalls) wall->HideWall();
}

void Plan::HidePoints() {
  for (VPoint* point : fPoints) {
    point->SetFlag(kHiddenFlag);
    // A hidden point must not stay selected, or edits that go by the selection alone, such as
    // DeleteSelection, would still act on it.
    point->ClearFlag(kSelectedFlag);
  }
}

void Plan::ShowFreePoints() {
  // Points that carry walls are passed over and stay hidden or shown as they were.
  for (VPoint* point : fPoints)
    if (point->GetWallCount() == 0) point->ClearFlag(kHiddenFlag);
}

void Plan::ShowRoofs() {
  for (Roof* roof : fRoofs) roof->ShowRoof();
}

void Plan::HideRoofs() {
  for (Roof* roof : fRoofs) roof->HideRoof();
}

// Moves the editing from the objects to their outline points: the object itself is deselected, and
// the edit flag makes Split and InvalidateExtendedSelection take its outline into account.
void Plan::ShowHolePoints() {
  const auto show = [](SubObject* object) {
    object->SetFlag(kObjectOutlineEditFlag);
    object->ClearFlag(kSelectedFlag);
    object->ClearOutlineFlag(kHiddenFlag);
  };
  for (Wall* wall : fWalls)
    for (WallSubObject* object : wall->GetObjects()) show(object);
  for (Room* room : fRooms)
    for (RoomSubObject* object : room->GetObjects()) show(object);
}

void Plan::HideHolePoints() {
  const auto hide = [](SubObject* object) {
    object->ClearFlag(kObjectOutlineEditFlag);
    object->SetOutlineFlag(kHiddenFlag);
    // Hidden outline points must not stay selected. The object's own selection, which
    // ShowHolePoints cleared, is not brought back.
    object->ClearOutlineFlag(kSelectedFlag);
  };
  for (Wall* wall : fWalls)
    for (WallSubObject* object : wall->GetObjects()) hide(object);
  for (Room* room : fRooms)
    for (RoomSubObject* object : room->GetObjects()) hide(object);
}

// Deletes roofs first, then rooms, walls and points. Points come last because their fate depends
// on the marks and wall counts that the room and wall deletions leave behind.
void Plan::DeleteSelection() {
  const bool points = fLevel && fLevel->GetData() && fLevel->GetData()->fHoleEditionMode;
  // Here the flag means that no deleted room or wall has touched the point. A selected point goes
  // if it is still marked or has no walls left. If P joins a deleted wall and a kept one, its mark
  // is cleared and its wall count is 1, so P stays for the kept wall.
  for (VPoint* point : fPoints) point->SetFlag(kMergedFlag);
  // Deleting an element moves the last of its list into its slot: each walk goes over a
  // copy and passes over what an earlier deletion already took out of the plan.
  const TMCCountedPtrArray<Roof> roofs = fRoofs;
  for (uint32 r = roofs.GetElemCount(); r-- > 0;) {
    Roof* roof = roofs[r];
    if (roof->GetLevel() != fLevel) continue;
    if (roof->HasFlag(kSelectedFlag)) {
      roof->DeleteRoof();
      continue;
    }
    TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
    bool deleted = false;
    // Walking backwards keeps the indices still to come valid after a removal. The section
    // reference is not used once RemoveElem has run.
    for (uint32 s = sections.GetElemCount(); s-- > 0;) {
      const ZoneSection& section = sections[s];
      const bool selected = (section.fBottom && section.fBottom->HasFlag(kSelectedFlag)) ||
                            (section.fTop && section.fTop->HasFlag(kSelectedFlag));
      if (!selected) continue;
      sections.RemoveElem(s);
      // Two sections enclose no area, so the roof goes with them. One selected section of a
      // three-sided zone leaves 2 and deletes the roof; one of a four-sided zone leaves 3 and the
      // roof stays.
      if (sections.GetElemCount() <= 2) {
        roof->DeleteRoof();
        deleted = true;
        break;
      }
      roof->ClearFlag(kRoofMeshValidFlag);
    }
    if (deleted) continue;
    for (int32 list = 0; list < kProfileListCount; ++list) {
      const TMCCountedPtrArray<ProfilePoint> profile = roof->GetProfile().GetList(static_cast<EProfileList>(list));
      for (uint32 i = profile.GetElemCount(); i-- > 0;)
        if (profile[i]->HasFlag(kSelectedFlag)) profile[i]->DeleteProfilePoint();
    }
  }
  // In hole edition mode objects lose only their selected points; otherwise each selected object
  // is detached by the caller's function, since room and wall objects leave their owner by
  // different calls.
  const auto deleteObjectParts = [points](auto& objects, auto leave) {
    const auto copy = objects;
    for (uint32 i = copy.GetElemCount(); i-- > 0;) {
      if (points)
        copy[i]->DeleteSelectedPoints();
      else if (copy[i]->HasFlag(kSelectedFlag))
        leave(copy[i]);
    }
  };
  DeletionBatch batch(*this);
  const TMCCountedPtrArray<Room>& rooms = batch.GetRooms();
  for (uint32 i = rooms.GetElemCount(); i-- > 0;) {
    Room* room = rooms[i];
    if (room->GetLevel() != fLevel) continue;
    if (room->HasFlag(kSelectedFlag)) {
      // Done before the deletion, while the room still has its path.
      room->ClearPointFlag(kMergedFlag);
      room->DeleteRoom();
      continue;
    }
    deleteObjectParts(room->GetObjects(), [](RoomSubObject* object) { object->SetInRoom(nullptr); });
  }
  const TMCCountedPtrArray<Wall>& walls = batch.GetWalls();
  for (uint32 i = walls.GetElemCount(); i-- > 0;) {
    Wall* wall = walls[i];
    if (wall->GetLevel() != fLevel) continue;
    if (wall->HasFlag(kSelectedFlag)) {
      // Unmarks the ends while the wall still has them, so that an end shared with a kept wall
      // survives the point loop.
      if (wall->GetStartPoint()) wall->GetStartPoint()->ClearFlag(kMergedFlag);
      if (wall->GetEndPoint()) wall->GetEndPoint()->ClearFlag(kMergedFlag);
      wall->DeleteWall();
      continue;
    }
    deleteObjectParts(wall->GetObjects(), [](WallSubObject* object) { object->SetOnWall(nullptr); });
  }
  const TMCCountedPtrArray<VPoint> plan = fPoints;
  for (uint32 i = plan.GetElemCount(); i-- > 0;) {
    VPoint* point = plan[i];
    if (point->GetLevel() != fLevel || !point->HasFlag(kSelectedFlag)) continue;
    if (point->HasFlag(kMergedFlag) || point->GetWallCount() == 0) point->DeletePoint();
  }
  // Finding a room for the objects of a dropped room builds room meshes.
  batch.Close();
  // Merge and the consistency pass read this flag as merged away, so no mark may outlast the
  // deletion.
  ClearPointFlag(kMergedFlag);
  DropCollapsedRooms();
}

// The meaning of face depends on the element: left, right and border for a wall; floor, ceiling
// and surrounding walls for a room; outside top, middle, bottom and inside for a roof. Face 3
// therefore changes roofs only. Faces not addressed are passed back with their present values.
void Plan::SetShadingDomain(int32 domain, int32 face) {
  const uint32 value = static_cast<uint32>(domain);
  for (Wall* wall : fWalls) {
    if (!wall->HasFlag(kSelectedFlag)) continue;
    if (face == 0) wall->SetDomains(value, wall->GetRightDomain(), wall->GetBorderDomain());
    if (face == 1) wall->SetDomains(wall->GetLeftDomain(), value, wall->GetBorderDomain());
    if (face == 2) wall->SetDomains(wall->GetLeftDomain(), wall->GetRightDomain(), value);
    wall->UpdateExplicitDomains();
  }
  for (Room* room : fRooms) {
    if (!room->HasFlag(kSelectedFlag)) continue;
    if (face == 0) room->SetDomains(domain, room->GetCeilingDomain());
    if (face == 1) room->SetDomains(room->GetFloorDomain(), domain);
    if (face == 2) room->SetWallsShadingDomain(domain);
  }
  for (Roof* roof : fRoofs) {
    if (!roof->HasFlag(kSelectedFlag)) continue;
    roof->SetDomains(face == 0 ? domain : roof->GetOutsideTopDomain(),
                     face == 1 ? domain : roof->GetOutsideMiddleDomain(),
                     face == 2 ? domain : roof->GetOutsideBottomDomain(), face == 3 ? domain : roof->GetInsideDomain());
  }
}

// Replaces the domain on every face in the plan that uses it, selected or not. A replacement of -2
// gives each face its own default.
void Plan::DelShadingDomain(int32 domain, int32 replacement) {
  for (Wall* wall : fWalls) {
    // A wall side facing a room defaults to 1 and one facing none to 0; the border gets 1 only
    // between two rooms. A wall with a room on its left alone has the defaults 1, 0, 0.
    const int32 left = wall->GetRoom(0) ? 1 : 0;
    const int32 right = wall->GetRoom(1) ? 1 : 0;
    const int32 border = left && right ? 1 : 0;
    const int32 defaults[3] = {left, right, border};
    int32 values[3] = {static_cast<int32>(wall->GetLeftDomain()), static_cast<int32>(wall->GetRightDomain()),
                       static_cast<int32>(wall->GetBorderDomain())};
    for (int32 face = 0; face < 3; ++face) {
      const int32 changed = ReplacedDomain(values[face], domain, replacement, defaults[face]);
      if (changed == values[face]) continue;
      // The change is kept in values, so the call for a later face does not undo it: replacing 5
      // by 7 in 5, 5, 2 sets 7, 5, 2 and then 7, 7, 2.
      values[face] = changed;
      wall->SetDomains(static_cast<uint32>(values[0]), static_cast<uint32>(values[1]), static_cast<uint32>(values[2]));
      wall->UpdateExplicitDomains();
    }
  }
  for (Room* room : fRooms) {
    const int32 floor = ReplacedDomain(room->GetFloorDomain(), domain, replacement, kDefaultFloorDomain);
    const int32 ceiling = ReplacedDomain(room->GetCeilingDomain(), domain, replacement, kDefaultCeilingDomain);
    // Rooms that do not use the domain are not written to.
    if (floor != room->GetFloorDomain() || ceiling != room->GetCeilingDomain()) room->SetDomains(floor, ceiling);
  }
  for (Roof* roof : fRoofs) {
    const int32 top = ReplacedDomain(roof->GetOutsideTopDomain(), domain, replacement, kRoofOutsideTopDomain);
    const int32 middle = ReplacedDomain(roof->GetOutsideMiddleDomain(), domain, replacement, kRoofOutsideMiddleDomain);
    const int32 bottom = ReplacedDomain(roof->GetOutsideBottomDomain(), domain, replacement, kRoofOutsideBottomDomain);
    const int32 inside = ReplacedDomain(roof->GetInsideDomain(), domain, replacement, kRoofInsideDomain);
    if (top != roof->GetOutsideTopDomain() || middle != roof->GetOutsideMiddleDomain() ||
        bottom != roof->GetOutsideBottomDomain() || inside != roof->GetInsideDomain())
      roof->SetDomains(top, middle, bottom, inside);
  }
}
