#pragma once
// What lies under a point of a modeler pane: the kind of element, the element and the
// position hit. Every press handler, the hover highlight and the wall tool's point
// placement make one; a command keeps a copy of the one that started it.

#include "building/primitive/PCommonBase.h"
#include "building/primitive/PPickedType.h"
#include "host/TMCCountedPtr.h"
#include "host/TMCRect.h"
#include "host/TVector.h"

class BuildingModeler;
class BuildingPanePart;
class BuildingPrim;
struct I3DEditorHostPanePart;

// Half the sides of the two pixel boxes around the point whose frustums bound a pick:
// outside the outer one nothing is picked, inside the inner one a point lies on the ray.
inline constexpr int32 kPickingOuterHalf = 4;
inline constexpr int32 kPickingInnerHalf = 2;

class Picking {
 public:
  // Picks at `point` of the pane with the element-kind mask `filter` (EPickMask), on the
  // pane's level and in its plan or 3D form.
  Picking(BuildingModeler* modeler, BuildingPanePart* pane, const TMCPoint& point, int32 filter);
  // What a command hands on: `element` found as `type` at `position`.
  Picking(int32 type, CommonBase* element, const TVector3& position);
  // The element is shared; the position only comes along with something picked.
  Picking(const Picking& other);
  Picking& operator=(const Picking&) = delete;

  int32 GetType() const { return fType; }
  CommonBase* GetElement() const { return fElement.get(); }
  const TVector3& GetPosition() const { return fPosition; }

 private:
  int32 fType = kPickedNothing;
  TMCCountedPtr<CommonBase> fElement;
  TVector3 fPosition;
};

// The pick behind Picking, for a building and a host pane: the ray through `point` with
// the frustums of the two pixel boxes, searched on `level` (a level selector) in plan
// form when `plan` is set. Answers the EPickedType; `element` and `position` change only
// when something is found. Nothing is found without a building or a ray.
int32 PickAtPanePoint(BuildingPrim* building, I3DEditorHostPanePart* pane, const TMCPoint& point, int32 filter,
                      int32 level, bool plan, TMCCountedPtr<CommonBase>& element, TVector3& position);
