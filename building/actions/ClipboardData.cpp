/*
 * Copies a building's selection into clipboard data and pastes it into a building. Copy stores
 * detached clones of one kind of content: reduced levels first, else wall and room objects, else
 * roof profile points. Paste picks its branch in the same order and clones the stored copies
 * again, so the data stays unchanged and can be pasted repeatedly. Both rely on the selection
 * flags: Copy to choose what to take, Paste to find the host for objects and profile points.
 */
#include "building/actions/ClipboardData.h"

#include <algorithm>

#include "building/elements/PLevel.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

constexpr int32 kShowAll = 0;

// The copies outlive the building they came from: nothing in them may name it.
void ReleaseBuilding(Level* level) {
  Plan& plan = level->GetPlan();
  for (VPoint* point : plan.GetPoints()) point->SetData(nullptr);
  for (Wall* wall : plan.GetWalls()) {
    wall->SetData(nullptr);
    for (WallSubObject* object : wall->GetObjects()) object->ReleaseBuilding();
  }
  for (Room* room : plan.GetRooms()) {
    room->SetData(nullptr);
    for (RoomSubObject* object : room->GetObjects()) object->ReleaseBuilding();
  }
  for (Roof* roof : plan.GetRoofs()) {
    roof->SetData(nullptr);
    for (ZoneSection& section : roof->GetZone().GetSections()) {
      // A zone section may lack its bottom or top point.
      if (section.fBottom) section.fBottom->SetData(nullptr);
      if (section.fTop) section.fTop->SetData(nullptr);
    }
    for (int32 list = 0; list < kProfileListCount; ++list)
      for (ProfilePoint* point : roof->GetProfile().GetList(static_cast<EProfileList>(list))) point->SetData(nullptr);
  }
  level->ReleaseBuildingRecord();
}

// Walls and rooms are not looked at: a level without points and roofs counts as empty.
bool HasPlanElements(Level* level) {
  return !level->GetPlan().GetPoints().IsEmpty() || !level->GetPlan().GetRoofs().IsEmpty();
}

// Each level reduced to its selected elements; a selected room brings its walls.
void CopyLevels(ClipboardData& data, BuildingPrim* building) {
  // Every level is cloned whole and then cut down, and it is stored even if nothing is left, so
  // the list keeps one entry for each level of the building.
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) {
    TMCCountedPtr<Level> copy;
    building->GetLevel(i)->Clone(&copy, building, kCloneSameChildren);
    Plan& plan = copy->GetPlan();
    // Has to come before the inversion: a selected room's walls would otherwise be deleted as
    // unselected.
    for (Room* room : plan.GetRooms())
      if (room->HasFlag(kSelectedFlag)) room->SetWallFlag(kSelectedFlag);
    copy->ShowHide(kShowAll);
    // Inverting makes the unwanted elements the selection, so deleting it leaves the wanted ones.
    // With A selected among A, B and C, the inversion selects B and C, and A remains. A is then
    // unselected, which is why everything left is selected again below.
    plan.InvertSelection();
    plan.DeleteSelection();
    copy->SetSelection(1);
    ReleaseBuilding(copy);
    data.fLevels.AddElem(copy);
  }
  // The owner is made from the finished list; when it goes, it breaks the links inside these
  // levels.
  ClippedLevels::Create(&data.fLevelOwner, data.fLevels);
}

// The objects of all levels, hidden ones included, end up in two flat lists; which level, wall or
// room each came from is not recorded.
void CopyObjects(ClipboardData& data, BuildingPrim* building) {
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) {
    TMCCountedPtrArray<WallSubObject> walls;
    TMCCountedPtrArray<RoomSubObject> rooms;
    building->GetLevel(i)->GetPlan().GetSelectedObjects(walls, rooms);
    for (WallSubObject* object : walls) {
      TMCCountedPtr<WallSubObject> copy;
      object->Clone(&copy, nullptr, kCloneSameChildren);
      copy->ReleaseBuilding();
      data.fWallObjects.AddElem(copy);
    }
    for (RoomSubObject* object : rooms) {
      TMCCountedPtr<RoomSubObject> copy;
      object->Clone(&copy, nullptr, kCloneSameChildren);
      copy->ReleaseBuilding();
      data.fRoomObjects.AddElem(copy);
    }
  }
}

bool CopyProfilePoints(ClipboardData& data, BuildingPrim* building) {
  int32 index = 0;
  uint8 inside = 0;
  uint8 ridge = 0;
  // Only the roof is used here; the three other results are ignored. Selected points of further
  // roofs are not copied.
  Roof* roof = GetFirstSelectedRoofPoint(building, index, inside, ridge);
  if (!roof) return false;
  for (int32 list = 0; list < kProfileListCount; ++list) {
    for (ProfilePoint* point : roof->GetProfile().GetList(static_cast<EProfileList>(list))) {
      // Each point stays in the list of its own kind, with gaps closed: selected points 1 and 3
      // become copies 0 and 1.
      if (!point->HasFlag(kSelectedFlag)) continue;
      TMCCountedPtr<ProfilePoint> copy;
      point->Clone(&copy, nullptr);
      copy->SetData(nullptr);
      data.fProfilePoints[list].AddElem(copy);
    }
  }
  return true;
}

// What a merge did not take of a level copy would keep itself alive: its links go when
// the copy is done with, also when the merge fails.
class CopyLinksRelease {
 public:
  // Keeps a reference to the caller's pointer, not its present value, so the guard can be set up
  // while the pointer is still null.
  explicit CopyLinksRelease(TMCCountedPtr<Level>& copy) : fCopy(copy) {}
  ~CopyLinksRelease() {
    if (fCopy) fCopy->ReleaseLinks();
  }
  CopyLinksRelease(const CopyLinksRelease&) = delete;
  CopyLinksRelease& operator=(const CopyLinksRelease&) = delete;

 private:
  TMCCountedPtr<Level>& fCopy;
};

void PasteLevels(const ClipboardData& data, BuildingPrim* building) {
  building->SetSelection(0);
  // Runs from the last level to the first; testing before decrementing keeps the unsigned counter
  // valid, and an empty list gives no pass.
  for (uint32 i = data.fLevels.GetElemCount(); i-- > 0;) {
    TMCCountedPtr<Level> copy;
    // Declared after the copy, so it is destroyed first, while the copy still holds the level.
    const CopyLinksRelease release(copy);
    data.fLevels[i]->Clone(&copy, building, kCloneNewChildren);
    if (HasPlanElements(copy)) {
      building->MergeLevel(copy, data.fLevelOffset);
      building->BuildExtendedSelection();
    }
    building->InvalidateBoundingBox();
  }
}

// Each copy re-fitted into its new host; the ones that fit become the selection.
template <typename Object, typename Host>
void PasteObjects(const TMCCountedPtrArray<Object>& objects, Host* host, TMCCountedPtrArray<Object>& pasted) {
  for (Object* object : objects) {
    TMCCountedPtr<Object> copy;
    object->Clone(&copy, host, kCloneNewChildren);
    // A copy that does not fit is left out of the list and so is not selected afterwards.
    if (copy->CheckObjectPosition()) pasted.AddElem(copy);
  }
}

// All wall objects go to the first selected wall and all room objects to the first selected room,
// wherever they came from. A kind without a selected host is passed over.
void PasteObjects(const ClipboardData& data, BuildingPrim* building) {
  TMCCountedPtrArray<WallSubObject> walls;
  TMCCountedPtrArray<RoomSubObject> rooms;
  if (!data.fWallObjects.IsEmpty())
    if (Wall* wall = building->GetFirstSelectedWall(kAllLevels)) PasteObjects(data.fWallObjects, wall, walls);
  if (!data.fRoomObjects.IsEmpty())
    if (Room* room = building->GetFirstSelectedRoom(kAllLevels)) PasteObjects(data.fRoomObjects, room, rooms);
  // If nothing was pasted, the user's selection stays. It is cleared only after this point because
  // the hosts above are found through it.
  if (walls.IsEmpty() && rooms.IsEmpty()) return;
  building->SetSelection(0);
  for (WallSubObject* object : walls) object->SetSelection(1);
  for (RoomSubObject* object : rooms) object->SetSelection(1);
}

// Inserts a selected clone before position `at`, or at the end if the list is shorter: with two
// points and `at` 5 it lands at 2.
void InsertProfilePoint(ProfilePoint* source, Roof* roof, EProfileList list, uint32 at) {
  TMCCountedPtr<ProfilePoint> copy;
  source->Clone(&copy, roof);
  TMCCountedPtrArray<ProfilePoint>& points = roof->GetProfile().GetList(list);
  // The selected point's place may lie beyond the end of another list.
  points.InsertElem(std::min<uint32>(at, points.GetElemCount()), copy);
  copy->SetSelection(1);
  copy->InvalidateTessellation(1);
}

// With a roof selected, each copied list is appended to the roof's list of the same kind.
// Otherwise a selected profile point marks the roof and the place, and only one of the lists is
// pasted.
void PasteProfilePoints(const ClipboardData& data, BuildingPrim* building) {
  if (Roof* roof = building->GetFirstSelectedRoof(kAllLevels)) {
    for (int32 list = 0; list < kProfileListCount; ++list) {
      const EProfileList kind = static_cast<EProfileList>(list);
      for (ProfilePoint* point : data.fProfilePoints[list])
        InsertProfilePoint(point, roof, kind, roof->GetProfile().GetList(kind).GetElemCount());
    }
  } else {
    int32 index = 0;
    uint8 inside = 0;
    uint8 ridge = 0;
    if (Roof* target = GetFirstSelectedRoofPoint(building, index, inside, ridge)) {
      // The search returns a plain pointer, so the roof is held here while the selection changes
      // and points are inserted.
      const TMCCountedPtr<Roof> keep(target);
      building->SetSelection(0);
      const EProfileList ridgeList = inside ? kRidgeInsideProfile : kRidgeOutsideProfile;
      const EProfileList eaveList = inside ? kEaveInsideProfile : kEaveOutsideProfile;
      // The side follows the selected point. A ridge point takes the ridge copies if there are
      // any, otherwise the eave copies; an eave point takes only eave copies. The list may thus
      // differ from the one the index was found in.
      const EProfileList list = ridge && !data.fProfilePoints[ridgeList].IsEmpty() ? ridgeList : eaveList;
      const TMCCountedPtrArray<ProfilePoint>& copies = data.fProfilePoints[list];
      // The copies keep their order in front of the selected point: with index 2 and three copies
      // they take 2, 3 and 4, and a point that was at 2 moves to 5.
      for (uint32 i = 0; i < copies.GetElemCount(); ++i)
        InsertProfilePoint(copies[i], target, list, static_cast<uint32>(index) + i);
    }
  }
  building->BuildExtendedSelection();
  building->InvalidateExtendedSelection(kAllLevels);
}

}  // namespace

void ClippedLevels::Create(ClippedLevels** out, const TMCCountedPtrArray<Level>& levels) {
  TMCCountedCreateHelper<ClippedLevels> made(out);
  made = new ClippedLevels(levels);
}

// The levels hold links that would keep them alive, so dropping the references alone would not
// free them.
ClippedLevels::~ClippedLevels() {
  for (Level* level : fLevels) level->ReleaseLinks();
}

bool ClipboardData::IsEmpty() const {
  if (!fLevels.IsEmpty() || HasObjects()) return false;
  for (const TMCCountedPtrArray<ProfilePoint>& list : fProfilePoints)
    if (!list.IsEmpty()) return false;
  return true;
}

// Expects empty data, since the helpers only append. Returns whether anything was copied; a kind
// that yields nothing lets the next one be tried.
bool Copy(ClipboardData& data, BuildingPrim* building) {
  if (!building) return false;
  const PrimitiveStatus& status = *building->GetStatus();
  const bool planSelected = status.fSelectedPlanPoints > 0 || status.fSelectedRoofs > 0;
  const bool objectsSelected = status.fSelectedWallObjects > 0 || status.fSelectedRoomObjects > 0;
  const bool profileSelected = status.fSelectedProfilePoints > 0;
  if (planSelected) {
    CopyLevels(data, building);
    // Several levels are accepted without looking inside; a single one must still have points or
    // roofs after the reduction.
    if (data.fLevels.GetElemCount() > 1 || (data.fLevels.GetElemCount() == 1 && HasPlanElements(data.fLevels[0])))
      return true;
    // An emptied level must not stay in the list, as Paste would take the level branch and ignore
    // objects or profile points.
    data.fLevels.ArrayFree();
    data.fLevelOwner = nullptr;
  }
  if (objectsSelected) CopyObjects(data, building);
  if (data.HasObjects()) return true;
  return profileSelected && CopyProfilePoints(data, building);
}

// The first kind present decides, and the result is 1 in every case, also for a null building.
int32 Paste(const ClipboardData& data, BuildingPrim* building) {
  if (!building) return 1;
  if (!data.fLevels.IsEmpty()) {
    PasteLevels(data, building);
  } else if (data.HasObjects()) {
    PasteObjects(data, building);
  } else {
    PasteProfilePoints(data, building);
  }
  building->GetData().fStatusValid = 0;
  return 1;
}

// Searches from the last level down, then through roofs, profile lists and points in ascending
// order. The three outputs are written only when a point is found; on null they keep the caller's
// values.
Roof* GetFirstSelectedRoofPoint(BuildingPrim* building, int32& index, uint8& inside, uint8& ridge) {
  if (!building) return nullptr;
  for (uint32 l = building->GetLevelCount(); l-- > 0;) {
    for (Roof* roof : building->GetLevel(l)->GetPlan().GetRoofs()) {
      for (int32 list = 0; list < kProfileListCount; ++list) {
        const TMCCountedPtrArray<ProfilePoint>& points = roof->GetProfile().GetList(static_cast<EProfileList>(list));
        for (uint32 i = 0; i < points.GetElemCount(); ++i) {
          if (!points[i]->HasFlag(kSelectedFlag)) continue;
          index = static_cast<int32>(i);
          // Depends on the order of EProfileList: the inside lists must come from
          // kEaveInsideProfile onwards.
          inside = list >= kEaveInsideProfile ? 1 : 0;
          ridge = RoofProfile::IsRidgeList(static_cast<EProfileList>(list)) ? 1 : 0;
          return roof;
        }
      }
    }
  }
  return nullptr;
}
