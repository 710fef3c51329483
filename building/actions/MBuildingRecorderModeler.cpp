// The swap of a modeler command: nothing the modeler holds may point into the levels
// that the read replaces.

#include "building/actions/MBuildingRecorder.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"

MCResult BuildingRecorder::SwapBuilding(BuildingModeler* modeler, BuildingPrim* building) {
  if (modeler && HasSnapshot()) {
    // Whether a chain was open does not matter: its point and wall must not be recorded.
    modeler->ResetPointHelper();
    for (uint32 i = 0; i < modeler->GetPaneCount(); ++i)
      if (BuildingPanePart* pane = modeler->GetPane(i)) pane->EndHover();
  }
  return SwapBuilding(building);
}
