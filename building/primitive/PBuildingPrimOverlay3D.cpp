// The 3D overlay of the modeler: inserted-object boxes (or hole outlines) with their
// handles, roof profile points and the point the wall tool is placing.

#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofProfileFrames.h"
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

// Works in two passes over the same levels: first the inserted objects with their handles, then
// the roof profile points and the point being placed. The handle lists filled here are the ones
// Pick searches when it is not called for the plan.
void BuildingPrim::GetOther3DMeshes(TBBox3D& box, TSegmentMesh& segments, TPointMesh& points, int32 selector) {
  // Asked for a level that is not the one shown, it returns before touching the meshes, the box or
  // the handles, so the handles of the active level survive.
  if (selector != kAllLevels && !fShowAllLevels && selector != fActiveLevel) return;
  if (!fShowAllLevels) selector = fActiveLevel;
  TMCClassArray<PosAndObj>& wallHandles = fHandles[k3DWallObjectHandles];
  TMCClassArray<PosAndObj>& roomHandles = fHandles[k3DRoomObjectHandles];
  int32 first = 0;
  int32 end = 0;
  const bool any = GetLevelRange(selector, first, end);
  EmptyOverlay(segments);
  EmptyOverlay(points);
  wallHandles.ArrayFree();
  roomHandles.ArrayFree();
  points.fPointValues.AddElem(kObjectPointValue);

  const bool holeEdition = fData.fHoleEditionMode != 0;
  for (int32 i = first; any && i < end; ++i) {
    Level* level = fLevels[i];
    if (level->HasFlag(kHiddenFlag)) continue;
    Plan& plan = level->GetPlan();
    for (Wall* wall : plan.GetWalls()) {
      if (wall->HasFlag(kHiddenFlag)) continue;
      for (WallSubObject* object : wall->GetObjects()) {
        // The last argument of AddObjectToMesh tells a wall object (0) from a room object (1); it
        // decides how the box is crossed and where its handles go.
        if (holeEdition)
          AddEditableObjectToMesh(object, segments, points, 0, wallHandles);
        else
          AddObjectToMesh(object, segments, points, 0, wallHandles, 0);
      }
    }
    for (Room* room : plan.GetRooms()) {
      if (room->HasFlag(kHiddenFlag)) continue;
      for (RoomSubObject* object : room->GetObjects()) {
        if (holeEdition)
          AddEditableObjectToMesh(object, segments, points, 0, roomHandles);
        else
          AddObjectToMesh(object, segments, points, 0, roomHandles, 1);
      }
    }
  }
  for (int32 i = first; any && i < end; ++i) {
    Level* level = fLevels[i];
    if (level->HasFlag(kHiddenFlag)) continue;
    Plan& plan = level->GetPlan();
    // PickedBestProfilePoint refuses to search under the same condition, so the points drawn and
    // the points that can be clicked must change together.
    if (fShowAllLevels) {
      TMCClassArray<PlacedProfilePoint> placed;
      for (Roof* roof : plan.GetRoofs()) {
        if (roof->HasFlag(kHiddenFlag)) continue;
        // The array is shared by the roofs of a level, so it is emptied before each one.
        placed.SetElemCount(0);
        PlaceProfilePoints(*roof, placed);
        for (const PlacedProfilePoint& p : placed)
          AddOverlayPoint(points, p.fPosition, fData.fColors[SelectionOverlayColor(p.fPoint->GetFlags(), kNormalColor)]);
      }
    }
    for (VPoint* point : plan.GetPoints()) {
      // Only the first flagged point of a level is drawn. PickedBestPoint skips points with this
      // flag, so the point being placed does not catch the click.
      if (!point->HasFlag(kDrawHelperFlag)) continue;
      AddOverlayPoint(points, point->Get3DPos(), fData.fColors[kBeingDrawnColor]);
      break;
    }
  }
  GetBoundingBox(box);
}

// Adds the eight box corners as vertices, then draws two opposite faces. A wall object gets a
// cross and a handle on each face; a room object gets the diagonals through the box and one handle
// at its centre.
void BuildingPrim::AddObjectToMesh(SubObject* object, TSegmentMesh& segments, TPointMesh& points, uint8 belowLevel,
                                   TMCClassArray<PosAndObj>& handles, uint8 roomObject) {
  TMCClassArray<TVector3> corners;
  object->GetBox(corners);
  const TMCColorRGBA8 c = fData.fColors[ObjectOverlayColor(object->GetFlags(), belowLevel)];
  OutlinePoint* handlePoint = object->GetOutline().IsEmpty() ? nullptr : object->GetOutline()[0];
  // The point is drawn even when the object has no outline point to act as its handle.
  const auto handle = [&](const TVector3& at) {
    AddOverlayPoint(points, at, c);
    if (!handlePoint) return;
    PosAndObj entry;
    entry.fPosition = at;
    entry.fObject = handlePoint;
    handles.AddElem(entry);
  };
  const uint32 a = segments.fVertices.GetElemCount();
  for (const TVector3& corner : corners) AddOverlayVertex(segments, corner);
  // The arguments are corner numbers in order around the face; a turns them into vertex indices of
  // the mesh.
  const auto face = [&](uint32 p, uint32 q, uint32 r, uint32 s) {
    AddOverlaySegment(segments, a + p, a + q, c);
    AddOverlaySegment(segments, a + q, a + r, c);
    AddOverlaySegment(segments, a + r, a + s, c);
    AddOverlaySegment(segments, a + s, a + p, c);
  };
  face(0, 1, 5, 4);
  if (!roomObject) {
    // Corners 0 and 5 are opposite on this face, as are 1 and 4, so the handle lands where the
    // diagonals cross.
    AddOverlaySegment(segments, a, a + 5, c);
    AddOverlaySegment(segments, a + 1, a + 4, c);
    handle((corners[0] + corners[5]) * 0.5f);
  }
  face(2, 3, 7, 6);
  if (!roomObject) {
    AddOverlaySegment(segments, a + 2, a + 7, c);
    AddOverlaySegment(segments, a + 3, a + 6, c);
    handle((corners[2] + corners[7]) * 0.5f);
  } else {
    // These four segments join opposite corners of the box and meet at its centre, which is also
    // the mean of corners 0 and 6.
    AddOverlaySegment(segments, a, a + 6, c);
    AddOverlaySegment(segments, a + 1, a + 7, c);
    AddOverlaySegment(segments, a + 2, a + 4, c);
    AddOverlaySegment(segments, a + 3, a + 5, c);
    handle((corners[0] + corners[6]) * 0.5f);
  }
}
