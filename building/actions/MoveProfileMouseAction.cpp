/*
 * Drags roof profile points within a vertical plane that the press fixes. PressPhase takes the
 * press point and the plane's axes from the picked point; each MovePhase turns the mouse into a 2D
 * offset in that plane and applies it to the selection. The offset runs from the press, not from
 * the last move, so the record is put back before it is applied.
 */
#include "building/actions/MoveProfileMouseAction.h"

#include <cmath>

#include "building/actions/DragPlane.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

MoveProfileMouseAction::MoveProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                               const Picking& picking)
    : TransformDragAction(modeler, pane, picking) {}

void MoveProfileMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                    const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new MoveProfileMouseAction(modeler, pane, picking);
}

MCResult MoveProfileMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, 3);
  return MC_S_OK;
}

void MoveProfileMouseAction::PressPhase() {
  fPress = fPicking.GetPosition();
  GetOIJ(dynamic_cast<ProfilePoint*>(fPicking.GetElement()), fPress, fO, fI, fJ);
  BeginUpdate();
}

void MoveProfileMouseAction::MovePhase(const TMCPoint& current) {
  const uint8 free = gActionManager ? gActionManager->FreeMoveModifier() : 0;
  TVector3 at;
  if (!PaneDragPoint(fPane.get(), current, fI, fPress, at)) return;
  const TVector3 d = at - fPress;
  // x runs along the edge, y is height. With d = (3, 4, 2) and fJ = (0.6, 0.8, 0) delta is (5, 2),
  // which becomes (5, 0) without the free modifier.
  TVector2 delta(d.x * fJ.x + d.y * fJ.y, d.z);
  if (!free) {
    if (std::fabs(delta.x) <= std::fabs(delta.y))
      delta.x = 0;
    else
      delta.y = 0;
  }
  // Room objects carried by an extended selection move with it: their centres must start
  // again from the record too, or every move would add to the last.
  fRecorder.BackToStart(fBuilding.get());
  fBuilding->OffsetSelection(delta, kAllLevels);
  fBuilding->CheckExtendedSelection(kAllLevels);
  fBuilding->InvalidateExtendedSelection(kAllLevels);
  PostDragUpdate();
}
