// The hover highlight and the cursor of a building pane, chosen by the current tool.

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MPicking.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

// What a tool does under the cursor: how it picks, what it highlights, its cursor.
enum class EHoverRule { kNone, kWall, kWallObject, kRoomObject, kLevel, kAny };

// The defaults describe a tool that HoverOfTool does not list: no highlight and kNoCursor.
struct ToolHover {
  EHoverRule fRule = EHoverRule::kNone;
  uint32 fCursor = kNoCursor;
};

// The ranges include both ends. Tool 3052 falls in 3051 to 3055 and gets the wall rule, while 3015
// lies between the two wall object ranges and gets the defaults.
ToolHover HoverOfTool(int32 tool) {
  if (tool == 3001 || (tool >= 3051 && tool <= 3055)) return {EHoverRule::kWall, kWallCursor};
  if ((tool >= 3007 && tool <= 3014) || (tool >= 3017 && tool <= 3022)) return {EHoverRule::kWallObject, kInsertCursor};
  if (tool >= 3027 && tool <= 3030) return {EHoverRule::kRoomObject, kInsertCursor};
  if (tool >= 3037 && tool <= 3039) return {EHoverRule::kLevel, kLevelCursor};
  if (tool == 3047) return {EHoverRule::kAny, kDeleteCursor};
  if (tool == 18004) return {EHoverRule::kAny, kHostEditCursor};
  if (tool == 18003 || tool == 18005) return {EHoverRule::kAny, kHostArrowCursor};
  if (tool == 8040) return {EHoverRule::kNone, kCameraMoveCursor};
  if (tool == 8041) return {EHoverRule::kNone, kCameraRotateCursor};
  return {};
}

// The wall tools pick walls, rooms, edges and points; the level tools levels.
constexpr int32 kWallToolFilter = 15;
// The filters are bit masks: 15 sets the low four bits and 16 the next one, so the wall and level
// tools pick nothing in common.
constexpr int32 kLevelToolFilter = 16;

// The level and any rules accept whatever type was picked; GetCursorID still requires that the
// pick holds an element.
bool Qualifies(EHoverRule rule, int32 type) {
  switch (rule) {
    case EHoverRule::kWall:
      return type == kPickedPlanPoint || type == kPickedWall;
    case EHoverRule::kWallObject:
      return type == kPickedWall;
    case EHoverRule::kRoomObject:
      return type == kPickedRoom || type == 5;
    case EHoverRule::kLevel:
    case EHoverRule::kAny:
      return true;
    case EHoverRule::kNone:
      break;
  }
  return false;
}

}  // namespace

// Asking for the cursor also moves the highlight, because both come from the same pick. Tools with
// the kNone rule return before the pick and leave fHovered alone.
uint32 BuildingPanePart::GetCursorID(const TMCPoint& point) {
  const int32 tool = gMenuUtilities ? gMenuUtilities->GetCurrentTool() : 0;
  const ToolHover hover = HoverOfTool(tool);
  if (hover.fRule == EHoverRule::kNone) {
    if (tool == 8041 && gActionManager && gActionManager->AlternateModifier()) return hover.fCursor + 1;
    return hover.fCursor;
  }
  int32 filter = GetPickingFilter();
  if (hover.fRule == EHoverRule::kWall) filter = kWallToolFilter;
  if (hover.fRule == EHoverRule::kLevel) filter = kLevelToolFilter;
  const Picking picking(fModeler, this, point, filter);
  const bool keep = Qualifies(hover.fRule, picking.GetType()) && picking.GetElement();
  // Only level tools pass the picked type on. For the others it stays 0, so moving over different
  // parts of one element counts as no change in Hover.
  const int32 kind = hover.fRule == EHoverRule::kLevel && keep ? picking.GetType() : 0;
  Hover(picking.GetElement(), kind, keep);
  // This reads fHovered after Hover has updated it, so the cursor matches the highlight now shown.
  if (hover.fRule == EHoverRule::kWall) return fHovered ? kWallOverElementCursor : kWallCursor;
  return hover.fCursor;
}

void BuildingPanePart::UpdateCursor(const TMCPoint& point) {
  try {
    const uint32 cursor = GetCursorID(point);
    // The pick has already run by now, so the highlight follows the mouse even when the cursor
    // stays the same and the host is not called.
    if (cursor == fCursorId) return;
    fCursorId = cursor;
    if (!fHostPane) return;
    TMCCountedPtr<IMFPart> part;
    if (fHostPane->QueryInterface(IID_IMFPart, part.AsSlot()) != MC_S_OK || !part) return;
    if (cursor < kFirstPluginCursor) {
      part->SetCursor(cursor);
      return;
    }
    // Cursors from kFirstPluginCursor up are set while the plug-in's resource context is active,
    // so it must stay in scope until SetCursor returns.
    const ResourceContext context;
    part->SetCursor(cursor);
  } catch (...) {
    HandleCurrentException("BuildingPanePart::UpdateCursor");
  }
}

void BuildingPanePart::Hover(CommonBase* element, int32 kind, bool keep) {
  CommonBase* wanted = keep ? element : nullptr;
  // Moving within the highlight redraws nothing; only a change of element or of the
  // level's half does.
  if (wanted == fHovered.get() && (wanted ? kind : 0) == fHoveredKind) return;
  // The old highlight must go before the new element's flag is read. If a level stays hovered and
  // only its kind changes, the flag set by the last hover would otherwise be taken for the
  // element's own and never be cleared.
  ReleaseHover();
  if (wanted) {
    fHovered = wanted;
    fHoveredKind = kind;
    fHoveredWasExtended = wanted->HasFlag(kExtendedSelectionFlag);
    wanted->SetFlag(kExtendedSelectionFlag);
  }
  RedrawHover();
}

void BuildingPanePart::EndHover() {
  if (!fHovered) return;
  ReleaseHover();
  RedrawHover();
}

void BuildingPanePart::ReleaseHover() {
  // An element that carried the flag before the hover keeps it; only a flag that Hover itself
  // added is taken away.
  if (fHovered && !fHoveredWasExtended) fHovered->ClearFlag(kExtendedSelectionFlag);
  fHovered = nullptr;
  fHoveredKind = 0;
  fHoveredWasExtended = false;
}

void BuildingPanePart::RedrawHover() {
  if (!fModeler) return;
  fModeler->ClearCacheFlags(false);
  fModeler->ImmediateUpdate(0, 0);
}
