// drop TOOL POINT: a tool dragged from the modeler's toolbar and released over a pane, as
// the host's drag and drop carries it: the modeler's candidate for the tool, the pane's
// drop area under the mouse, the drop.

#include "host/interfaces/IMFDragAndDrop.h"
#include "plughost/Session.h"

void Session::Drop(int32 tool, const TMCPoint& pixel) {
  HostCallLog& log = fEnvironment.Log();
  const std::string what = "drop " + std::to_string(tool) + " at " + std::to_string(pixel.x) + "," + std::to_string(pixel.y);
  log.Record(what);
  IMFExPart* extension = PaneExtension(fCurrentPane);
  if (!fModeler || !extension) {
    log.Record(what + ": no modeler takes it");
    return;
  }
  TMCCountedPtr<IMFDropCandidate> candidate;
  GuardBundleCall(log, "I3DExModule::GetToolDropCandidate", MC_E_FAIL,
                  [&] { return fModeler->GetToolDropCandidate(&candidate, tool, nullptr); });
  if (!candidate) {
    log.Record(what + ": the tool is not dragged");
    return;
  }
  TMCCountedPtr<IMFDropArea> area;
  GuardBundleCall(log, "IMFExPart::GetDropArea", MC_E_FAIL,
                  [&] { return extension->GetDropArea(pixel, candidate, 0, &area); });
  if (!area) {
    log.Record(what + ": the pane has no drop area");
    return;
  }
  if (!GuardBundleCall(log, "IMFDropArea::AcceptsDrop", uint8{0}, [&] { return area->AcceptsDrop(candidate); })) {
    log.Record(what + ": the pane refuses it");
    return;
  }
  uint32 flags = 0;
  const int32 answer = GuardBundleCall(log, "IMFDropArea::ReceiveDrop", int32{0},
                                       [&] { return area->ReceiveDrop(candidate, flags, kDragDropTypeMove, pixel); });
  log.Record(what + ": answered " + std::to_string(answer));
  // The mouse is up already: a drag tool the insertion started ends where it was dropped.
  if (fEnvironment.Actions().IsTracking()) fEnvironment.Actions().ReleaseAt(pixel);
}
