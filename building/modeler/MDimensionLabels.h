#pragma once
// The dimension labels of a plan pane: each wall's length written at the middle of its
// chord, across the wall.

#include "building/primitive/PDimension.h"
#include "host/TMCRect.h"

struct I3DEditorHostPanePart;
struct IMCGraphicContext;
struct PaneDrawPrefs;

// Half the length of a label's rectangle along its wall, in pixels.
inline constexpr int32 kLabelHalfLength = 40;
// Text options of the label of a wall more horizontal than vertical, and of any other.
inline constexpr uint32 kHorizontalLabelOptions = 34;
inline constexpr uint32 kVerticalLabelOptions = 2;

// Draws the labels over `rect` of the plan pane: the pane's pick rays through the
// rectangle's bottom-left and top-right corners give the world x-y they show, and each
// label goes where its position falls between them. Nothing is drawn when the pane gives
// no rays there or the corners show no area.
void DrawDimensionLabels(IMCGraphicContext& context, const Quotation& dimensions, I3DEditorHostPanePart& pane,
                         const TMCRect& rect, const PaneDrawPrefs& prefs);
