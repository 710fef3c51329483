// Splitting the selection, merging the selected points and the consistency pass after a
// move, over one plan.

#include "building/elements/PPlan.h"

#include <algorithm>
#include <cmath>

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PRoomsByPoint.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PPoint.h"

namespace {

constexpr double kOnLineTolerance = 1.0 / 16384.0;
constexpr float kSameTolerance = 1.0f / 16384.0f;
// Checks of the consistency pass that walk the whole plan before it files its grids.
constexpr uint32 kChecksBeforeGrids = 8;
// Walls rooms are rebuilt for, set by the wall operations.
constexpr uint32 kRebuildMarks = kWallLeftSideMarkFlag | kWallRightSideMarkFlag;

double Cross(const TVector2& o, const TVector2& a, const TVector2& b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

int32 Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// -1: pass over, 0: touching, 1: crossing.
int32 Classify(const TVector2& s, const TVector2& e, const TVector2& a, const TVector2& b) {
  const int32 sa = Sign(Cross(s, e, a));
  const int32 sb = Sign(Cross(s, e, b));
  if (sa == 0 && sb == 0) return -1;
  if (sa == sb) return -1;
  if (sa == 0 || sb == 0) return 0;
  return 1;
}

bool Same(const TVector2& a, const TVector2& b) {
  return std::fabs(a.x - b.x) <= kSameTolerance && std::fabs(a.y - b.y) <= kSameTolerance;
}

bool IsSelectedSection(const ZoneSection& section) {
  return (section.fBottom && section.fBottom->HasFlag(kSelectedFlag)) ||
         (section.fTop && section.fTop->HasFlag(kSelectedFlag));
}

void SplitZone(Roof* roof) {
  TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
  const uint32 n = sections.GetElemCount();
  if (n == 0) return;
  // The pairs are those of the zone before the split; each flag says whether the section
  // at that index of the old zone gets a new one before it.
  TMCArray<uint8> before;
  before.SetElemCount(n);
  for (uint32 i = 0; i < n; ++i)
    before[i] = IsSelectedSection(sections[(i + n - 1) % n]) && IsSelectedSection(sections[i]) ? 1 : 0;
  BuildingPrimData* data = roof->GetData();
  for (uint32 i = n; i-- > 0;) {
    if (!before[i]) continue;
    const ZoneSection& previous = sections[(i + n - 1) % n];
    const ZoneSection& current = sections[i];
    if (!previous.fBottom || !previous.fTop || !current.fBottom || !current.fTop) continue;
    ZoneSection added;
    RoofPoint::CreateRoofPoint(&added.fBottom, data,
                               (previous.fBottom->GetPosition() + current.fBottom->GetPosition()) * 0.5f, roof,
                               false);
    RoofPoint::CreateRoofPoint(&added.fTop, data, (previous.fTop->GetPosition() + current.fTop->GetPosition()) * 0.5f,
                               roof, true);
    sections.InsertElem(i, added);
  }
  roof->InvalidateTessellation();
}

void SplitProfile(Roof* roof, EProfileList list) {
  TMCCountedPtrArray<ProfilePoint>& points = roof->GetProfile().GetList(list);
  const uint32 n = points.GetElemCount();
  if (n == 0) return;
  const TMCCountedPtrArray<ProfilePoint> old = points;
  for (uint32 i = n; i-- > 0;) {
    ProfilePoint* previous = old[(i + n - 1) % n];
    ProfilePoint* current = old[i];
    if (!previous->HasFlag(kSelectedFlag) || !current->HasFlag(kSelectedFlag)) continue;
    TMCCountedPtr<ProfilePoint> added;
    ProfilePoint::CreateProfilePoint(&added, roof->GetData(), (previous->GetPosition() + current->GetPosition()) * 0.5f,
                                     roof, RoofProfile::IsRidgeList(list), RoofProfile::IsOutsideList(list));
    points.InsertElem(i, added);
  }
  roof->InvalidateTessellation();
}

}  // namespace

void Plan::Split() {
  const TMCCountedPtrArray<Wall> walls = fWalls;
  // Each split moves only its own wall's end and only adds its point to paths: the rooms
  // filed by point stay true for the walls still to split, whose ends were on the paths
  // from the start.
  RoomsByPoint rooms(fRooms);
  for (Wall* wall : walls) {
    if (wall->GetLevel() != fLevel) continue;
    if (wall->HasFlag(kSelectedFlag)) wall->Split(wall->GetMidPos(), &rooms);
    const TMCCountedPtrArray<WallSubObject> objects = wall->GetObjects();
    for (WallSubObject* object : objects)
      if (object->HasFlag(kObjectOutlineEditFlag)) object->Split();
  }
  for (Room* room : fRooms)
    for (RoomSubObject* object : room->GetObjects())
      if (object->HasFlag(kObjectOutlineEditFlag)) object->Split();
  const TMCCountedPtrArray<Roof> roofs = fRoofs;
  for (Roof* roof : roofs) {
    SplitZone(roof);
    for (int32 list = 0; list < kProfileListCount; ++list) SplitProfile(roof, static_cast<EProfileList>(list));
  }
}

void Plan::Merge() {
  ClearWallFlag(kRebuildMarks);
  ClearPointFlag(kMergedFlag);
  const TMCCountedPtrArray<VPoint> points = fPoints;
  VPoint* kept = nullptr;
  for (VPoint* point : points) {
    if (!point->HasFlag(kSelectedFlag) || point->GetLevel() != fLevel) continue;
    if (!kept)
      kept = point;
    else
      kept->Merge(point, 0);
  }
  const TMCCountedPtrArray<VPoint> after = fPoints;
  for (uint32 i = after.GetElemCount(); i-- > 0;) {
    VPoint* point = after[i];
    if (point->GetLevel() != fLevel || !point->HasFlag(kSelectedFlag)) continue;
    if (point->HasFlag(kMergedFlag) || point->GetWallCount() == 0) point->DeletePoint();
  }
  RebuildInvalidRooms();
  DropCollapsedRooms();
}

void Plan::CheckSelectionConsistency() {
  ClearWallFlag(kRebuildMarks);
  ClearPointFlag(kMergedFlag);
  const TMCCountedPtrArray<VPoint> points = fPoints;
  {
    // The grids serve this pass only: nothing else keeps them up to date.
    struct SearchScope {
      ESearch& search;
      ~SearchScope() { search = ESearch::kWalk; }
    } scope{fSearch};
    // Filing the grids costs a few walks over the plan: the first checks walk it, the
    // later ones use the grids.
    uint32 checks = 0;
    const auto beforeCheck = [this, &checks] {
      if (++checks > kChecksBeforeGrids && fSearch != ESearch::kGrids) FileSearch(true);
    };
    // A point's check changes the plan only when it answers 1 (after a merge or a split,
    // which search nothing themselves); the grids are filed again for a later check.
    for (VPoint* point : points) {
      if (point->GetLevel() != fLevel || (point->GetFlags() & (kMergedFlag | kSelectedFlag)) != kSelectedFlag) continue;
      beforeCheck();
      if (point->CheckConsistency(0)) fSearch = ESearch::kWalk;
    }
    for (uint32 i = 0; i < fWalls.GetElemCount(); ++i) {
      const TMCCountedPtr<Wall> wall(fWalls[i]);
      if (!wall->HasFlag(kWallExtendedByPointFlag)) continue;
      beforeCheck();
      if (fSearch == ESearch::kWalk) FileSearch(false);
      if (!CheckWallConsistency(wall, 0, 0)) continue;
      const TMCCountedPtrArray<WallSubObject> objects = wall->GetObjects();
      for (WallSubObject* object : objects) object->CheckObjectPosition();
    }
  }
  // A merge marks the point it merged away; a point the user hid is no leftover.
  for (uint32 i = points.GetElemCount(); i-- > 0;) {
    VPoint* point = points[i];
    if (point->GetLevel() == fLevel && point->HasFlag(kMergedFlag)) point->DeletePoint();
  }
  RebuildInvalidRooms();
  DropCollapsedRooms();
}

void Plan::FileSearch(bool grids) {
  const uint32 count = fWalls.GetElemCount();
  fConsistencyBoxes.SetElemCount(count);
  TMCArray<TBBox2D> reaches;
  reaches.SetElemCount(count);
  for (uint32 i = 0; i < count; ++i) {
    TBBox2D box;
    if (fWalls[i]->HasTwoEnds()) {
      const TVector2 s = fWalls[i]->GetStartPoint()->GetPosition();
      const TVector2 e = fWalls[i]->GetEndPoint()->GetPosition();
      box.AddPoint(s);
      box.AddPoint(e);
      // Where PosOnWall can find the wall: within kRealEpsilon / chord of its line
      // between its ends, grown for the rounding of its float products.
      const double chord = (e - s).GetLength();
      const double scale = std::max({1.0f, std::fabs(s.x), std::fabs(s.y), std::fabs(e.x), std::fabs(e.y)});
      const float margin = static_cast<float>(2 * kRealEpsilon / chord + 1e-5 * scale);
      reaches[i] = {box.fMin - TVector2(margin, margin), box.fMax + TVector2(margin, margin)};
    }
    // No box (no two ends, a position that is no number): the wall is never passed over.
    if (box.IsEmpty()) box = {TVector2(-kBoxEmptyMin, -kBoxEmptyMin), TVector2(kBoxEmptyMin, kBoxEmptyMin)};
    fConsistencyBoxes[i] = box;
  }
  fSearch = ESearch::kBoxes;
  if (!grids) return;
  fWallGrid.Build(reaches);
  TMCArray<TBBox2D> places;
  places.SetElemCount(fPoints.GetElemCount());
  for (uint32 i = 0; i < fPoints.GetElemCount(); ++i) places[i].AddPoint(fPoints[i]->GetPosition());
  fPointGrid.Build(places);
  fSearch = ESearch::kGrids;
}

void Plan::DropCollapsedRooms() {
  TMCCountedPtrArray<RoomSubObject> objects;
  const TMCCountedPtrArray<Room> rooms = fRooms;
  for (Room* room : rooms) {
    // A path that lost points to a merge, or a wall between two of its points, closes
    // no room any more.
    TMCCountedPtrArray<VPoint> path = room->GetPath();
    bool closed = Room::CleanPath(path) && path.GetElemCount() == room->GetPath().GetElemCount();
    for (uint32 i = 0; closed && i < room->GetPath().GetElemCount(); ++i)
      closed = room->GetPath()[i]->GetLevel() == fLevel && room->GetPathWall(i);
    if (closed) continue;
    for (RoomSubObject* object : room->GetObjects()) objects.AddElem(object);
    room->DeleteRoom();
  }
  for (RoomSubObject* object : objects) {
    object->ValidateCenter();
    Room* room = PosInRoom(object->GetCenter2D());
    if (!room) room = GetNearestRoom(object->GetCenter2D());
    if (!room && !fRooms.IsEmpty()) room = fRooms[0];
    if (room) object->SetInRoom(room);
  }
}

bool Plan::CheckWallConsistency(Wall* wall, int32 first, uint8 mergeMode) {
  if (!wall || wall->GetLevel() != fLevel || !wall->HasTwoEnds()) return false;
  const TMCCountedPtr<Wall> keep(wall);
  const int32 count = static_cast<int32>(fWalls.GetElemCount());
  // Where another wall must reach to touch this one: its box, grown by how far off its
  // line a point may lie and still be taken as on it.
  TBBox2D reach;
  reach.AddPoint(wall->GetStartPoint()->GetPosition());
  reach.AddPoint(wall->GetEndPoint()->GetPosition());
  const double length = (wall->GetEndPoint()->GetPosition() - wall->GetStartPoint()->GetPosition()).GetLength();
  const float margin = static_cast<float>(kOnLineTolerance / std::max(length, kOnLineTolerance)) + kSameTolerance;
  reach.fMin -= TVector2(margin, margin);
  reach.fMax += TVector2(margin, margin);
  int32 next = first < 0 ? 0 : first;  // where the walk over the walls goes on
  if (fSearch == ESearch::kGrids) {
    TMCArray<uint32> candidates;
    fWallGrid.Query(reach, candidates);
    const int32 from = next;
    next = count;
    for (const uint32 candidate : candidates) {
      const int32 i = static_cast<int32>(candidate);
      if (i < from) continue;
      if (i >= count || i >= static_cast<int32>(fWalls.GetElemCount())) break;
      const TBBox2D& box = fConsistencyBoxes[candidate];
      if (box.fMin.x > reach.fMax.x || box.fMax.x < reach.fMin.x || box.fMin.y > reach.fMax.y ||
          box.fMax.y < reach.fMin.y)
        continue;
      const EWallMeeting meeting = MeetWall(wall, i, mergeMode);
      if (meeting != EWallMeeting::kApart) return meeting == EWallMeeting::kRepaired;
      // A check that touched the plan without meeting leaves the rest to the full walk.
      if (fSearch != ESearch::kGrids) {
        next = i + 1;
        break;
      }
    }
  }
  for (int32 i = next; i < count && i < static_cast<int32>(fWalls.GetElemCount()); ++i) {
    if (fSearch == ESearch::kBoxes && static_cast<uint32>(i) < fConsistencyBoxes.GetElemCount()) {
      const TBBox2D& box = fConsistencyBoxes[static_cast<uint32>(i)];
      if (box.fMin.x > reach.fMax.x || box.fMax.x < reach.fMin.x || box.fMin.y > reach.fMax.y ||
          box.fMax.y < reach.fMin.y)
        continue;
    }
    const EWallMeeting meeting = MeetWall(wall, i, mergeMode);
    if (meeting != EWallMeeting::kApart) return meeting == EWallMeeting::kRepaired;
  }
  return false;
}

Plan::EWallMeeting Plan::MeetWall(Wall* wall, int32 i, uint8 mergeMode) {
  const TMCCountedPtr<Wall> other(fWalls[i]);
  if (other == wall || other->HasFlag(kWallBeingDrawnFlag) || !other->HasTwoEnds()) return EWallMeeting::kApart;
  VPoint* start = wall->GetStartPoint();
  VPoint* end = wall->GetEndPoint();
  VPoint* a = other->GetStartPoint();
  VPoint* b = other->GetEndPoint();
  const bool aShared = a == start || a == end;
  const bool bShared = b == start || b == end;
  if (aShared && bShared) return EWallMeeting::kApart;
  const TVector2 s = start->GetPosition();
  const TVector2 e = end->GetPosition();
  if (aShared || bShared) {
    const TMCCountedPtr<VPoint> q(aShared ? b : a);
    const TVector2 qp = q->GetPosition();
    const double cross = Cross(qp, s, e);
    const double dot = (static_cast<double>(s.x) - qp.x) * (static_cast<double>(e.x) - qp.x) +
                       (static_cast<double>(s.y) - qp.y) * (static_cast<double>(e.y) - qp.y);
    if (std::fabs(cross) >= kOnLineTolerance || dot >= 0) return EWallMeeting::kApart;
    fSearch = ESearch::kWalk;
    if (!wall->Split(q)) return EWallMeeting::kFailed;
    CheckWallConsistency(wall, i, mergeMode);
    return EWallMeeting::kRepaired;
  }
  const TVector2 ap = a->GetPosition();
  const TVector2 bp = b->GetPosition();
  if (Classify(s, e, ap, bp) != 1 || Classify(ap, bp, s, e) != 1) return EWallMeeting::kApart;
  const double det = (static_cast<double>(s.x) - e.x) * (static_cast<double>(ap.y) - bp.y) -
                     (static_cast<double>(ap.x) - bp.x) * (static_cast<double>(s.y) - e.y);
  if (det == 0) return EWallMeeting::kApart;
  const double c1 = static_cast<double>(s.x) * e.y - static_cast<double>(s.y) * e.x;
  const double c2 = static_cast<double>(ap.x) * bp.y - static_cast<double>(ap.y) * bp.x;
  const TVector2 x(static_cast<float>((c1 * (ap.x - bp.x) - (static_cast<double>(s.x) - e.x) * c2) / det),
                   static_cast<float>((c1 * (ap.y - bp.y) - (static_cast<double>(s.y) - e.y) * c2) / det));
  fSearch = ESearch::kWalk;
  if (const TMCCountedPtr<VPoint> p(wall->Split(x)); p) {
    TMCCountedPtr<Wall> half;
    for (uint32 k = 0; k < p->GetWallCount(); ++k)
      if (p->GetWallAt(k) != wall) half = p->GetWallAt(k);
    other->Split(p);
    if (half) CheckWallConsistency(half, i, mergeMode);
    CheckWallConsistency(wall, i, mergeMode);
    return EWallMeeting::kRepaired;
  }
  // The crossing is at an end Q of this wall: the other wall is split there, or, when
  // Q is at one of its ends too, that end is merged into Q.
  const TMCCountedPtr<VPoint> q(Same(x, s) ? start : end);
  if (!other->Split(q)) {
    const bool atA = Same(q->GetPosition(), ap);
    if (!atA && !Same(q->GetPosition(), bp)) return EWallMeeting::kApart;
    q->Merge(atA ? a : b, mergeMode);
  }
  CheckWallConsistency(wall, i, mergeMode);
  return EWallMeeting::kRepaired;
}

bool Wall::CheckConsistency(bool mergeMode) {
  Level* level = GetLevel();
  return level && level->GetPlan().CheckWallConsistency(this, 0, mergeMode ? 1 : 0);
}
