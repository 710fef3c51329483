// What lies under a click in a modeler pane: the searches of one pick, sharing one score,
// and the plain ray and position searches of the object drags.

#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/elements/PRoofZone.h"
#include "building/elements/PRoom.h"
#include "building/elements/PSubObject.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/POutlinePoint.h"
#include "building/primitive/PPickTests.h"
#include "building/primitive/PPoint.h"

namespace {

// The nearest of the leading `count` triangles hit below `best`; true when any was hit.
bool PickTriangleRange(const TMCClassArray<Triangle>& triangles, uint32 count, const TMCClassArray<Vertex>& vertices,
                       float& best, const FatRay& ray, TVector3& position) {
  // The count is held as a signed 64-bit value so that it compares correctly with signed triangle
  // indices. A triangle with an index out of range is skipped, not treated as the end of the
  // search.
  const int64 vertexCount = vertices.GetElemCount();
  bool any = false;
  for (uint32 i = 0; i < count; ++i) {
    const Triangle& t = triangles[i];
    if (t.a < 0 || t.b < 0 || t.c < 0 || t.a >= vertexCount || t.b >= vertexCount || t.c >= vertexCount) continue;
    float along = 0;
    TVector3 hit;
    if (!TrianglePick(vertices[t.a].fPosition, vertices[t.b].fPosition, vertices[t.c].fPosition, along, ray, hit))
      continue;
    // A hit farther than best still makes the result true, though best and position stay as they
    // were. Callers that start best at kPickNoScore don't notice the difference.
    any = true;
    if (along < best) {
      best = along;
      position = hit;
    }
  }
  return any;
}

// A surface hit replaces the best one when nearer, or as near and the element selected.
bool SurfaceBeats(float best, float score, const CommonBase& element) {
  // An unselected element that is only as near never replaces the earlier one, so on a tie between
  // unselected elements the first found stays.
  return best < score || (best == score && element.HasFlag(kSelectedFlag));
}

// The surface, middle point and edge searches share this test, so they agree on which walls can be
// clicked.
bool IsPickableWall(const Wall& wall) { return !wall.HasFlag(kHiddenFlag | kWallBeingDrawnFlag); }

// The point searches' running best: along from 1e20, side from the pick's score.
struct PointBest {
  // The lengths of the ray are worked out once here and reused for every candidate. The ray is
  // kept by reference and must outlive this object.
  explicit PointBest(const FatRay& ray, float score)
      : fRay(ray), fSquaredLength(DotProduct(ray.fDirection, ray.fDirection)),
        fLength(ray.fDirection.GetLength()), fSide(score) {}

  // True means p became the best so far, so a caller simply overwrites its candidate on each true
  // result and ends with the winner.
  bool Test(const TVector3& p, bool selected) {
    return CheckPosHit(p, fAlong, fSide, fHit, fRay, fSquaredLength, fLength, selected ? 1 : 0);
  }
  // PickedOneEdge takes the side value before the along value, the reverse of CheckPosHit;
  // swapping them would compile without complaint.
  bool TestEdge(const TVector3& a, const TVector3& b, bool selected) {
    return PickedOneEdge(fRay, fLength, a, b, selected ? 1 : 0, fHit, fSide, fAlong);
  }

  const FatRay& fRay;
  float fSquaredLength;
  float fLength;
  float fAlong = kPickNoScore;
  // This is what the point searches hand back as the pick's score, whereas the surface searches
  // hand back a distance along the ray.
  float fSide;
  TVector3 fHit;
};

TVector3 At(const TVector2& p, float z) { return TVector3(p.x, p.y, z); }

}  // namespace

bool BuildingPrim::PickTriangles(const TMCClassArray<Triangle>& triangles, const TMCClassArray<Vertex>& vertices,
                                 float& best, const FatRay& ray, TVector3& position) {
  return PickTriangleRange(triangles, triangles.GetElemCount(), vertices, best, ray, position);
}

// Tests the whole surface of each wall and keeps the one that beats the score passed in. When
// nothing does, position, score and level are left as they were.
Wall* BuildingPrim::PickedBestWall(const FatRay& ray, TVector3& position, float& score, int32 sel, Level** level) {
  int32 first = 0;
  int32 end = 0;
  if (!GetLevelRange(sel, first, end)) return nullptr;
  Wall* found = nullptr;
  for (int32 i = first; i < end; ++i) {
    if (fLevels[i]->HasFlag(kHiddenFlag)) continue;
    for (Wall* wall : fLevels[i]->GetPlan().GetWalls()) {
      if (!IsPickableWall(*wall)) continue;
      // Brings the triangles up to date before they are read; an edited wall could otherwise be
      // picked at its old shape.
      wall->ValidateTessellation();
      // Each wall starts from its own fresh best rather than from score. Searching below score
      // directly would lose a selected wall that is exactly as near, which SurfaceBeats lets win.
      float best = kPickNoScore;
      TVector3 hit;
      if (!PickTriangles(wall->GetTriangles(), wall->GetVertices(), best, ray, hit)) continue;
      if (!SurfaceBeats(best, score, *wall)) continue;
      score = best;
      position = hit;
      found = wall;
      if (level) *level = fLevels[i];
    }
  }
  return found;
}

// Works as PickedBestWall does, but may test just the leading part of the triangles. Given the
// wall's score, a room is returned only if it beats that wall.
Room* BuildingPrim::PickedBestRoom(const FatRay& ray, TVector3& position, float& score, int32 sel, Level** level) {
  int32 first = 0;
  int32 end = 0;
  if (!GetLevelRange(sel, first, end)) return nullptr;
  Room* found = nullptr;
  for (int32 i = first; i < end; ++i) {
    if (fLevels[i]->HasFlag(kHiddenFlag)) continue;
    for (Room* room : fLevels[i]->GetPlan().GetRooms()) {
      if (room->HasFlag(kHiddenFlag)) continue;
      // Must come before the counts below, which describe the tessellation just as the triangles
      // do.
      room->ValidateTessellation();
      // A room seen from above in one level, or without its ceiling, is its floor.
      const bool whole = fShowAllLevels && !room->HasFlag(kRoomNoCeilingFlag);
      // This relies on the floor triangles coming first in the room's array, so that a count is
      // enough to leave out the rest.
      const uint32 count = whole ? room->GetTriangles().GetElemCount() : room->GetFloorTriangleCount();
      if (count == 0) continue;
      float best = kPickNoScore;
      TVector3 hit;
      if (!PickTriangleRange(room->GetTriangles(), count, room->GetVertices(), best, ray, hit)) continue;
      if (!SurfaceBeats(best, score, *room)) continue;
      score = best;
      position = hit;
      found = room;
      if (level) *level = fLevels[i];
    }
  }
  return found;
}

// Same search as for walls, over the full roof surface. Pick calls it only when all levels are
// shown.
Roof* BuildingPrim::PickedBestRoof(const FatRay& ray, TVector3& position, float& score, int32 sel, Level** level) {
  int32 first = 0;
  int32 end = 0;
  if (!GetLevelRange(sel, first, end)) return nullptr;
  Roof* found = nullptr;
  for (int32 i = first; i < end; ++i) {
    if (fLevels[i]->HasFlag(kHiddenFlag)) continue;
    for (Roof* roof : fLevels[i]->GetPlan().GetRoofs()) {
      if (roof->HasFlag(kHiddenFlag)) continue;
      roof->ValidateTessellation();
      float best = kPickNoScore;
      TVector3 hit;
      if (!PickTriangles(roof->GetTriangles(), roof->GetVertices(), best, ray, hit)) continue;
      if (!SurfaceBeats(best, score, *roof)) continue;
      score = best;
      position = hit;
      found = roof;
      if (level) *level = fLevels[i];
    }
  }
  return found;
}

// Searches a ready list of handles instead of walking the levels, which is why the selector goes
// unused: the list already holds just what the last overlay added.
CommonBase* BuildingPrim::PickedBestHandle(const FatRay& ray, TVector3& position, float& score, int32,
                                           TMCClassArray<PosAndObj>& list) {
  PointBest best(ray, score);
  CommonBase* found = nullptr;
  for (const PosAndObj& entry : list) {
    // A handle whose object has gone stands for nothing.
    const OutlinePoint* point = dynamic_cast<const OutlinePoint*>(entry.fObject.get());
    if (!point || !point->GetOwner()) continue;
    // The selection looked at is that of the owning object, not of the outline point, because the
    // handle stands for the object.
    if (best.Test(entry.fPosition, point->GetOwner()->HasFlag(kSelectedFlag))) found = entry.fObject.get();
  }
  // score and position change only on a hit, so a failed search leaves the following ones the
  // bound they had.
  if (found) {
    position = best.fHit;
    score = best.fSide;
  }
  return found;
}

// Runs plan points and roof points through one shared best, so the two kinds compete directly;
// type is set along with found and thus always describes the winner.
CommonPoint* BuildingPrim::PickedBestPoint(const FatRay& ray, TVector3& position, float& score, EPickedType& type,
                                           int32 sel) {
  int32 first = 0;
  int32 end = 0;
  if (!GetLevelRange(sel, first, end)) return nullptr;
  PointBest best(ray, score);
  CommonPoint* found = nullptr;
  for (int32 i = first; i < end; ++i) {
    Level* level = fLevels[i];
    if (level->HasFlag(kHiddenFlag)) continue;
    const float z0 = level->GetElevation();
    for (VPoint* point : level->GetPlan().GetPoints()) {
      // The point being placed by the wall tool is left out along with hidden ones.
      if (point->HasFlag(kHiddenFlag | kDrawHelperFlag)) continue;
      if (best.Test(At(point->GetPosition(), z0), point->HasFlag(kSelectedFlag))) {
        found = point;
        type = kPickedPlanPoint;
      }
    }
    for (Roof* roof : level->GetPlan().GetRoofs()) {
      if (roof->HasFlag(kHiddenFlag)) continue;
      // Lower section points are tested at the level's elevation, upper ones at the elevation plus
      // the roof's upper height: with elevation 3 and a maximum of 2, at z = 3 and z = 5.
      const float zTop = z0 + roof->GetEffectiveMax();
      for (const ZoneSection& section : roof->GetZone().GetSections()) {
        const struct {
          RoofPoint* point;
          float z;
        } candidates[2] = {{section.fBottom, z0}, {section.fTop, zTop}};
        for (const auto& candidate : candidates) {
          // A section may lack either point; the other one is still tested.
          if (!candidate.point) continue;
          if (best.Test(At(candidate.point->GetPosition(), candidate.z), candidate.point->HasFlag(kSelectedFlag))) {
            found = candidate.point;
            type = kPickedRoofPoint;
          }
        }
      }
    }
  }
  if (found) {
    position = best.fHit;
    score = best.fSide;
  }
  return found;
}

ProfilePoint* BuildingPrim::PickedBestProfilePoint(const FatRay& ray, TVector3& position, float& score,
                                                   EPickedType& type, int32 sel) {
  // With one level shown the roofs are neither drawn nor picked, and the 3D overlay draws
  // no profile points: a click must not find what the pane does not show.
  if (!fShowAllLevels) return nullptr;
  int32 first = 0;
  int32 end = 0;
  if (!GetLevelRange(sel, first, end)) return nullptr;
  PointBest best(ray, score);
  ProfilePoint* found = nullptr;
  TMCClassArray<PlacedProfilePoint> placed;
  for (int32 i = first; i < end; ++i) {
    if (fLevels[i]->HasFlag(kHiddenFlag)) continue;
    for (Roof* roof : fLevels[i]->GetPlan().GetRoofs()) {
      if (roof->HasFlag(kHiddenFlag) || roof->GetZone().GetSectionCount() == 0) continue;
      placed.SetElemCount(0);
      // The 3D overlay places its profile points with the same call, so the positions tested are
      // the positions drawn.
      PlaceProfilePoints(*roof, placed);
      for (const PlacedProfilePoint& p : placed)
        if (best.Test(p.fPosition, false)) found = p.fPoint;
    }
  }
  if (found) {
    position = best.fHit;
    score = best.fSide;
    type = kPickedProfilePoint;
  }
  return found;
}

// Tests the middle point of each wall at the level's elevation. Selected walls get no preference
// here, unlike in the edge search.
Wall* BuildingPrim::PickedBestWallHandle(const FatRay& ray, TVector3& position, float& score, int32 sel) {
  int32 first = 0;
  int32 end = 0;
  if (!GetLevelRange(sel, first, end)) return nullptr;
  PointBest best(ray, score);
  Wall* found = nullptr;
  for (int32 i = first; i < end; ++i) {
    if (fLevels[i]->HasFlag(kHiddenFlag)) continue;
    const float z0 = fLevels[i]->GetElevation();
    for (Wall* wall : fLevels[i]->GetPlan().GetWalls())
      if (IsPickableWall(*wall) && best.Test(At(wall->GetMidPointPos(), z0), false)) found = wall;
  }
  if (found) {
    position = best.fHit;
    score = best.fSide;
  }
  return found;
}

// Tests the line between the wall's end points and, for a curved wall, also the pieces of its arc.
// Any of these hits returns the wall itself.
Wall* BuildingPrim::PickedBestEdge(const FatRay& ray, TVector3& position, float& score, int32 sel) {
  int32 first = 0;
  int32 end = 0;
  if (!GetLevelRange(sel, first, end)) return nullptr;
  PointBest best(ray, score);
  Wall* found = nullptr;
  for (int32 i = first; i < end; ++i) {
    if (fLevels[i]->HasFlag(kHiddenFlag)) continue;
    const float z0 = fLevels[i]->GetElevation();
    for (Wall* wall : fLevels[i]->GetPlan().GetWalls()) {
      if (!IsPickableWall(*wall) || !wall->GetStartPoint() || !wall->GetEndPoint()) continue;
      const bool selected = wall->HasFlag(kSelectedFlag);
      if (best.TestEdge(At(wall->GetStartPoint()->GetPosition(), z0), At(wall->GetEndPoint()->GetPosition(), z0),
                        selected))
        found = wall;
      // Without an offset, or with fewer than three points, the arc adds nothing to the straight
      // line already tested.
      if (wall->GetArcOffset() == 0 || wall->GetArcPointCount() < 3) continue;
      // The wall's arc is brought up to date first, then the arc's own points; reading fPoints
      // earlier could give an old curve.
      wall->ValidateArc();
      wall->GetArc().Validate();
      const TMCClassArray<TVector2>& arc = wall->GetArc().fPoints;
      // Each pass tests one piece between neighbouring points, so 5 points give 4 pieces. Starting
      // at 1 also copes with an empty array.
      for (uint32 k = 1; k < arc.GetElemCount(); ++k)
        if (best.TestEdge(At(arc[k - 1], z0), At(arc[k], z0), selected)) found = wall;
    }
  }
  if (found) {
    position = best.fHit;
    score = best.fSide;
  }
  return found;
}

// Runs the searches that mask asks for, each bounded by the score the earlier ones left, then
// chooses one result by a fixed order of kinds. Returns the picked type and puts the element, with
// a reference the caller must release, in *element. On entry *element must be null or hold a
// reference, because the old one is released.
int32 BuildingPrim::Pick(CommonBase** element, int32 mask, FatRay& ray, TVector3& position, int32 sel, uint8 plan) {
  // With one level shown, a request for another level finds nothing, and a request for all levels
  // is narrowed to the active one.
  if (!fShowAllLevels) {
    if (sel != kAllLevels && sel != fActiveLevel) return kPickedNothing;
    sel = fActiveLevel;
  }
  // A level has no surface of its own; it is found through the walls and rooms that lie in it.
  if (mask & kPickLevels) mask |= kPickWallSurfaces | kPickRoomSurfaces;
  // Shared by all searches below, so their order matters. After a point or edge hit it holds a
  // side value, and later surfaces must beat that with their distance along the ray.
  float score = kPickNoScore;
  Level* pickedLevel = nullptr;
  // Each found element keeps the type its own search gave it, so that an element is
  // never reported with the type or the position of another search of the same pick.
  Wall* wall = nullptr;
  CommonBase* handleObject = nullptr;
  EPickedType handleType = kPickedNothing;
  CommonBase* point = nullptr;
  EPickedType pointType = kPickedNothing;
  Wall* wallHandle = nullptr;
  Wall* edge = nullptr;
  Room* room = nullptr;
  Roof* roof = nullptr;
  const bool holeEdition = fData.fHoleEditionMode != 0;
  // Plan and 3D panes keep separate handle lists, since their overlays place the handles
  // differently.
  TMCClassArray<PosAndObj>& wallHandles = fHandles[plan ? k2DWallObjectHandles : k3DWallObjectHandles];
  TMCClassArray<PosAndObj>& roomHandles = fHandles[plan ? k2DRoomObjectHandles : k3DRoomObjectHandles];
  const auto ownerOf = [](CommonBase* handlePoint) -> CommonBase* {
    const OutlinePoint* outlinePoint = dynamic_cast<const OutlinePoint*>(handlePoint);
    return outlinePoint ? outlinePoint->GetOwner() : nullptr;
  };

  // Each search's own hit, so that the position reported is that of the element reported.
  TVector3 wallHit;
  TVector3 handleHit;
  TVector3 pointHit;
  TVector3 wallHandleHit;
  TVector3 edgeHit;
  TVector3 roomHit;
  TVector3 roofHit;
  // Keeps position at the latest hit while the searches run. The level pick reads it at the end;
  // the other kinds set it again through take.
  const auto track = [&position](bool found, const TVector3& hit) {
    if (found) position = hit;
  };

  if (mask & kPickWallSurfaces) {
    wall = PickedBestWall(ray, wallHit, score, sel, &pickedLevel);
    track(wall, wallHit);
  }
  // Outside hole edition a handle stands for the whole object, so the outline point found is
  // turned into its owner. The room list is tried only when no wall handle was hit.
  if ((mask & kPickHandlesAndPoints) && !holeEdition) {
    if (CommonBase* hit = PickedBestHandle(ray, handleHit, score, sel, wallHandles)) {
      handleObject = ownerOf(hit);
      handleType = kPickedWallObject;
    } else if (CommonBase* roomHandle = PickedBestHandle(ray, handleHit, score, sel, roomHandles)) {
      handleObject = ownerOf(roomHandle);
      handleType = kPickedRoomObject;
    }
    track(handleObject, handleHit);
  }
  if (mask & kPickProfilePoints) {
    EPickedType type = kPickedNothing;
    if (ProfilePoint* profilePoint = PickedBestProfilePoint(ray, pointHit, score, type, sel)) {
      point = profilePoint;
      pointType = type;
    }
    track(point, pointHit);
  }
  // Profile points come first: once one is found, hole points, plan points and wall middles are
  // not searched at all.
  if ((mask & kPickHandlesAndPoints) && !point) {
    // In hole edition the outline point itself is the result, not its owner, so that a single
    // corner of the hole can be moved.
    if (holeEdition) {
      if (CommonBase* hit = PickedBestHandle(ray, pointHit, score, sel, wallHandles)) {
        point = hit;
        pointType = kPickedWallHolePoint;
      } else if (CommonBase* roomHolePoint = PickedBestHandle(ray, pointHit, score, sel, roomHandles)) {
        point = roomHolePoint;
        pointType = kPickedRoomHolePoint;
      }
    }
    if (!point) {
      EPickedType type = kPickedNothing;
      if (CommonPoint* planPoint = PickedBestPoint(ray, pointHit, score, type, sel)) {
        point = planPoint;
        pointType = type;
      }
    }
    track(point, pointHit);
    // Wall middles are a last resort of the point searches and exist only for the plan.
    if (plan && !point) {
      wallHandle = PickedBestWallHandle(ray, wallHandleHit, score, sel);
      track(wallHandle, wallHandleHit);
    }
  }
  if (mask & kPickWallEdges) {
    edge = PickedBestEdge(ray, edgeHit, score, sel);
    track(edge, edgeHit);
  }
  if (mask & kPickRoomSurfaces) {
    Level* level = nullptr;
    room = PickedBestRoom(ray, roomHit, score, sel, &level);
    // The room had to beat the score that the wall left, so the wall is dropped. Handles, points
    // and edges found before are kept and still come first below.
    if (room) {
      position = roomHit;
      pickedLevel = level;
      wall = nullptr;
    }
  }
  // A roof that beats the score drops both wall and room, and its level replaces theirs.
  if ((mask & kPickRoofs) && fShowAllLevels) {
    Level* level = nullptr;
    roof = PickedBestRoof(ray, roofHit, score, sel, &level);
    if (roof) {
      position = roofHit;
      pickedLevel = level;
      wall = nullptr;
      room = nullptr;
    }
  }

  CommonBase* found = nullptr;
  int32 type = kPickedNothing;
  // Sets position again because a later search of lower rank may have moved it. If a handle and
  // then an edge were hit, position holds the edge's hit until this restores the handle's.
  const auto take = [&](CommonBase* element, int32 elementType, const TVector3& hit) {
    found = element;
    type = elementType;
    position = hit;
  };
  // A level pick ignores the elements found and reports only the level. The order of the other
  // branches is the priority of kinds: a handle wins over a surface whatever their distances.
  if (mask & kPickLevels) {
    if (pickedLevel) {
      found = pickedLevel;
      // With elevation 3 and effective height 2.5 the middle is 4.25, so a hit at z = 4 is the
      // lower half. A hit exactly at the middle also counts as lower.
      const float middle = pickedLevel->GetElevation() + 0.5f * pickedLevel->GetEffectiveHeight();
      type = position.z > middle ? kPickedLevelUpperHalf : kPickedLevelLowerHalf;
    }
  } else if (handleObject) {
    take(handleObject, handleType, handleHit);
  } else if (point) {
    take(point, pointType, pointHit);
  } else if (wallHandle) {
    take(wallHandle, kPickedWallHandle, wallHandleHit);
  } else if (edge) {
    take(edge, kPickedWall, edgeHit);
  } else if (roof) {
    take(roof, kPickedRoof, roofHit);
  } else if (room) {
    take(room, kPickedRoom, roomHit);
  } else if (wall) {
    take(wall, kPickedWall, wallHit);
  }
  if (type == kPickedNothing) return kPickedNothing;
  // The new reference is taken before the old one is released: if both are the same element,
  // releasing first could destroy it.
  found->AddRef();
  if (*element) (*element)->Release();
  *element = found;
  return type;
}

// Finds the room under a ray by its flat 2D mesh, as if each room were a plate halfway up its
// clear height. Unlike Pick it uses no shared score, takes no reference on the result and leaves
// hit untouched when it finds nothing.
Room* BuildingPrim::BasicPickBestRoom(const TVector3& origin, const TVector3& direction, TVector3& hit, int32 sel) {
  int32 first = 0;
  int32 end = 0;
  if (!GetLevelRange(sel, first, end)) return nullptr;
  double best = 1e20;
  Room* found = nullptr;
  for (int32 i = first; i < end; ++i) {
    Level* level = fLevels[i];
    if (level->HasFlag(kHiddenFlag)) continue;
    const float z0 = level->GetElevation();
    for (Room* room : level->GetPlan().GetRooms()) {
      if (room->HasFlag(kHiddenFlag)) continue;
      room->ValidateTessellation();
      const float floor = room->GetEffectiveFloorThickness();
      // With room height 3, floor 0.3 and ceiling 0.2, the clear height is 2.5 and middle is 0.3 +
      // 1.25 = 1.55.
      const float middle = floor + (room->GetRoomHeight() - floor - room->GetEffectiveCeilingThickness()) * 0.5f;
      // Lowering the ray by middle gives the same result as raising the flat mesh by it, without
      // building a raised copy of the points.
      const TVector3 lowered(origin.x, origin.y, origin.z - middle);
      const FlatMesh& flat = room->GetFlatMesh();
      const int64 count = flat.points.GetElemCount();
      for (const Triangle& t : flat.triangles) {
        if (t.a < 0 || t.b < 0 || t.c < 0 || t.a >= count || t.b >= count || t.c >= count) continue;
        double along = 0;
        TVector3 at;
        if (!BasicTrianglePick(At(flat.points[t.a], z0), At(flat.points[t.b], z0), At(flat.points[t.c], z0), along,
                               lowered, direction, at))
          continue;
        if (along < best || (along == best && room->HasFlag(kSelectedFlag))) {
          best = along;
          // The hit is reported at the level's elevation, not at the middle height used for the
          // test.
          hit = TVector3(at.x, at.y, z0);
          found = room;
        }
      }
    }
  }
  return found;
}

// Chooses a level by height first, then asks its plan for the nearest room in x and y. A position
// outside every level falls back to the first one.
Room* BuildingPrim::GetNearestRoom(const TVector3& position) {
  if (fLevels.IsEmpty()) return nullptr;
  Level* chosen = fLevels[0];
  for (Level* level : fLevels) {
    const float bottom = level->GetElevation();
    // The range leaves out its upper end: with levels from 0 to 2.5 and from 2.5 to 5, z = 2.5
    // belongs to the second. If levels overlap, the first match wins.
    if (position.z >= bottom && position.z < bottom + level->GetEffectiveHeight()) {
      chosen = level;
      break;
    }
  }
  // A hidden level gives no room at all; no neighbouring level is tried in its place.
  if (chosen->HasFlag(kHiddenFlag)) return nullptr;
  return chosen->GetPlan().GetNearestRoom(TVector2(position.x, position.y));
}
