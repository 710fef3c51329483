#pragma once
// The selection of a marquee step, on the building and the host pane alone.

#include "host/MCTypes.h"
#include "host/TMCRect.h"

class BuildingPrim;
struct I3DEditorHostPanePart;

// The rectangle spanned by `first` and `current` (pane pixels), as the frame shows it.
TMCRect MarqueeRectangle(const TMCPoint& first, const TMCPoint& current);

// Applies the frustum of the rectangle from `first` to `current` to the visible levels of
// `selector`, relative to the selection saved at the press (InitMarqueeSelection): the
// frustum's side planes come from the pane's pick ray through the point halfway between
// `start` and `current`. Answers the rectangle.
TMCRect ApplyMarqueeFrame(BuildingPrim* building, I3DEditorHostPanePart* pane, const TMCPoint& start,
                          const TMCPoint& first, const TMCPoint& current, int32 selector);
