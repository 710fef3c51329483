/*
 * Folds one selected object after another into the summary's object fields. Box and centre are
 * validated before they are read, then every value goes through the merge helpers, which store the
 * first object's value and replace it by a marker once a later one differs.
 */
#include "building/primitive/PPrimitiveStatus.h"

#include "building/elements/PSubObject.h"
#include "building/primitive/BuildingConstants.h"
#include "building/primitive/PStatusMerge.h"
#include "host/interfaces/I3DShInstance.h"
#include "host/interfaces/I3DShObject.h"

void PrimitiveStatus::AddObj(SubObject* object, BuildingPrim* building) {
  object->ValidateBBox();
  const TBBox2D& box = object->GetOutlineBox();
  const float width = box.IsEmpty() ? 0 : box.fMax.x - box.fMin.x;
  const float height = box.IsEmpty() ? 0 : box.fMax.y - box.fMin.y;
  object->ValidateCenter();
  const TVector2 centre = object->GetCenter2D();
  TMCDynamicString linked;
  if (I3DShInstance* instance = object->GetChildNoAddRef(building)) {
    TMCCountedPtr<I3DShObject> shown;
    if (instance->GetObject(&shown) == MC_S_OK && shown) {
      TMCString255 name;
      shown->GetName(name);
      linked = name;
    }
  }
  // Set by a single flipping object and not reset here, unlike the merged fields.
  if (object->HasFlag(kObjectAutoFlipFlag)) fAnyObjectFlips = 1;
  // Wall and room objects share these fields, so both counts must still be zero for the first
  // object; a caller that raised its count too early would merge into the unset defaults.
  const bool first = fSelectedWallObjects == 0 && fSelectedRoomObjects == 0;
  // Widths 2, 2 and 3 store 2, keep it, then turn the field into -1.
  MergeValue(first, fObjectWidth, width, -1.0f);
  MergeValue(first, fObjectHeight, height, -1.0f);
  MergeComponents(first, fObjectCenter, centre);
  MergeValue(first, fObjectPlacementType, object->GetPlacementType(), kMixedPlacementType);
  MergeComponents(first, fObjectOffset, object->GetOffset());
  MergeComponents(first, fObjectScale, object->GetScale());
  MergeComponents(first, fObjectRotation, object->GetRotation());
  MergeName(first, fLinkedObjectName, linked);
  MergeName(first, fObjectName, object->GetName());
}
