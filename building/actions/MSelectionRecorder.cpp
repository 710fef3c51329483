#include "building/actions/MSelectionRecorder.h"

#include <algorithm>

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/POutlinePoint.h"
#include "building/primitive/PPoint.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "host/sdk/HostServices.h"

namespace {

constexpr uint32 kRecordedFlags = uint32{kSelectedFlag} | kHiddenFlag;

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

uint8 RecordedBits(const CommonBase* element) {
  if (!element) return 0;
  return (element->HasFlag(kSelectedFlag) ? kRecordedSelected : 0) |
         (element->HasFlag(kHiddenFlag) ? kRecordedHidden : 0);
}

void ApplyBits(CommonBase* element, uint8 bits) {
  if (!element) return;
  const uint32 flags = ((bits & kRecordedSelected) ? uint32{kSelectedFlag} : 0) |
                       ((bits & kRecordedHidden) ? uint32{kHiddenFlag} : 0);
  element->SetFlags((element->GetFlags() & ~kRecordedFlags) | flags);
}

void InvalidateMenus() {
  if (gMenuUtilities) gMenuUtilities->InvalidateMenus();
}

}  // namespace

void SelectionRecorder::SaveSelection(BuildingPrim* building, TMCClassArray<LevelSelection>& records) {
  InvalidateMenus();
  const uint32 levels = building->GetLevelCount();
  records.SetElemCount(levels);
  for (uint32 i = 0; i < levels; ++i) {
    Level* level = building->GetLevel(i);
    LevelSelection& record = records[i];
    record.fLevel = RecordedBits(level);
    std::size_t count = 0;
    ForEachRecorded(level, [&count](CommonBase*) { ++count; });
    record.fElements.SetElemCount(count);
    uint8* byte = record.fElements.Pointer();
    ForEachRecorded(level, [&byte](CommonBase* element) { *byte++ = RecordedBits(element); });
  }
}

void SelectionRecorder::SwapSelection(BuildingPrim* building) {
  InvalidateMenus();
  TMCClassArray<LevelSelection> live;
  SaveSelection(building, live);
  const uint32 levels = std::min(fRecords.GetElemCount(), building->GetLevelCount());
  for (uint32 i = 0; i < levels; ++i) {
    Level* level = building->GetLevel(i);
    const LevelSelection& record = fRecords[i];
    ApplyBits(level, record.fLevel);
    const uint8* byte = record.fElements.begin();
    const uint8* end = record.fElements.end();
    ForEachRecorded(level, [&byte, end](CommonBase* element) {
      if (byte == end) return;
      ApplyBits(element, *byte++);
    });
  }
  building->BuildExtendedSelection();
  building->GetData().fStatusValid = 0;
  fRecords.SwapWith(live);
}
