/*
 * Finds the lines a plan point can snap to and moves the point onto them. PreparePointConstraints
 * collects candidate lines from the neighbouring points, and SnapCommonPoint gathers those near
 * the point in a Constraint, which then gives the new position. Neighbour lines are offered before
 * grid lines, and no line is offered once the constraint holds two. PosIsValid is a separate
 * distance test that SnapPointPos uses as well.
 */
#include "building/modeler/PointSnapping.h"

#include <algorithm>
#include <cmath>

#include "building/elements/PLevel.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PCommonPoint.h"
#include "building/primitive/PPoint.h"

namespace {

// Coordinates nearer than this to each other are not worth a guide line through a point.
constexpr float kGuideMinimumOffset = 0.1f;

// Offers a line to the direction search; answers true when the search is over.
bool Offer(Constraint& constraint, const TVector2& point, const TVector2& direction) {
  // Two lines already settle a position, so a third is not added. A first line never ends the
  // search; with one line present, AddLine's answer decides.
  if (constraint.GetLineCount() >= 2) return true;
  if (constraint.GetLineCount() == 0) {
    constraint.AddLine(point, direction);
    return false;
  }
  return constraint.AddLine(point, direction);
}

// The grid line of one coordinate within `distance` of `value`, if any.
bool NearestGridLine(float value, float spacing, float distance, float& line) {
  // floor rounds towards minus infinity, so g lies at or below negative values too. With spacing 1
  // and distance 0.25, 2.9 gives g = 2; 0.9 is too far, but 1 - 0.9 = 0.1 is near enough, so the
  // line is 3.
  const float g = std::floor(value / spacing) * spacing;
  if (value - g < distance) {
    line = g;
    return true;
  }
  if (spacing - (value - g) < distance) {
    line = g + spacing;
    return true;
  }
  return false;
}

}  // namespace

SnapSettings::SnapSettings(const BuildingPrimData& data)
    : fGridSpacing(data.fGridSpacing), fSnapDistance(data.fSnapDistance), fGridSnapping(data.fSnapping) {}

bool PosIsValid(const TVector2& position, const TMCArray<TVector2>& ends, const TMCArray<float>& radii) {
  // The lists are paired by index, and entries beyond the shorter one are ignored.
  const uint32 count = std::min(ends.GetElemCount(), radii.GetElemCount());
  // Squares are compared, which saves a root: radius 0.2 rejects a position 0.1 away, since 0.04 >
  // 0.01.
  for (uint32 i = 0; i < count; ++i)
    if (radii[i] * radii[i] > (position - ends[i]).GetSquaredLength()) return false;
  return true;
}

void GetGridConstraint(Constraint& constraint, const TVector2& position, const SnapSettings& settings) {
  if (!settings.fGridSnapping) return;
  const float s = settings.fGridSpacing;
  // NearestGridLine divides by the spacing, so zero, negative, tiny, infinite and NaN values must
  // stop here.
  if (!std::isfinite(s) || !(s > kRealEpsilon)) return;
  const float d = settings.fSnapDistance;
  float line = 0;
  if (constraint.GetLineCount() <= 1 && NearestGridLine(position.x, s, d, line))
    constraint.AddLine(TVector2(line, position.y), TVector2(0, 1));
  // The count is tested again because the x line may just have taken the last free place.
  if (constraint.GetLineCount() <= 1 && NearestGridLine(position.y, s, d, line))
    constraint.AddLine(TVector2(position.x, line), TVector2(1, 0));
}

void GetDirConstraint(Constraint& constraint, const TMCClassArray<Line2D>& lines, const TVector2& position,
                      float snapDistance) {
  const float d = snapDistance;
  for (const Line2D& line : lines) {
    const TVector2& p = line.fPoint;
    const TVector2& dir = line.fDirection;
    // A line without a direction arises when a neighbour lies exactly on the moving point; it
    // cannot guide anything.
    if (!(dir.GetSquaredLength() > kRealEpsilon)) continue;
    // For a unit direction the cross product is the distance from the line: through (0, 0) along
    // (1, 0), the position (5, 0.1) gives 0.1.
    if (std::fabs((p.y - position.y) * dir.x - (p.x - position.x) * dir.y) < d && Offer(constraint, p, dir)) break;
  }
  // This loop also runs after the break above, but with two lines present Offer answers true
  // without adding more.
  for (const Line2D& line : lines) {
    const TVector2& p = line.fPoint;
    const float dx = std::fabs(p.x - position.x);
    const float dy = std::fabs(p.y - position.y);
    // With d = 0.25, a point at (2, 5) and the position (2.1, 1) give dx = 0.1 and dy = 4, so the
    // vertical line x = 2 is offered.
    if (dx < d && dy > kGuideMinimumOffset && Offer(constraint, p, TVector2(0, 1))) return;
    if (dx > kGuideMinimumOffset && dy < d && Offer(constraint, p, TVector2(1, 0))) return;
  }
}

void SnapCommonPoint(CommonPoint* point, const TMCClassArray<Line2D>& lines, uint8 directionSnap, uint8 freeMove,
                     const SnapSettings& settings) {
  if (!point || (!directionSnap && freeMove)) return;
  const TVector2 position = point->GetPosition();
  Constraint constraint;
  // Direction lines go first, so the grid gets only the places they leave free.
  if (directionSnap) GetDirConstraint(constraint, lines, position, settings.fSnapDistance);
  if (!freeMove) GetGridConstraint(constraint, position, settings);
  if (constraint.GetLineCount() == 0) return;
  // The flag is only ever set here; a point that finds no line keeps whatever flag it had.
  point->SetFlag(kPointSnappedFlag);
  point->SetPosition(constraint.Apply(position));
}

// Lines are appended and the list is not cleared, so the caller must start with an empty one for
// each new drag.
void PreparePointConstraints(CommonPoint* point, TMCClassArray<Line2D>& lines) {
  if (!point) return;
  const TVector2 at = point->GetPosition();
  TMCCountedPtrArray<CommonPoint> neighbours;
  point->GetSurroundingPoints(neighbours);
  for (CommonPoint* n : neighbours) {
    const TVector2 from = n->GetPosition();
    lines.AddElem(Line2D(at, at - from));
    TMCCountedPtrArray<CommonPoint> farther;
    n->GetSurroundingPoints(farther);
    for (CommonPoint* m : farther) {
      // Skips the way back to the moving point, whose wall has its line already, and coincident
      // points, which would give a zero direction.
      if (m == point || m->GetPosition() == from) continue;
      TVector2 g = from - m->GetPosition();
      g.Normalize();
      lines.AddElem(Line2D(from, g));
      // The quarter turn of g, (1, 0) to (0, 1), lets the moved wall meet the neighbour's other
      // wall at a right angle.
      lines.AddElem(Line2D(from, TVector2(-g.y, g.x)));
    }
  }
}
