/*
 * Renames the selection and finds out what changed by comparing each element's name object before
 * and after. Only the differences are kept, sorted by level and place because they are collected
 * in walking order. Restoring can therefore go through building and record side by side in one
 * pass.
 */
#include "building/actions/SelectionNameRecorder.h"

#include "building/actions/MSelectionTraversal.h"
#include "building/primitive/PBuildingPrim.h"

void SelectionNameRecorder::Rename(BuildingPrim* building, const TMCString& name) {
  fRenamed.SetElemCount(0);
  // The names before, in the recorder's order over all levels; the chain keeps every name
  // alive, so the pointers still hold their texts after the renaming.
  TMCArray<Name*> before;
  for (uint32 i = 0; i < building->GetLevelCount(); ++i)
    selection_order::ForEachRecorded(building->GetLevel(i), [&before](CommonBase* element) {
      // A null element still adds an entry, which keeps this list in step with the second walk.
      before.AddElem(element ? element->GetNameObject() : nullptr);
    });
  TMCClassArray<TMCDynamicString> old;
  building->SetSelectionName(name, old, kAllLevels);
  const Name* const* previous = before.begin();
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) {
    uint32 place = 0;
    selection_order::ForEachRecorded(building->GetLevel(i), [&](CommonBase* element) {
      const Name* had = *previous++;
      // Compares name objects, not texts. If only places 2 and 5 of level 1 differ, the record
      // holds (1, 2) and (1, 5).
      if (element && element->GetNameObject() != had) {
        Renamed renamed;
        renamed.fLevel = i;
        renamed.fPlace = place;
        renamed.fHadName = had ? 1 : 0;
        if (had) renamed.fName = had->GetText();
        fRenamed.AddElem(renamed);
      }
      // Counts null and unchanged elements too, since Restore counts places the same way.
      ++place;
    });
  }
  building->GetData().fStatusValid = 0;
}

void SelectionNameRecorder::Restore(BuildingPrim* building) const {
  const Renamed* next = fRenamed.begin();
  const Renamed* end = fRenamed.end();
  NameChainedList& names = building->GetData().GetNames();
  for (uint32 i = 0; i < building->GetLevelCount() && next != end; ++i) {
    uint32 place = 0;
    selection_order::ForEachRecorded(building->GetLevel(i), [&](CommonBase* element) {
      if (next != end && next->fLevel == i && next->fPlace == place) {
        // The recorded text is turned back into a name object through the building's own list; an
        // element that had no name gets null.
        if (element) element->SetNameObject(next->fHadName ? names.GetOrAdd(next->fName) : nullptr);
        ++next;
      }
      ++place;
    });
  }
  building->GetData().fStatusValid = 0;
}
