// The plan overlay of the modeler: points, wall and roof outlines, inserted objects with
// their handles, and the dimension labels.

#include <algorithm>
#include <cmath>

#include "building/elements/PRoof.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoofZone.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingCache.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/POutlinePoint.h"
#include "building/primitive/POverlayColors.h"
#include "building/primitive/POverlayMeshes.h"
#include "building/primitive/PPoint.h"

namespace {

TVector3 At(const TVector2& p, float z) { return TVector3(p.x, p.y, z); }

void AddHandle(TMCClassArray<PosAndObj>& handles, const TVector3& position, CommonBase* point) {
  PosAndObj handle;
  handle.fPosition = position;
  handle.fObject = point;
  handles.AddElem(handle);
}

}  // namespace

// Resets the four meshes and the two plan handle lists, then fills them level by level: plan
// points, walls with their objects, roofs, room objects. The room objects of the level below come
// last. The handle lists filled here are the ones Pick searches when called for the plan, so what
// can be grabbed is what this call last added.
void BuildingPrim::GetOther2DMeshes(TBBox3D& box, TSegmentMesh& segments, TPointMesh& points,
                                    TSegmentMesh& objectSegments, TPointMesh& objectPoints, int32 selector) {
  TMCClassArray<PosAndObj>& wallHandles = fHandles[k2DWallObjectHandles];
  TMCClassArray<PosAndObj>& roomHandles = fHandles[k2DRoomObjectHandles];
  int32 first = 0;
  int32 end = 0;
  // With no level in range the loops are skipped, but the meshes and handle lists are still reset
  // below, so an empty selection doesn't keep the previous overlay.
  const bool any = GetLevelRange(selector, first, end);
  uint32 pointCount = 0;
  uint32 wallCount = 0;
  for (int32 i = first; any && i < end; ++i) {
    pointCount += fLevels[i]->GetPlan().GetPoints().GetElemCount();
    wallCount += fLevels[i]->GetPlan().GetWalls().GetElemCount();
  }
  EmptyOverlay(segments);
  EmptyOverlay(points);
  EmptyOverlay(objectSegments);
  EmptyOverlay(objectPoints);
  // Sized for a straight wall: two positions on each side give 4 vertices, and two sides plus two
  // end caps give 4 segments. Curved walls and roofs go beyond this and let the arrays grow.
  segments.fVertices.Reserve(4 * wallCount);
  segments.fSegments.Reserve(4 * wallCount);
  segments.fColors.Reserve(4 * wallCount);
  // One point for each plan point and one for the middle of each wall; roof points are not
  // counted.
  points.fVertices.Reserve(pointCount + wallCount);
  wallHandles.ArrayFree();
  roomHandles.ArrayFree();
  objectPoints.fPointValues.AddElem(kObjectPointValue);

  const bool holeEdition = fData.fHoleEditionMode != 0;
  // In hole edition an object shows its outline points, each with its own handles. Objects of the
  // level below keep the plain box with a single handle even then, so their holes are not edited
  // from this level.
  const auto addObject = [&](SubObject* object, uint8 below, TMCClassArray<PosAndObj>& handles) {
    if (holeEdition && !below)
      AddEditableObjectToMesh(object, objectSegments, objectPoints, below, handles);
    else
      Add2DObjectToMesh(object, objectSegments, objectPoints, below, handles);
  };
  for (int32 i = first; any && i < end; ++i) {
    Level* level = fLevels[i];
    if (level->HasFlag(kHiddenFlag)) continue;
    Plan& plan = level->GetPlan();
    // The plan is drawn at the top of the level: with elevation 3 and effective height 2.5,
    // everything of this level but its inserted objects is placed from z = 5.5. The objects bring
    // their own 3D corners.
    const float z = level->GetEffectiveHeight() + level->GetElevation();
    for (VPoint* point : plan.GetPoints()) {
      if (point->HasFlag(kHiddenFlag)) continue;
      AddOverlayPoint(points, At(point->GetPosition(), z), fData.fColors[PlanPointOverlayColor(point->GetFlags())]);
    }
    for (Wall* wall : plan.GetWalls()) {
      if (wall->HasFlag(kHiddenFlag)) continue;
      AddWallTo2DMesh(wall, points, segments, z);
      for (WallSubObject* object : wall->GetObjects()) addObject(object, 0, wallHandles);
    }
    for (Roof* roof : plan.GetRoofs())
      if (!roof->HasFlag(kHiddenFlag)) AddRoofTo2DMesh(roof, points, segments, z);
    for (Room* room : plan.GetRooms()) {
      if (room->HasFlag(kHiddenFlag)) continue;
      for (RoomSubObject* object : room->GetObjects()) addObject(object, 0, roomHandles);
    }
  }
  // The openings of the level below show where the stairways arrive, hidden or not.
  if (selector > 0 && selector - 1 < static_cast<int32>(fLevels.GetElemCount())) {
    // With selector 2 this reads the rooms of level 1. The level's own hidden flag is left
    // untested on purpose, while a hidden room still hides its objects. The handles join the same
    // room list, so these openings can be picked too.
    for (Room* room : fLevels[selector - 1]->GetPlan().GetRooms()) {
      if (room->HasFlag(kHiddenFlag)) continue;
      for (RoomSubObject* object : room->GetObjects()) addObject(object, 1, roomHandles);
    }
  }
  GetBoundingBox(box);
}

// Adds the two sides of the wall, its open ends and its middle point. Left and right positions are
// stored in turn, so pair i has its left vertex at d + 2i and its right one at d + 2i + 1; the
// indices below rely on that order.
void BuildingPrim::AddWallTo2DMesh(Wall* wall, TPointMesh& points, TSegmentMesh& segments, float z) {
  const TMCColorRGBA8 c = fData.fColors[WallOverlayColor(wall->GetFlags())];
  const TMCClassArray<TVector2>& left = wall->GetLeftPositions();
  const TMCClassArray<TVector2>& right = wall->GetRightPositions();
  // Taking the shorter side keeps every vertex paired, should the two arrays differ in length.
  const uint32 n = std::min(left.GetElemCount(), right.GetElemCount());
  const uint32 d = segments.fVertices.GetElemCount();
  for (uint32 i = 0; i < n; ++i) {
    AddOverlayVertex(segments, At(left[i], z));
    AddOverlayVertex(segments, At(right[i], z));
  }
  // With d = 10 and n = 3 the left side is 10-12 and 12-14, the right side 11-13 and 13-15. The
  // test is written i + 1 < n because n - 1 would wrap around for an empty wall.
  for (uint32 i = 0; i + 1 < n; ++i) {
    AddOverlaySegment(segments, d + 2 * i, d + 2 * i + 2, c);
    AddOverlaySegment(segments, d + 2 * i + 1, d + 2 * i + 3, c);
  }
  VPoint* start = wall->GetStartPoint();
  VPoint* end = wall->GetEndPoint();
  // Two pairs already show a straight wall. With more pairs, or too few to draw a side, the line
  // between the end points is added as well, on vertices of its own after the pairs.
  if (n != 2 && start && end) {
    const uint32 a = AddOverlayVertex(segments, At(start->GetPosition(), z));
    const uint32 b = AddOverlayVertex(segments, At(end->GetPosition(), z));
    AddOverlaySegment(segments, a, b, c);
  }
  // An end is closed only where no other wall shares its point; joined walls stay open towards
  // each other. Without the guard, n = 0 would make the last pair's indices point before this
  // wall's vertices.
  if (n > 0) {
    if (start && start->GetWallCount() == 1) AddOverlaySegment(segments, d, d + 1, c);
    if (end && end->GetWallCount() == 1) AddOverlaySegment(segments, d + 2 * n - 2, d + 2 * n - 1, c);
  }
  AddOverlayPoint(points, At(wall->GetMidPointPos(), z), HalfColor(c));
}

// Draws two closed rings, the eave at the roof's lower height and the spine at its upper one, and
// joins them with a segment for each section. Vertices alternate eave, spine, as the sides do for
// a wall.
void BuildingPrim::AddRoofTo2DMesh(Roof* roof, TPointMesh& points, TSegmentMesh& segments, float z) {
  const TMCColorRGBA8 e = fData.fColors[kEavePointColor];
  const TMCColorRGBA8 s = fData.fColors[kSpinePointColor];
  const TMCColorRGBA8 m = MeanColor(e, s);
  const float zb = z + roof->GetEffectiveMin();
  const float zt = z + roof->GetEffectiveMax();
  const TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
  const uint32 n = sections.GetElemCount();
  const uint32 d = segments.fVertices.GetElemCount();
  for (uint32 t = 0; t < n; ++t) {
    const ZoneSection& section = sections[t];
    // Readers drop incomplete sections; one made otherwise still keeps the indices paired.
    const TVector2 eave = section.fBottom ? section.fBottom->GetPosition() : TVector2();
    // A section without a top point has its spine placed over its eave, so two vertices are added
    // in every case and the indices of later sections stay right.
    const TVector2 spine = section.fTop ? section.fTop->GetPosition() : eave;
    const uint32 eaveFlags = section.fBottom ? section.fBottom->GetFlags() : 0;
    const uint32 spineFlags = section.fTop ? section.fTop->GetFlags() : 0;
    AddOverlayPoint(points, At(eave, zb), fData.fColors[SelectionOverlayColor(eaveFlags, kEavePointColor)]);
    AddOverlayPoint(points, At(spine, zt), fData.fColors[SelectionOverlayColor(spineFlags, kSpinePointColor)]);
    AddOverlayVertex(segments, At(eave, zb));
    AddOverlayVertex(segments, At(spine, zt));
    AddOverlaySegment(segments, d + 2 * t, d + 2 * t + 1, m);
    // The modulo closes the rings. With n = 4 and t = 3, the eave goes from d + 6 back to d and
    // the spine from d + 7 back to d + 1.
    AddOverlaySegment(segments, d + 2 * t, d + (2 * t + 2) % (2 * n), e);
    AddOverlaySegment(segments, d + 2 * t + 1, d + (2 * t + 3) % (2 * n), s);
  }
}

// Draws the face made of box corners 4 to 7, crossed by its diagonals, with one handle at the
// centre of the box. GetBox must supply eight corners, since they are read without a check.
void BuildingPrim::Add2DObjectToMesh(SubObject* object, TSegmentMesh& segments, TPointMesh& points, uint8 belowLevel,
                                     TMCClassArray<PosAndObj>& handles) {
  TMCClassArray<TVector3> corners;
  object->GetBox(corners);
  const TMCColorRGBA8 c = fData.fColors[ObjectOverlayColor(object->GetFlags(), belowLevel)];
  const uint32 a = segments.fVertices.GetElemCount();
  for (uint32 i = 4; i < 8; ++i) AddOverlayVertex(segments, corners[i]);
  for (uint32 i = 0; i < 4; ++i) AddOverlaySegment(segments, a + i, a + (i + 1) % 4, c);
  AddOverlaySegment(segments, a, a + 2, c);
  AddOverlaySegment(segments, a + 1, a + 3, c);
  // Corners 0 and 6 are opposite ends of the box, so their mean is its centre.
  const TVector3 centre = (corners[0] + corners[6]) * 0.5f;
  AddOverlayPoint(points, centre, c);
  // The handle stores an outline point rather than the object; Pick goes back to the object
  // through the point's owner. An object with an empty outline is drawn but gets no handle.
  if (!object->GetOutline().IsEmpty()) AddHandle(handles, centre, object->GetOutline()[0]);
}

// Draws the outline on both faces of the hole and joins the faces at each point. Lines keep one
// fixed colour, while the points take theirs from their own flags.
void BuildingPrim::AddEditableObjectToMesh(SubObject* object, TSegmentMesh& segments, TPointMesh& points,
                                           uint8 belowLevel, TMCClassArray<PosAndObj>& handles) {
  TMCClassArray<TVector3> first;
  TMCClassArray<TVector3> second;
  TMCClassArray<TVector3> normals;
  object->Get3DOutlines(first, second, normals);
  const TMCCountedPtrArray<OutlinePoint>& outline = object->GetOutline();
  const uint32 n = std::min(outline.GetElemCount(), std::min(first.GetElemCount(), second.GetElemCount()));
  const TMCColorRGBA8 line = fData.fColors[kObjectColor];
  const uint32 d = segments.fVertices.GetElemCount();
  for (uint32 k = 0; k < n; ++k) {
    OutlinePoint* point = outline[k];
    AddOverlayVertex(segments, first[k]);
    AddOverlayVertex(segments, second[k]);
    // Both ends of an edge through the hole carry the same outline point, so either one grabs it.
    AddHandle(handles, first[k], point);
    AddHandle(handles, second[k], point);
    // The last point links back to the first: with d = 0 and n = 3, k = 2 gives next = 0, hence
    // segments 4-0 and 5-1.
    const uint32 next = k + 1 < n ? d + 2 * k + 2 : d;
    AddOverlaySegment(segments, d + 2 * k, d + 2 * k + 1, line);
    AddOverlaySegment(segments, d + 2 * k, next, line);
    AddOverlaySegment(segments, d + 2 * k + 1, next + 1, line);
    const TMCColorRGBA8 c = fData.fColors[ObjectOverlayColor(point->GetFlags(), belowLevel)];
    AddOverlayPoint(points, first[k], c);
    AddOverlayPoint(points, second[k], c);
  }
}

// Makes one label for each visible wall that has both end points, placed halfway between them. The
// list is emptied before the range test, so a selector without levels gives an empty list.
void BuildingPrim::GetQuotation(Quotation& list, int32 selector, int32 units) {
  list.SetElemCount(0);
  int32 first = 0;
  int32 end = 0;
  if (!GetLevelRange(selector, first, end)) return;
  const float factor = UnitFactor(units);
  for (int32 i = first; i < end; ++i) {
    Level* level = fLevels[i];
    if (level->HasFlag(kHiddenFlag)) continue;
    for (Wall* wall : level->GetPlan().GetWalls()) {
      if (wall->HasFlag(kHiddenFlag) || !wall->GetStartPoint() || !wall->GetEndPoint()) continue;
      const TVector2 p = wall->GetStartPoint()->GetPosition();
      const TVector2 q = wall->GetEndPoint()->GetPosition();
      Dimension label;
      label.fPosition = (p + q) * 0.5f;
      // For ends (0, 0) and (3, 4) the y extent is larger, so the flag is 0 and the value is 5
      // times the unit factor. A wall at exactly 45 degrees also gets 0.
      label.fHorizontal = std::fabs(p.x - q.x) > std::fabs(p.y - q.y) ? 1 : 0;
      // This is the straight distance between the end points, for a curved wall too.
      label.fValue = (p - q).GetLength() * factor;
      list.AddElem(label);
    }
  }
}
