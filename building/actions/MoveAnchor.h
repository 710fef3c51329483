#pragma once
// The point that a move drag snaps for the whole selection, and the plane it drags on.

#include "host/MCTypes.h"
#include "host/TVector.h"

class CommonBase;
class CommonPoint;

// The anchor for a drag that started on `element`, picked as `pickedType` (EPickedType;
// 8 a wall edge, 5 a room seen from below) at `press`: a wall's end point nearer to the
// press in plan (the end on a tie), the first point of a room's path nearest to it, a
// picked plan or roof point itself; null for any other kind.
CommonPoint* FindMoveAnchor(int32 pickedType, CommonBase* element, const TVector3& press);

// The normal of the plane through the press point that the selection tools drag on, for
// a pane of `cameraType`: vertical planes in the front and side views, so that a drag
// there moves only the plan axis the view shows.
TVector3 SelectionDragPlaneNormal(int32 cameraType);
