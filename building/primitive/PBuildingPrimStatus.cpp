// The building's selection summary and the selected points it reports.

#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PLevelBoxUnion.h"
#include "building/primitive/PPoint.h"
#include "building/primitive/PStatusMerge.h"

namespace {

enum EPointKind { kWallHolePoint, kRoomHolePoint, kRoofZonePoint, kProfilePointKind, kPlanPointKind };

// Whether any wall, any room of a level holds inserted objects: the walks over the
// objects' points skip the walls or the rooms of a level that holds none (a large level
// does not fit in the caches, and every wall read again costs a memory read).
struct LevelObjects {
  bool fWalls = true;
  bool fRooms = true;
};

// The points of a level in the order the summary visits them: the outline points of the
// walls' objects, of the rooms' objects, the roofs' zone points section by section and
// their profile points list by list (this walk), then the plan points; `f` gets the
// point (null for a section's missing point) and its kind.
template <typename F>
void ForEachElementPoint(Level* level, F&& f, LevelObjects objects) {
  Plan& plan = level->GetPlan();
  if (objects.fWalls)
    for (Wall* wall : plan.GetWalls())
      for (WallSubObject* object : wall->GetObjects()) {
        for (OutlinePoint* point : object->GetOutline()) f(point, kWallHolePoint);
      }
  if (objects.fRooms)
    for (Room* room : plan.GetRooms())
      for (RoomSubObject* object : room->GetObjects()) {
        for (OutlinePoint* point : object->GetOutline()) f(point, kRoomHolePoint);
      }
  for (Roof* roof : plan.GetRoofs()) {
    for (const ZoneSection& section : roof->GetZone().GetSections()) {
      f(section.fBottom.get(), kRoofZonePoint);
      f(section.fTop.get(), kRoofZonePoint);
    }
    for (int32 list = 0; list < kProfileListCount; ++list) {
      for (ProfilePoint* point : roof->GetProfile().GetList(static_cast<EProfileList>(list)))
        f(point, kProfilePointKind);
    }
  }
}

template <typename F>
void ForEachLevelPoint(Level* level, F&& f) {
  ForEachElementPoint(level, f, LevelObjects{});
  for (VPoint* point : level->GetPlan().GetPoints()) f(point, kPlanPointKind);
}

// The summary reads a few fields of every element, and the elements lie scattered in
// memory: asking for the one `kAhead` places on (the first `lines` cache lines, where the
// fields the summary reads sit) while the current one is summed keeps several reads in
// flight instead of waiting for each.
constexpr uint32 kAhead = 8;

template <typename T>
void PrefetchAhead(const TMCCountedPtrArray<T>& elements, uint32 i, uint32 lines) {
  if (i + kAhead >= elements.GetElemCount()) return;
  const char* element = reinterpret_cast<const char*>(elements[i + kAhead]);
  if (!element) return;
  for (uint32 line = 0; line < lines; ++line) __builtin_prefetch(element + 64 * line);
}

// A room's walls domain walks its path from point to point through each point's walls:
// three reads, each waiting for the one before. The rooms next in line ask for them in
// stages (the path of the room four on, the points of the one two on, their walls for the
// next), each stage reading what the one before brought in.
void PrefetchRoomPaths(const TMCCountedPtrArray<Room>& rooms, uint32 r) {
  const uint32 n = rooms.GetElemCount();
  if (r + 4 < n) __builtin_prefetch(rooms[r + 4]->GetPath().begin());
  if (r + 2 < n)
    for (VPoint* point : rooms[r + 2]->GetPath()) {
      if (!point) continue;
      __builtin_prefetch(point);
      __builtin_prefetch(reinterpret_cast<const char*>(point) + 64);
    }
  if (r + 1 < n)
    for (VPoint* point : rooms[r + 1]->GetPath())
      if (point) __builtin_prefetch(point->GetUnorderedWalls().begin());
}

// The selected plan points of one level, gathered while the walls are summed; they join
// the summary after the level's other points, which its objects and roofs hold, as one
// run: the merges give the same fields, and assign the same texts, as merging them one
// by one.
class PlanPointRun {
 public:
  void Add(const VPoint* point) {
    if (fCount == 0) {
      fFirst = point;
      fLastName = point->GetNameObject();
    } else {
      if (fCount == 1) fSecond = point;
      if (!fNamesDiffer && point->GetNameObject() != fLastName) {
        fLastName = point->GetNameObject();
        fNamesDiffer = !(point->GetName() == fFirst->GetName());
      }
    }
    ++fCount;
  }
  // Merges the run into the summary's point fields, `points` selected points before it.
  void MergeInto(PrimitiveStatus& s, int32 points) const {
    if (fCount == 0) return;
    if (points == 0) s.fFirstPoint = fFirst->GetPosition();
    if (points == 0 && fSecond) s.fSecondPoint = fSecond->GetPosition();
    if (points == 1) s.fSecondPoint = fFirst->GetPosition();
    if (points == 0) {
      s.fPointName = fFirst->GetName();
      if (fNamesDiffer) s.fPointName = kMultiName;
    } else if (fNamesDiffer) {
      MergeName(false, s.fPointName, kMultiName);
    } else {
      MergeName(false, s.fPointName, fFirst->GetName());
    }
  }
  int32 GetCount() const { return fCount; }

 private:
  int32 fCount = 0;
  const VPoint* fFirst = nullptr;
  const VPoint* fSecond = nullptr;
  const Name* fLastName = nullptr;
  bool fNamesDiffer = false;
};

bool IsSelected(const CommonBase* element) { return element && element->HasFlag(kSelectedFlag); }

// Whether two neighbouring points of one ring are both selected: consecutive outline or
// profile points, or consecutive zone sections each with a selected point (the last and
// the first count as neighbours).
bool HasSelectedNeighbours(Level* level, LevelObjects objects) {
  const auto ring = [](auto count, auto selected) {
    for (uint32 i = 0; i < count; ++i)
      if (count > 1 && selected(i) && selected((i + 1) % count)) return true;
    return false;
  };
  Plan& plan = level->GetPlan();
  const auto outline = [&ring](SubObject* object) {
    const TMCCountedPtrArray<OutlinePoint>& points = object->GetOutline();
    return ring(points.GetElemCount(), [&points](uint32 i) { return IsSelected(points[i]); });
  };
  if (objects.fWalls)
    for (Wall* wall : plan.GetWalls())
      for (WallSubObject* object : wall->GetObjects())
        if (outline(object)) return true;
  if (objects.fRooms)
    for (Room* room : plan.GetRooms())
      for (RoomSubObject* object : room->GetObjects())
        if (outline(object)) return true;
  for (Roof* roof : plan.GetRoofs()) {
    const TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
    if (ring(sections.GetElemCount(),
             [&sections](uint32 i) { return IsSelected(sections[i].fBottom) || IsSelected(sections[i].fTop); }))
      return true;
    for (int32 list = 0; list < kProfileListCount; ++list) {
      const TMCCountedPtrArray<ProfilePoint>& points = roof->GetProfile().GetList(static_cast<EProfileList>(list));
      if (ring(points.GetElemCount(), [&points](uint32 i) { return IsSelected(points[i]); })) return true;
    }
  }
  return false;
}

}  // namespace

PrimitiveStatus* BuildingPrim::GetStatus() {
  if (fData.fStatusValid) return &fStatus;
  PrimitiveStatus& s = fStatus;
  s.fAnySelected = 0;
  s.fSegmentSelected = 0;
  s.fLevels = static_cast<int32>(fLevels.GetElemCount());
  s.fWalls = s.fRooms = s.fRoofs = s.fWallObjects = s.fRoomObjects = s.fPlanPoints = 0;
  s.fLevelsWithSelection = s.fSelectedLevels = 0;
  s.fSelectedWalls = s.fSelectedPlainWalls = s.fSelectedCrenelWalls = 0;
  s.fSelectedRooms = s.fSelectedRoofs = s.fSelectedWallObjects = s.fSelectedRoomObjects = 0;
  s.fSelectedPlanPoints = s.fSelectedRoofPoints = s.fSelectedProfilePoints = 0;
  s.fSelectedWallHolePoints = s.fSelectedRoomHolePoints = s.fSelectedPoints = 0;
  s.fFirstPoint = s.fSecondPoint = TVector2(0, 0);
  s.fRoomFloorDomain = s.fRoomCeilingDomain = s.fRoomWallsDomain = -2;
  s.fWallLeftDomain = s.fWallRightDomain = s.fWallBorderDomain = -2;
  s.fRoofOuterTopDomain = s.fRoofOuterMiddleDomain = s.fRoofOuterBottomDomain = -2;
  s.fWallThickness = s.fWallHeight = -2;
  s.fWallExtraHeight = -2;
  s.fWallArcOffset = kNoVector.x;
  s.fWallArcSegments = -2;
  s.fCrenelHeight = s.fCrenelWidth = s.fCrenelSpacing = kMultiVector.x;
  s.fRoomFloorThickness = s.fRoomCeilingThickness = -2;
  s.fAnyRoomWithoutCeiling = s.fAnyObjectFlips = 0;
  s.fRoofTopHeight = s.fRoofBaseHeight = -2;
  s.fObjectWidth = s.fObjectHeight = -2;
  s.fObjectPlacementType = 8;
  s.fObjectOffset = s.fObjectScale = s.fObjectRotation = kNoVector;
  s.fLinkedObjectName = kNoName;
  s.fWallName = s.fRoomName = s.fRoofName = s.fPointName = s.fObjectName = kNoName;
  s.fHolePointSmooth = -2;

  int32 points = 0;
  NameRun wallNames, roomNames, roofNames, pointNames;
  // The selection box is gathered level by level while each level's elements are still
  // in the caches, as GetBoundingBox(box, 0, 1) would gather it afterwards.
  LevelBoxUnion box;
  bool boxCut = false;
  int32* const kindCounts[] = {&s.fSelectedWallHolePoints, &s.fSelectedRoomHolePoints, &s.fSelectedRoofPoints,
                               &s.fSelectedProfilePoints, &s.fSelectedPlanPoints};
  for (Level* level : fLevels) {
    bool selected = false;
    const int32 wallObjectsBefore = s.fWallObjects;
    const int32 roomObjectsBefore = s.fRoomObjects;
    if (level->HasFlag(kSelectedFlag)) ++s.fSelectedLevels;
    Plan& plan = level->GetPlan();
    const TMCCountedPtrArray<Wall>& walls = plan.GetWalls();
    const TMCCountedPtrArray<Room>& rooms = plan.GetRooms();
    s.fWalls += static_cast<int32>(walls.GetElemCount());
    s.fRooms += static_cast<int32>(rooms.GetElemCount());
    const auto sumWall = [&](Wall* wall) {
      s.fWallObjects += static_cast<int32>(wall->GetObjects().GetElemCount());
      for (WallSubObject* object : wall->GetObjects()) {
        if (!object->HasFlag(kSelectedFlag)) continue;
        s.AddObj(object, this);
        ++s.fSelectedWallObjects;
        selected = true;
      }
      if (!wall->HasFlag(kSelectedFlag)) return;
      const bool first = s.fSelectedWalls == 0;
      MergeValue(first, s.fWallLeftDomain, static_cast<int32>(wall->GetLeftDomain()), -1);
      MergeValue(first, s.fWallRightDomain, static_cast<int32>(wall->GetRightDomain()), -1);
      MergeValue(first, s.fWallBorderDomain, static_cast<int32>(wall->GetBorderDomain()), -1);
      MergeValue(first, s.fWallThickness, wall->GetEffectiveThickness(), -1.0f);
      MergeValue(first, s.fWallHeight, wall->GetWallHeight(), -1.0f);
      MergeValue(first, s.fWallArcOffset, wall->GetArcOffset(), kMultiVector.x);
      MergeValue(first, s.fWallArcSegments, wall->GetArcPointCount() - 1, -1);
      wallNames.Merge(first, s.fWallName, *wall);
      if (WallWithCrenel* crenel = wall->GetWallWithCrenel()) {
        const bool firstCrenel = s.fSelectedCrenelWalls == 0;
        MergeValue(firstCrenel, s.fCrenelHeight, crenel->GetCrenelHeight(), kMultiVector.x);
        MergeValue(firstCrenel, s.fCrenelWidth, crenel->GetCrenelWidth(), kMultiVector.x);
        MergeValue(firstCrenel, s.fCrenelSpacing, crenel->GetCrenelSpacing(), kMultiVector.x);
        MergeValue(firstCrenel, s.fCrenelOffset, crenel->GetCrenelOffset(), kMultiVector.x);
        if (firstCrenel) s.fCrenelShape = crenel->GetCrenelShape();
        ++s.fSelectedCrenelWalls;
      } else {
        MergeValue(s.fSelectedPlainWalls == 0, s.fWallExtraHeight, wall->HasFlag(kWallExtraHeightFlag) ? 1 : 0, -1);
        ++s.fSelectedPlainWalls;
      }
      ++s.fSelectedWalls;
      selected = true;
    };
    // The rooms' objects join the object fields after every wall's, below.
    const auto sumRoom = [&](Room* room) {
      s.fRoomObjects += static_cast<int32>(room->GetObjects().GetElemCount());
      if (!room->HasFlag(kSelectedFlag)) return;
      const bool first = s.fSelectedRooms == 0;
      MergeValue(first, s.fRoomFloorDomain, room->GetFloorDomain(), -1);
      MergeValue(first, s.fRoomCeilingDomain, room->GetCeilingDomain(), -1);
      MergeValue(first, s.fRoomWallsDomain, room->GetWallsDomain(), -1);
      MergeValue(first, s.fRoomFloorThickness, room->GetEffectiveFloorThickness(), -1.0f);
      MergeValue(first, s.fRoomCeilingThickness, room->GetEffectiveCeilingThickness(), -1.0f);
      roomNames.Merge(first, s.fRoomName, *room);
      if (room->HasFlag(kRoomNoCeilingFlag)) s.fAnyRoomWithoutCeiling = 1;
      ++s.fSelectedRooms;
      selected = true;
    };
    // The plan points give the level's selection box in the same walk.
    LevelSelectionBox levelBox(*level);
    PlanPointRun planRun;
    const auto sumPlanPoint = [&](VPoint* point) {
      levelBox.AddPlanPoint(point);
      if (IsSelected(point)) planRun.Add(point);
    };
    // The rooms and the plan points keep pace with the walls, each field still taking its
    // elements in list order: a room's walls domain reads its path's points and walls,
    // which lie near the walls read just before when the plan was made (or read) room
    // after room.
    const TMCCountedPtrArray<VPoint>& planPoints = plan.GetPoints();
    const uint64 wallCount = walls.GetElemCount();
    const uint64 roomCount = rooms.GetElemCount();
    const uint64 pointCount = planPoints.GetElemCount();
    uint32 r = 0;
    uint32 p = 0;
    const auto sumTo = [&](uint64 roomsDue, uint64 pointsDue) {
      for (; r < roomsDue; ++r) {
        PrefetchAhead(rooms, r, 2);
        PrefetchRoomPaths(rooms, r);
        sumRoom(rooms[r]);
      }
      for (; p < pointsDue; ++p) {
        PrefetchAhead(planPoints, p, 2);
        sumPlanPoint(planPoints[p]);
      }
    };
    for (uint32 w = 0; w < wallCount; ++w) {
      PrefetchAhead(walls, w, 3);
      sumWall(walls[w]);
      sumTo((w + 1) * roomCount / wallCount, (w + 1) * pointCount / wallCount);
    }
    sumTo(roomCount, pointCount);
    if (s.fRoomObjects != roomObjectsBefore)
      for (Room* room : rooms)
        for (RoomSubObject* object : room->GetObjects()) {
          if (!object->HasFlag(kSelectedFlag)) continue;
          s.AddObj(object, this);
          ++s.fSelectedRoomObjects;
          selected = true;
        }
    const LevelObjects objects{s.fWallObjects != wallObjectsBefore, s.fRoomObjects != roomObjectsBefore};
    s.fRoofs += static_cast<int32>(plan.GetRoofs().GetElemCount());
    for (Roof* roof : plan.GetRoofs()) {
      if (!roof->HasFlag(kSelectedFlag)) continue;
      const bool first = s.fSelectedRoofs == 0;
      MergeValue(first, s.fRoofOuterTopDomain, roof->GetOutsideTopDomain(), -1);
      MergeValue(first, s.fRoofOuterMiddleDomain, roof->GetOutsideMiddleDomain(), -1);
      MergeValue(first, s.fRoofOuterBottomDomain, roof->GetOutsideBottomDomain(), -1);
      MergeValue(first, s.fRoofInnerDomain, roof->GetInsideDomain(), -1);
      MergeValue(first, s.fRoofTopHeight, roof->GetEffectiveMax(), -1.0f);
      MergeValue(first, s.fRoofBaseHeight, roof->GetEffectiveMin(), -1.0f);
      roofNames.Merge(first, s.fRoofName, *roof);
      ++s.fSelectedRoofs;
      selected = true;
    }
    s.fPlanPoints += static_cast<int32>(pointCount);
    const auto addPoint = [&](CommonPoint* point, EPointKind kind) {
      if (!IsSelected(point)) return;
      // The first two selected points in visiting order, whatever their kinds.
      if (points == 0) s.fFirstPoint = point->GetPosition();
      if (points == 1) s.fSecondPoint = point->GetPosition();
      pointNames.Merge(points == 0, s.fPointName, *point);
      if (kind == kWallHolePoint || kind == kRoomHolePoint) {
        const int32 holes = s.fSelectedWallHolePoints + s.fSelectedRoomHolePoints;
        MergeValue(holes == 0, s.fHolePointSmooth, point->HasFlag(kOutlineSmoothFlag) ? 1 : 0, -1);
      }
      ++*kindCounts[kind];
      ++points;
      selected = true;
    };
    ForEachElementPoint(level, addPoint, objects);
    if (planRun.GetCount()) {
      planRun.MergeInto(s, points);
      s.fSelectedPlanPoints += planRun.GetCount();
      points += planRun.GetCount();
      selected = true;
    }
    if (!s.fSegmentSelected && HasSelectedNeighbours(level, objects)) s.fSegmentSelected = 1;
    if (!boxCut) {
      try {
        box.AddLevelBox(levelBox.Finish(objects.fWalls, objects.fRooms));
      } catch (...) {
        boxCut = true;
        HandleCurrentException("BuildingPrim::GetBoundingBox");
      }
    }
    if (selected) {
      ++s.fLevelsWithSelection;
      s.fAnySelected = 1;
    }
  }
  s.fSelectedPoints = points;
  if (s.fSelectedWalls == 1) s.fSegmentSelected = 1;
  if (s.fSegmentSelected) {
    bool two = false;
    for (const int32* count : kindCounts) two |= *count == 2;
    if (!two) s.fSegmentSelected = 0;
  }
  s.fSelectionBox = boxCut ? box.Partial() : box.Result();
  fData.fStatusValid = 1;
  return &s;
}

CommonPoint* BuildingPrim::GetSelectedPoint(int32 selector, uint32 rank) {
  CommonPoint* found = nullptr;
  uint32 seen = 0;
  ForEachLevel(selector, false, [&](Level* level) {
    ForEachLevelPoint(level, [&](CommonPoint* point, EPointKind) {
      if (found || !IsSelected(point)) return;
      if (seen++ == rank) found = point;
    });
  });
  return found;
}

CommonPoint* BuildingPrim::GetFirstSelectedPoint(int32 selector) { return GetSelectedPoint(selector, 0); }

CommonPoint* BuildingPrim::GetSecondSelectedPoint(int32 selector) { return GetSelectedPoint(selector, 1); }
