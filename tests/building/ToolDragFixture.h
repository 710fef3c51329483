#pragma once
// A modeling room opened in the test process with one drag tool at a time: the tool is
// made for the picking under a press in a pane, handed to the host's action manager,
// moved through plan points of that pane and released, with the host's modifiers set.

#include <functional>
#include <vector>

#include "building/ModelerPaneFixture.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/MPicking.h"
#include "host/interfaces/IShAction.h"

class ToolDragFixture : public ModelerPaneFixture {
 protected:
  using MakeTool = std::function<void(IShMouseAction**, BuildingModeler*, BuildingPanePart*, const Picking&,
                                      const TMCPoint&)>;

  // The pixel of pane `pane` over its view-plane point p (20 pixels a unit, the origin
  // at its middle).
  static TMCPoint PanePixel(const TVector2& p) { return TopPixel(p); }
  // Presses in `pane` at `from`, makes the tool for what is picked there, drags it through
  // `to` with `modifiers` held and releases it; answers the picked kind.
  int32 Drag(const MakeTool& make, EPane pane, const TVector2& from, const std::vector<TVector2>& to,
             const TMCModifiers& modifiers = TMCModifiers()) {
    fEnvironment->Actions().SetModifiers(modifiers);
    const TMCPoint press = PanePixel(from);
    const Picking picking(fModeler.get(), fPanes[pane], press, fPanes[pane]->GetPickingFilter());
    TMCCountedPtr<IShMouseAction> tool;
    make(&tool, fModeler.get(), fPanes[pane], picking, press);
    MouseDown::HandOver(fModeler.get(), fPanes[pane], nullptr, 1007, tool, press);
    for (const TVector2& p : to) fEnvironment->Actions().MoveTo(PanePixel(p));
    fEnvironment->Actions().ReleaseAt(to.empty() ? press : PanePixel(to.back()));
    fEnvironment->Actions().SetModifiers(TMCModifiers());
    return picking.GetType();
  }
  std::size_t Kept() const { return fEnvironment->Actions().GetUndoList().size(); }
  static TMCModifiers Free() {
    TMCModifiers modifiers;
    modifiers.fFreeMove = 1;
    return modifiers;
  }
  static TMCModifiers Direction() {
    TMCModifiers modifiers;
    modifiers.fDirectionSnap = 1;
    return modifiers;
  }
};
