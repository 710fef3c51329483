/*
 * Runs a rubber-band selection as one mouse drag: TrackPhase hands the press, each moved step and
 * the release to Press, Drag and EndDrag, then lets the base class finish the phase. The press
 * records the selection for undo and opens an update bracket; a step closes it to show its result
 * and opens the next, and the release closes the last one. The frame part and the saved-selection
 * marks belong to the drag alone, and ClearTransientState removes both on a normal end or after an
 * exception.
 */
#include "building/actions/MMarqueeMouseAction.h"

#include "building/actions/MMarqueeSelection.h"
#include "building/actions/MSelectionTraversal.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/I3DEditorHostPanePart.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFPartUtilities.h"
#include "host/sdk/HostServices.h"

namespace {

// The name both selection tools share: entry 2 of string list 157.
constexpr int32 kNameList = 157;
constexpr int32 kNameEntry = 2;

}  // namespace

void MarqueeMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                const TMCPoint& start) {
  TMCCountedCreateHelper<IShMouseAction> result(out);
  result = new MarqueeMouseAction(modeler, pane, start);
}

MarqueeMouseAction::MarqueeMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const TMCPoint& start)
    : ModelerMouseAction(modeler, pane), fStart(start), fSelector(pane ? pane->GetInLevel() : kAllLevels) {}

MarqueeMouseAction::~MarqueeMouseAction() {
  // A tool destroyed in the middle of a drag still has its frame in the pane; after EndDrag the
  // pointer is null and nothing is left to remove.
  if (fFrame) fFrame->RemoveFromParent();
}

MCResult MarqueeMouseAction::TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous,
                                        TMCPoint& current, uint8 moved, IShMouseAction** next) {
  try {
    if (phase == kTrackPress)
      Press();
    else if (phase == kTrackMove && moved)
      Drag(first, current);
    else if (phase == kTrackRelease)
      EndDrag();
  } catch (...) {
    // The base closes the update bracket and logs; the tool's own marks go here.
    ClearTransientState();
    throw;
  }
  return ModelerMouseAction::TrackPhase(context, phase, first, previous, current, moved, next);
}

void MarqueeMouseAction::Press() {
  // The frame part comes first: a host that cannot make one must not be left inside an
  // update bracket.
  TMCCountedPtr<IMFPart> frame;
  if (gPartUtilities) gPartUtilities->CreatePartByClassName(&frame, TMCString15("TMFFramePart"), 1, 0);
  if (!frame) throw TMCException(MC_E_CANNOTCREATE, "MSelectionActions", __LINE__);
  if (IMFPart* host = fPane ? fPane->GetHostPartNoAddRef() : nullptr) host->AddChild(frame);
  fFrame = frame;
  // Recorded before the marquee touches the selection, because this record is what Undo brings
  // back.
  fRecorder.SaveSelection(fBuilding);
  fBuilding->InitMarqueeSelection(fSelector);
  BeginUpdate();
}

void MarqueeMouseAction::Drag(const TMCPoint& first, const TMCPoint& current) {
  // CanUndo answers this flag, so the first moved step makes the drag an undo step even if the
  // selection ends up as it was.
  fMoved = 1;
  I3DEditorHostPanePart* hostPane = fPane ? fPane->Get3DEditorHostPanePart() : nullptr;
  // The bracket opened by Press stays open here, for a later step or EndDrag to close.
  if (!hostPane) return;
  const TMCRect rect = ApplyMarqueeFrame(fBuilding, hostPane, fStart, first, current, fSelector);
  // Each step is one complete update bracket, and the bracket stays open between steps.
  hostPane->SetUpdateState(0);
  fModeler->ClearCacheFlags(false);
  fModeler->PostToSelectionChannel(0);
  fModeler->PostImmediateUpdate(0, 1);
  hostPane->SetUpdateState(1);
  // Closes the bracket left by Press or the previous step, so the frame is resized and the host
  // redrawn between brackets; the one opened below serves the next step or EndDrag.
  EndUpdate();
  if (fFrame) fFrame->SetBounds(rect, 1);
  if (IMFPart* host = fPane->GetHostPartNoAddRef()) host->Redraw();
  BeginUpdate();
}

void MarqueeMouseAction::EndDrag() {
  EndUpdate();
  ClearTransientState();
}

void MarqueeMouseAction::ClearTransientState() {
  if (fFrame) {
    fFrame->RemoveFromParent();
    // Nulling the pointer keeps the destructor from removing the frame a second time.
    fFrame = nullptr;
  }
  ClearSavedSelectionMarks(fBuilding);
}

MCResult MarqueeMouseAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  // The swap leaves the state just undone in the record, which is why Redo makes the same call.
  fRecorder.SwapSelection(fBuilding);
  return ModelerMouseAction::Undo();
}

MCResult MarqueeMouseAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapSelection(fBuilding);
  return ModelerMouseAction::Redo();
}

MCResult MarqueeMouseAction::GetName(TMCString& name) {
  ResourceContext context;
  context.LoadString(name, kNameList, kNameEntry);
  return MC_S_OK;
}
