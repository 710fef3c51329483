// The plain wall searches that dragging inserted objects uses: a wall under a ray and the
// wall nearest to a position.

#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

// Each wall counts as a flat upright rectangle over the straight line between its end points, so
// an arc is not followed. `hit` is written only when a wall is taken.
Wall* BuildingPrim::BasicPickBestWall(const TVector3& origin, const TVector3& direction, TVector3& hit,
                                      int32 selector) {
  Wall* best = nullptr;
  double bestT = 1e20;
  ForEachLevel(selector, true, [&](Level* level) {
    const float z0 = level->GetElevation();
    for (Wall* wall : level->GetPlan().GetWalls()) {
      if (wall->HasFlag(kHiddenFlag) || !wall->HasTwoEnds()) continue;
      const TVector2 a = wall->GetStartPoint()->GetPosition();
      const TVector2 b = wall->GetEndPoint()->GetPosition();
      const float top = z0 + wall->GetWallHeight();
      double t = 0;
      TVector3 at;
      const bool found =
          BasicTrianglePick(TVector3(a.x, a.y, z0), TVector3(b.x, b.y, z0), TVector3(b.x, b.y, top), t, origin,
                            direction, at) ||
          BasicTrianglePick(TVector3(a.x, a.y, z0), TVector3(b.x, b.y, top), TVector3(a.x, a.y, top), t, origin,
                            direction, at);
      if (!found) continue;
      // At equal t a selected wall replaces the one found before it, so of coinciding walls a
      // selected one wins wherever it stands in the list.
      if (t < bestT || (t == bestT && wall->HasFlag(kSelectedFlag))) {
        bestT = t;
        best = wall;
        hit = at;
      }
    }
  });
  return best;
}

Wall* BuildingPrim::ProjectOnNearestWall(TVector3& position) {
  if (fLevels.IsEmpty()) return nullptr;
  int32 index = 0;
  // The last listed level strictly below the position is taken, else the first: with elevations 0,
  // 100 and 200, z = 100 gives index 0 and z = 101 gives index 1.
  for (int32 i = static_cast<int32>(fLevels.GetElemCount()) - 1; i > 0; --i) {
    if (fLevels[i]->GetElevation() < position.z) {
      index = i;
      break;
    }
  }
  Level* level = fLevels[index];
  if (level->HasFlag(kHiddenFlag)) return nullptr;
  const TVector2 p(position.x, position.y);
  Wall* best = nullptr;
  float bestDistance = 1e20f;
  TVector2 bestProjection;
  for (Wall* wall : level->GetPlan().GetWalls()) {
    if (wall->HasFlag(kHiddenFlag) || !wall->HasTwoEnds()) continue;
    const TVector2 a = wall->GetStartPoint()->GetPosition();
    const TVector2 e = wall->GetEndPoint()->GetPosition() - a;
    const float squared = e.GetSquaredLength();
    if (squared == 0) continue;
    // For a = (0, 0), e = (10, 0) and p = (4, 3), t is 40 / 100 = 0.4, the projection (4, 0) and
    // the squared distance 9. A wall whose ends the position lies beyond is passed over, not
    // clamped.
    const float t = DotProduct(p - a, e) / squared;
    if (t < 0 || t > 1) continue;
    const TVector2 projection = a + e * t;
    const float distance = (projection - p).GetSquaredLength();
    if (distance < bestDistance) {
      bestDistance = distance;
      best = wall;
      bestProjection = projection;
    }
  }
  if (best) {
    position.x = bestProjection.x;
    position.y = bestProjection.y;
  }
  return best;
}
