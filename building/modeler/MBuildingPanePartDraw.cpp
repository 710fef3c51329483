// What a building pane draws: the renderables by view and display mode, the level grid
// of a hovered level, and the dimension labels of plan views.

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MDimensionLabels.h"
#include "building/modeler/MPaneDrawPrefs.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShUtilities.h"
#include "host/interfaces/IMFPart.h"
#include "host/sdk/HostServices.h"

namespace {

// The view index: 0 to 2 in 3D views, 3 to 5 in plan views; within each, display modes 1
// to 3 first, 11 to 13 last and every other mode between.
int32 ViewIndex(int32 mode, bool plan) {
  const int32 base = mode >= 1 && mode <= 3 ? 0 : mode >= 11 && mode <= 13 ? 2 : 1;
  return base + (plan ? 3 : 0);
}

}  // namespace

MCResult BuildingPanePart::SelfRenderDraw(TRenderable2DArray& out) {
  if (!fHostPane || !fModeler) return MC_S_OK;
  TMCCountedPtr<I3DShDisplayObject> display;
  fHostPane->GetDisplayObject(&display);
  if (!display) return MC_S_OK;
  const int32 view = ViewIndex(display->GetDisplayMode(), UsePlanMesh());
  TRenderableArray list;
  fModeler->SaveViewSettings();
  TRenderableAndTfm entry;
  const auto add = [&](bool made) {
    if (made) list.AddElem(entry);
  };
  switch (view) {
    case 0:
    case 2:
      add(fModeler->Get3DFacetRenderable(entry));
      break;
    case 1:
      add(fModeler->Get3DFlatFacetRenderable(entry));
      break;
    case 4:
      add(fModeler->Get2DFlatFacetRenderable(entry));
      break;
    case 5:
      add(fModeler->Get2DFacetRenderable(entry));
      break;
    default:
      break;
  }
  const bool plan = view >= 3;
  add(plan ? fModeler->Get2DSegmentRenderable(entry) : fModeler->Get3DSegmentRenderable(entry));
  if (fHovered && (fHoveredKind == kPickedLevelUpperHalf || fHoveredKind == kPickedLevelLowerHalf)) {
    const auto* level = static_cast<const Level*>(fHovered.get());
    float height = level->GetElevation();
    if (fHoveredKind == kPickedLevelUpperHalf) height += level->GetData()->GetLevelHeight(level->GetHeight());
    add(fModeler->MakeGridLevelRenderable(entry, height));
  }
  add(plan ? fModeler->Get2DPointRenderable(entry) : fModeler->Get3DPointRenderable(entry));
  // The display object adds the working box's grid and reference images itself.
  if (list.GetElemCount() > 0) return display->MakeRenderables(list, out);
  return MC_S_OK;
}

MCResult BuildingPanePart::SelfDraw(IMCGraphicContext* context, const TMCRect& rect) {
  // Between the begin and the end of an immediate update the panes are drawn by its
  // updates only.
  if (fModeler && fModeler->IsInUpdate()) return MC_S_OK;
  try {
    InternalSelfDraw(context, &rect);
  } catch (...) {
    HandleCurrentException("BuildingPanePart::SelfDraw");
  }
  return MC_S_OK;
}

void BuildingPanePart::InternalSelfDraw(IMCGraphicContext* context, const TMCRect* rect) {
  if (!fHostPane) return;
  TMCCountedPtr<I3DShSceneDocument> document;
  if (gShell3DUtilities) gShell3DUtilities->GetSceneDocument(&document);
  fHostPane->Draw(context, rect, document);
  if (ReadPaneDrawPrefs(fModeler).fDrawLabels && UsePlanMesh()) DrawQuotation(context, rect);
}

void BuildingPanePart::DrawQuotation(IMCGraphicContext* context, const TMCRect* rect) {
  if (!context || !fModeler || !fHostPane) return;
  TMCRect bounds;
  if (rect)
    bounds = *rect;
  else if (!fHostPart || fHostPart->GetBounds(bounds) != MC_S_OK)
    return;
  DrawDimensionLabels(*context, fModeler->GetQuotation(), *fHostPane, bounds, ReadPaneDrawPrefs(fModeler));
}
