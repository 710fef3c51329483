/*
 * Carries out the dimension changes for the selection on all levels. SetSelectionDimension sends
 * each kind either to a setter of the building or to a visitor that walks the selection; both get
 * the caller's array for the previous values.
 */
#include "building/actions/BuildingDimensions.h"

#include <algorithm>
#include <iterator>

#include "building/elements/PCircleArc.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PWallValueVisitors.h"


// The table is indexed by kind, so its order must follow EDimensionType: kind 4 gives 55 and kind
// 12 gives 53, while -1 or 13 falls back to 34.
int32 DimensionNameEntry(int32 kind) {
  static constexpr int32 kEntries[] = {49, 50, 34, 51, 55, 56, 58, 59, 60, 61, 62, 52, 53};
  return kind >= 0 && kind < static_cast<int32>(std::size(kEntries)) ? kEntries[kind] : 34;
}

int32 ArcSegmentsOf(float value) {
  // An arc has one segment fewer than points, hence the minus ones. Clamping comes before the cast
  // because converting a float beyond the int32 range is undefined.
  const float clamped = std::clamp(value, static_cast<float>(kMinArcPointCount - 1),
                                   static_cast<float>(kMaxArcPointCount - 1));
  return static_cast<int32>(clamped);
}

void SetSelectionDimension(BuildingPrim* building, int32 kind, float value, TMCArray<float>& old) {
  const auto visit = [building](BuildingVisitor&& visitor) { visitor.TraverseSelection(building, kAllLevels); };
  switch (kind) {
    case kFloorThicknessDimension:
      building->SetFloorThickness(value, old, kAllLevels);
      break;
    case kCeilingThicknessDimension:
      building->SetCeilingThickness(value, old, kAllLevels);
      break;
    case kWallThicknessDimension:
      building->SetWallThickness(value, old, kAllLevels);
      break;
    case kWallHeightDimension:
      building->SetWallHeight(value, old, kAllLevels);
      break;
    case kWallArcOffsetDimension:
      visit(SetWallArcOffsetVisitor(value, &old));
      break;
    case kWallArcSegmentCountDimension:
      visit(SetWallArcSegmentCountVisitor(ArcSegmentsOf(value), &old));
      break;
    case kCrenelHeightDimension:
      visit(SetWallCrenelHeightVisitor(value, &old));
      break;
    case kCrenelWidthDimension:
      visit(SetWallCrenelWidthVisitor(value, &old));
      break;
    case kCrenelSpacingDimension:
      visit(SetWallCrenelSpacingVisitor(value, &old));
      break;
    case kCrenelOffsetDimension:
      visit(SetWallCrenelOffsetVisitor(value, &old));
      break;
    case kRoofMaxDimension:
      building->SetRoofMax(value, old, kAllLevels);
      break;
    case kRoofMinDimension:
      building->SetRoofMin(value, old, kAllLevels);
      break;
    default:
      break;
  }
}

// The range test needs the five codes to be consecutive numbers, with the last character in the
// lowest byte.
bool IsCrenelShape(uint32 shape) { return shape >= MakeFourCC("Opt0") && shape <= MakeFourCC("Opt4"); }
