#pragma once
// The preferences a pane draws with (dimension labels, the level grid), from the
// modeler's preferences record, or the host defaults without a modeler or a record.

#include "host/TMCColor.h"
#include "host/interfaces/IMCGraphicContext.h"

class BuildingModeler;

struct PaneDrawPrefs {
  TMCColorRGB16 fLabelColor;
  int16 fLabelSize = 0;  // within the sizes a pane draws
  bool fDrawLabels = true;
  TMCColorRGBA8 fLevelGridColor;
};

PaneDrawPrefs ReadPaneDrawPrefs(BuildingModeler* modeler);
