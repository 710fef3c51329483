// The toolbar side of dragging a tool onto a pane: the drop candidate that carries it.

#include "building/modeler/BuildingDropCandidate.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/DraggableTools.h"
#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/IShDragAndDropUtilities.h"
#include "host/sdk/HostServices.h"

namespace {

// The toolbar takes this answer for "asked", whether or not the tool can be dragged.
constexpr MCResult kCandidateAsked = 1;

}  // namespace

MCResult BuildingModeler::GetToolDropCandidate(IMFDropCandidate** out, int32 tool, IMFPart*) {
  if (!out) return MC_E_INVALIDARG;
  try {
    FillCountedSlot<IMFDropCandidate>(reinterpret_cast<void**>(out), nullptr);
    if (!IsDraggableTool(tool)) return kCandidateAsked;
    TMCCountedPtr<IMFDropCandidate> candidate;
    if (!gDragAndDropUtilities || gDragAndDropUtilities->MakeDropCandidate(&candidate, kDropCandidateKind) != MC_S_OK)
      MC_THROW(MC_E_CANNOTCREATE);
    TMCCountedPtr<IMCUnknown> own;
    if (!candidate || candidate->QueryInterface(CLSID_BuildingDropCandidate, own.AsSlot()) != MC_S_OK || !own)
      MC_THROW(MC_E_CANNOTCREATE);
    BuildingDropCandidate::FromUnknown(own)->SetToolId(tool);
    FillCountedSlot(reinterpret_cast<void**>(out), candidate.get());
    return kCandidateAsked;
  } catch (...) {
    return HandleCurrentExceptionAsError("BuildingModeler::GetToolDropCandidate");
  }
}
