/*
 * Gives the factor by which a length in inches is multiplied for display: 120 inches times 0.0254
 * gives 3.048 metres.
 */
#include "building/primitive/PDimension.h"

float UnitFactor(int32 units) {
  switch (units) {
    case kUnitsPicas:
      return 6.0f;
    case kUnitsFeet:
      return 0.083333336f;
    case kUnitsMiles:
      return 1.5782829e-5f;
    case kUnitsMillimetres:
      return 25.4f;
    case kUnitsCentimetres:
      return 2.54f;
    case kUnitsMetres:
      return 0.0254f;
    case kUnitsLinks:
      return 0.12626262f;
    case kUnitsFathoms:
      return 0.013888889f;
    default:
      return 1.0f;
  }
}
