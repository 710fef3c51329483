#pragma once
// Where a tool dragged from the modeler's toolbar lands: one of the modeler's panes. The
// pane's GetDropArea makes one for each drag that passes over it; a drop of an object or
// level tool makes that tool current and inserts as a click with it would.

#include "host/TMCCountedPtr.h"
#include "host/sdk/TBasicPart.h"

class BuildingModeler;
class BuildingPanePart;

class BuildingDropArea final : public TBasicDropArea {
 public:
  // The area behind the unknown that a query for CLSID_BuildingDropArea answers.
  static BuildingDropArea* FromUnknown(IMCUnknown* unknown);

  MC_FORWARD_UNKNOWN(TBasicUnknown)

  // Reads the candidate's tool id. An id that is no object or level tool (0 when the
  // candidate carries none) is refused: no tool changes, nothing is inserted, answer 0.
  // Otherwise the tool becomes current and the answer is the insertion handler's (1 when
  // it posted a command). No exception reaches the host: it is logged and answered 0.
  int32 ReceiveDrop(IMFDropCandidate* candidate, uint32& flags, uint32 dragDropType, const TMCPoint& point) override;

  void SetTarget(BuildingModeler* modeler, BuildingPanePart* pane);
  BuildingModeler* GetModeler() const { return fModeler.get(); }
  BuildingPanePart* GetPane() const { return fPane.get(); }

 protected:
  void* GetInterface(const MCGUID& riid) override;

 private:
  TMCCountedPtr<BuildingModeler> fModeler;
  TMCCountedPtr<BuildingPanePart> fPane;
};
