#pragma once
// The preferences a pane draws with (dimension labels, the level grid), read from the
// modeler's preferences record, or the host defaults without a modeler or a record.

#include "host/TMCColor.h"
#include "host/interfaces/IMCGraphicContext.h"

class BuildingModeler;

// Label sizes outside this range are not drawn as asked: below it the host default
// is used, above it the largest size.
inline constexpr int16 kSmallestLabelSize = 1;
inline constexpr int16 kLargestLabelSize = 96;

struct PaneDrawPrefs {
  TMCColorRGB16 fLabelColor;
  int16 fLabelSize = 0;
  bool fDrawLabels = true;
  TMCColorRGBA8 fLevelGridColor;
};

PaneDrawPrefs ReadPaneDrawPrefs(BuildingModeler* modeler);
