/*
 * Removes the saved-selection flag from each level and from the elements the recorder's traversal
 * visits, skipping the nulls that stand for absent section points.
 */
#include "building/actions/MSelectionTraversal.h"

#include "building/primitive/PBuildingPrim.h"

void ClearSavedSelectionMarks(BuildingPrim* building) {
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) {
    Level* level = building->GetLevel(i);
    level->ClearFlag(kSavedSelectionFlag);
    selection_order::ForEachRecorded(level, [](CommonBase* element) {
      if (element) element->ClearFlag(kSavedSelectionFlag);
    });
  }
}
