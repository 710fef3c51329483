/*
 * Stores the selected and hidden bits of a building, one byte per element, and writes them back
 * for undo and redo. A byte is tied to its element only by its position in the ForEachRecorded
 * order, so saving and applying must walk the same order. SwapSelection saves the live bits to a
 * temporary, applies the old record and then keeps the temporary, so a second swap reverses the
 * first while the elements still match.
 */
#include "building/actions/MSelectionRecorder.h"

#include <algorithm>

#include "building/actions/MSelectionTraversal.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "host/sdk/HostServices.h"

namespace {

constexpr uint32 kRecordedFlags = uint32{kSelectedFlag} | kHiddenFlag;

uint8 RecordedBits(const CommonBase* element) {
  // A null element still takes a byte, so the elements after it keep their positions.
  if (!element) return 0;
  return (element->HasFlag(kSelectedFlag) ? kRecordedSelected : 0) |
         (element->HasFlag(kHiddenFlag) ? kRecordedHidden : 0);
}

void ApplyBits(CommonBase* element, uint8 bits) {
  if (!element) return;
  const uint32 flags = ((bits & kRecordedSelected) ? uint32{kSelectedFlag} : 0) |
                       ((bits & kRecordedHidden) ? uint32{kHiddenFlag} : 0);
  // Replaces only the selected and hidden flags; the element's other flags survive.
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
    // The first pass only counts, so the array has its final size before the second pass writes
    // through a raw pointer.
    selection_order::ForEachRecorded(level, [&count](CommonBase*) { ++count; });
    record.fElements.SetElemCount(count);
    uint8* byte = record.fElements.Pointer();
    selection_order::ForEachRecorded(level, [&byte](CommonBase* element) { *byte++ = RecordedBits(element); });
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
    selection_order::ForEachRecorded(level, [&byte, end](CommonBase* element) {
      // Elements past the end of a shorter record keep their live bits.
      if (byte == end) return;
      ApplyBits(element, *byte++);
    });
  }
  building->BuildExtendedSelection();
  building->GetData().fStatusValid = 0;
  fRecords.SwapWith(live);
}
