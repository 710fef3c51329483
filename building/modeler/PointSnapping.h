#pragma once
// Snapping a plan point while it is drawn or dragged: to the building's grid, to the lines
// through its neighbours, and the test that keeps a new wall off an existing wall end.
// Free functions over the building's settings, so that the modeler and the drag tools
// share them.

#include "building/modeler/Constraint.h"
#include "building/modeler/Line2D.h"
#include "host/TMCArray.h"

class BuildingPrimData;
class CommonPoint;

// The building's snapping settings.
struct SnapSettings {
  SnapSettings() = default;
  explicit SnapSettings(const BuildingPrimData& data);

  float fGridSpacing = 1.0f;
  float fSnapDistance = 0.5f;
  uint8 fGridSnapping = 1;
};

// False when `position` lies strictly inside one of the circles (ends[i], radii[i]); true
// otherwise, and for empty lists.
bool PosIsValid(const TVector2& position, const TMCArray<TVector2>& ends, const TMCArray<float>& radii);

// Adds the grid lines within the snap distance of `position` (nothing with grid snapping
// off, or a spacing that is not a finite length above 2^-14).
void GetGridConstraint(Constraint& constraint, const TVector2& position, const SnapSettings& settings);
// Adds the lines of `lines` that pass within the snap distance of `position`, then the
// vertical and horizontal lines through their points that do.
void GetDirConstraint(Constraint& constraint, const TMCClassArray<Line2D>& lines, const TVector2& position,
                      float snapDistance);

// Moves `point` onto the constraint its position gets (direction lines with
// `directionSnap`, grid lines unless `freeMove`) and marks it snapped; without a line the
// point is left alone.
void SnapCommonPoint(CommonPoint* point, const TMCClassArray<Line2D>& lines, uint8 directionSnap, uint8 freeMove,
                     const SnapSettings& settings);

// Appends the lines a moving `point` snaps to: through it from each neighbour, and through
// each neighbour along and across that neighbour's other walls.
void PreparePointConstraints(CommonPoint* point, TMCClassArray<Line2D>& lines);
