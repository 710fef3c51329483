/*
 * Answers how a plan's walls, points and rooms connect. BuildPath walks one face of the wall graph
 * from neighbour to neighbour, while GetPerimeter follows the walls that part a room, or a
 * selected room, from the rest; both hand back an ordered list of points in the caller's array.
 * The lookups find a wall, point or room by position, and two of them take candidate indices from
 * a grid under ESearch::kGrids instead of scanning the arrays.
 */
#include <cmath>

#include "building/elements/PPlan.h"
#include "building/elements/PWall.h"
#include "building/primitive/PPoint.h"

namespace {

// atan2 gives -180 to 180 degrees; negatives go up by a full turn so that turns can be summed.
// Sine -1 with cosine 0 gives -90, hence 270.
float TurnDegrees(float sine, float cosine) {
  float turn = std::atan2(sine, cosine) * 57.29578f;
  if (turn < 0) turn += 360;
  return turn;
}

bool IsRoomsBoundary(Wall* wall) { return (wall->GetRoom(0) != nullptr) != (wall->GetRoom(1) != nullptr); }

bool IsSelectedRoomsBoundary(Wall* wall) { return wall->GetSelectedRoomCount() == 1; }

}  // namespace

// Collects the corners of the face on one side of the wall, the start point first and not repeated
// at the end. That side must have no room yet: slot 0 is checked for side 1, slot 1 otherwise.
bool Plan::BuildPath(Wall* wall, TMCCountedPtrArray<VPoint>& path, uint8 side) {
  path.ArrayFree();
  if (!wall || !wall->HasTwoEnds()) return false;
  if (wall->GetRoom(side == 1 ? 0 : 1)) return false;
  VPoint* start = wall->GetStartPoint();
  if (start->GetWallCount() == 1) return false;

  path.AddElem(start);
  VPoint* cur = wall->GetEndPoint();
  Wall* current = wall;
  TVector2 back = wall->GetStraightDirection(cur);
  VPoint* last = nullptr;
  VPoint* beforeLast = nullptr;
  float sum = 0;
  bool turned = false;
  // A face walk passes each side of each wall at most once; a plan that breaks that
  // (inconsistent wall order) must not keep the walk going.
  const uint32 bound = 2 * fWalls.GetElemCount() + 1;
  for (uint32 steps = 0;; ++steps) {
    if (steps > bound) {
      path.ArrayFree();
      return false;
    }
    Wall* next = side == 1 ? cur->GetRightWall(current) : cur->GetLeftWall(current);
    if (!next || !next->HasTwoEnds()) {
      path.ArrayFree();
      return false;
    }
    // At a dead end the wall is its own neighbour. The walk returns along it without adding the
    // end point; two such turns in a row mean a wall loose at both ends.
    if (next == current) {
      if (turned) {
        path.ArrayFree();
        return false;
      }
      turned = true;
      back = -back;
    } else {
      const TVector2 c = next->GetStraightDirection(cur);
      const float cross = back.x * c.y - back.y * c.x;
      // Negating the cross product for side 1 mirrors the angle, so it is measured on the walked
      // side for either hand.
      const float turn = TurnDegrees(side == 0 ? cross : -cross, DotProduct(back, c));
      // Back from a single dangling wall: the angles before and after it make up the corner, say
      // 30 + 60 = 90.
      if (cur == last) {
        sum += turn;
      } else if (cur == beforeLast) {
        // Backing out of a dangling chain: its last point leaves the path again.
        const uint32 count = path.GetElemCount();
        VPoint* third = count >= 3 ? path[count - 3] : nullptr;
        path.RemoveElem(count - 1);
        beforeLast = third;
        last = cur;
        // The removed point has contributed both its angles, which together are the 360 taken off
        // here.
        sum = (sum - 360) + turn;
      } else {
        path.AddElem(cur);
        beforeLast = last;
        last = cur;
        sum += turn;
      }
      back = -c;
      turned = false;
    }
    VPoint* other = next->GetOtherPoint(cur);
    if (other == start) break;
    current = next;
    cur = other;
  }
  // The sum leaves out the start point's angle. A square walked inside gives 3 * 90 = 270, and 4 >
  // 1.5 passes; walked outside it gives 3 * 270 = 810, and 4 > 4.5 fails. A failure here leaves
  // the points in path.
  return path.GetElemCount() >= 3 && static_cast<float>(path.GetElemCount()) > sum / 180;
}

bool Plan::GetSelectedRoomsPerimeter(TMCCountedPtrArray<VPoint>& path) {
  return GetPerimeter(path, EBoundary::kSelectedRooms);
}

bool Plan::GetRoomsPerimeter(TMCCountedPtrArray<VPoint>& path) { return GetPerimeter(path, EBoundary::kAllRooms); }

// Follows the loop through the first boundary wall in fWalls; other loops are not visited. Where
// several boundary walls leave a point, the first in the point's own order is taken.
bool Plan::GetPerimeter(TMCCountedPtrArray<VPoint>& path, EBoundary boundary) {
  path.ArrayFree();
  auto isBoundary = [boundary](Wall* wall) {
    if (!wall->HasTwoEnds()) return false;
    return boundary == EBoundary::kAllRooms ? IsRoomsBoundary(wall) : IsSelectedRoomsBoundary(wall);
  };
  Wall* walked = nullptr;
  for (Wall* wall : fWalls) {
    if (isBoundary(wall)) {
      walked = wall;
      break;
    }
  }
  if (!walked) return false;
  VPoint* start = walked->GetStartPoint();
  path.AddElem(start);
  VPoint* cur = walked->GetEndPoint();
  // Each boundary wall is walked once; a boundary that touches itself or stops at a
  // point without a further boundary wall would otherwise never come back.
  const uint32 bound = fWalls.GetElemCount() + 1;
  for (uint32 steps = 0; cur != start; ++steps) {
    if (steps >= bound) {
      path.ArrayFree();
      return false;
    }
    path.AddElem(cur);
    Wall* next = nullptr;
    for (uint32 i = 0; i < cur->GetWallCount() && !next; ++i) {
      Wall* candidate = cur->GetWallAt(i);
      if (candidate != walked && isBoundary(candidate)) next = candidate;
    }
    if (!next) {
      path.ArrayFree();
      return false;
    }
    walked = next;
    cur = next->GetOtherPoint(cur);
  }
  return true;
}

Wall* Plan::PosOnWall(const TVector2& position) const {
  const auto passesThrough = [&position](const Wall* wall) {
    if (!wall->HasTwoEnds()) return false;
    const TVector2 s = wall->GetStartPoint()->GetPosition();
    const TVector2 e = wall->GetEndPoint()->GetPosition();
    const TVector2 chord = e - s;
    // The cross product is the distance times the chord length, so the tolerance narrows on long
    // walls: at length 10 the position must lie within a tenth of kRealEpsilon. The strict dot
    // products exclude both end points.
    return std::fabs(CrossProduct(chord, position - s)) < kRealEpsilon && DotProduct(position - s, chord) > 0 &&
           DotProduct(e - position, chord) > 0;
  };
  if (fSearch == ESearch::kGrids) {
    TMCArray<uint32> candidates;
    fWallGrid.Query({position, position}, candidates);
    for (const uint32 i : candidates)
      if (passesThrough(fWalls[i])) return fWalls[i];
    return nullptr;
  }
  for (Wall* wall : fWalls)
    if (passesThrough(wall)) return wall;
  return nullptr;
}

VPoint* Plan::PointOnPoint(VPoint* point) const {
  const TVector2 q = point->GetPosition();
  const auto atQ = [point, &q](const VPoint* other) {
    if (other == point || other->HasFlag(kDrawHelperFlag)) return false;
    const TVector2 p = other->GetPosition();
    return std::fabs(p.x - q.x) <= kRealEpsilon && std::fabs(p.y - q.y) <= kRealEpsilon;
  };
  if (fSearch == ESearch::kGrids) {
    // A float difference is within half an ulp of the exact one, so a point farther than
    // twice the tolerance is never found.
    const TVector2 reach(2 * kRealEpsilon, 2 * kRealEpsilon);
    TMCArray<uint32> candidates;
    fPointGrid.Query({q - reach, q + reach}, candidates);
    for (const uint32 i : candidates)
      if (atQ(fPoints[i])) return fPoints[i];
    return nullptr;
  }
  for (VPoint* other : fPoints)
    if (atQ(other)) return other;
  return nullptr;
}

Room* Plan::GetNearestRoom(const TVector2& position) const {
  Room* nearest = nullptr;
  float best = 1e20f;
  for (Wall* wall : fWalls) {
    if (wall->HasFlag(kHiddenFlag) || !IsRoomsBoundary(wall) || !wall->HasTwoEnds()) continue;
    const TVector2 s = wall->GetStartPoint()->GetPosition();
    const TVector2 e = wall->GetEndPoint()->GetPosition();
    const TVector2 chord = e - s;
    const float along = DotProduct(position - s, chord);
    const float squaredChord = chord.GetSquaredLength();
    float distance = 0;
    // Beyond either end the distance is taken to that end point. A wall of zero length has along
    // == 0 and lands here too, which keeps the division below from dividing by zero.
    if (along <= 0) {
      distance = (position - s).GetSquaredLength();
    } else if (along >= squaredChord) {
      distance = (position - e).GetSquaredLength();
    } else {
      const float cross = CrossProduct(chord, position - s);
      // Squared distances are enough for comparing. From (0, 0) to (4, 0) with position (1, 3),
      // cross is 12 and 144 / 16 = 9.
      distance = cross * cross / squaredChord;
    }
    if (distance < best) {
      best = distance;
      nearest = wall->GetRoom(1) ? wall->GetRoom(1) : wall->GetRoom(0);
    }
  }
  return nearest;
}

VPoint* Plan::GetPointHelper() const {
  for (VPoint* point : fPoints)
    if (point->HasFlag(kDrawHelperFlag)) return point;
  return nullptr;
}
