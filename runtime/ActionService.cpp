/*
 * Runs posted actions and mouse tools one after another and moves the finished ones between the
 * undo and redo lists. While fDoDepth is above zero a bundle's Do or Track is running, and new
 * requests go into fPending instead of starting. RunPending empties that queue once the outermost
 * call is back. A tool passes from StartTracking through MoveTo to ReleaseAt, and from there into
 * Perform like a posted action.
 */
#include "runtime/ActionService.h"

#include <string>

namespace {
std::string PointText(const TMCPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
}  // namespace

ActionService::ActionService(HostCallLog& log) : THostObject(IID_IShActionManager), fLog(log) {}

ActionService::~ActionService() { Clear(); }

// Only drops references, waiting requests included: a tracked tool gets no release phase, and its
// Do does not run.
void ActionService::Clear() {
  fPending.clear();
  fTracked = nullptr;
  fUndo.clear();
  fRedo.clear();
}

MCResult ActionService::PostAction(IShAction* action, int32 commandId, IMFResponder*) {
  // Recorded before the null check, so refused calls appear in the log as well.
  fLog.Record("gActionManager.PostAction " + std::to_string(commandId) + (fDoDepth ? " (waits for the Do that runs)" : ""));
  if (!action) return MC_E_INVALIDARG;
  if (fDoDepth > 0) {
    fPending.push_back({TMCCountedPtr<IShAction>(action), nullptr, commandId, {}});
    return MC_S_OK;
  }
  Perform(action, commandId);
  RunPending();
  return MC_S_OK;
}

MCResult ActionService::TrackMouseAction(IShMouseAction* tool, int32 commandId, IMFResponder*, IMFPart*,
                                         const TMCPoint& point) {
  fLog.Record("gActionManager.TrackMouseAction " + std::to_string(commandId) + " at " + PointText(point) +
              (fDoDepth ? " (waits for the Do that runs)" : ""));
  if (!tool) return MC_E_INVALIDARG;
  if (fDoDepth > 0) {
    fPending.push_back({nullptr, TMCCountedPtr<IShMouseAction>(tool), commandId, point});
    return MC_S_OK;
  }
  StartTracking(tool, commandId, point);
  RunPending();
  return MC_S_OK;
}

MCResult ActionService::PrepareForMouseAction() {
  fLog.Record("gActionManager.PrepareForMouseAction");
  return MC_S_OK;
}

// CanUndo alone decides whether the action is kept; the result of Do is not looked at. The counted
// copy keeps the action alive across both calls.
void ActionService::Perform(IShAction* action, int32 commandId) {
  TMCCountedPtr<IShAction> held(action);
  ++fDoDepth;
  GuardBundleCall(fLog, "IShAction::Do", MC_E_FAIL, [&] { return held->Do(); });
  --fDoDepth;
  const uint8 keep = GuardBundleCall(fLog, "IShAction::CanUndo", uint8(0), [&] { return held->CanUndo(); });
  if (keep != 1) return;
  fUndo.push_back({held, commandId});
  fRedo.clear();
}

void ActionService::RunPending() {
  // Only at the outermost level: a Do that posts gets its own turn after it returns.
  while (fDoDepth == 0 && !fPending.empty()) {
    // The entry leaves the queue before it runs, because running it may add more. If the Do of A
    // posts B and C, and B then posts D, they run as B, C, D.
    Pending next = std::move(fPending.front());
    fPending.pop_front();
    if (next.fTool)
      StartTracking(next.fTool.get(), next.fCommandId, next.fPoint);
    else
      Perform(next.fAction.get(), next.fCommandId);
  }
}

void ActionService::StartTracking(IShMouseAction* tool, int32 commandId, const TMCPoint& point) {
  // A tool still tracked when the next starts is released where it stands.
  if (fTracked) ReleaseAt(fPrevious);
  fTracked = tool;
  fTrackedId = commandId;
  fFirst = point;
  fPrevious = point;
  Track(kTrackPress, point, false);
}

void ActionService::Track(int16 phase, const TMCPoint& current, bool moved) {
  TMCCountedPtr<IShMouseAction> tool = fTracked;
  // The tool gets copies, so nothing it does to these points can alter fFirst or fPrevious.
  TMCPoint first = fFirst, previous = fPrevious, now = current;
  IShMouseAction* next = nullptr;
  ++fDoDepth;
  GuardBundleCall(fLog, "IShMouseAction::Track", MC_E_FAIL, [&] {
    return tool->Track(nullptr, phase, first, previous, now, moved ? 1 : 0, &next);
  });
  --fDoDepth;
  // A continuing tool is not one this host offers; it is let go.
  if (next) next->Release();
  fPrevious = current;
}

void ActionService::MoveTo(const TMCPoint& point) {
  if (!fTracked) return;
  // The phase is delivered even when the point is unchanged, with moved at 0.
  Track(kTrackMove, point, !(point == fPrevious));
  RunPending();
}

void ActionService::ReleaseAt(const TMCPoint& point) {
  if (!fTracked) return;
  // Pressed at 10,10 and released at 30,10, the tool first gets a move from 10,10 to 30,10, then a
  // release whose previous and current points are both 30,10.
  if (!(point == fPrevious)) Track(kTrackMove, point, true);
  Track(kTrackRelease, point, false);
  TMCCountedPtr<IShMouseAction> tool = fTracked;
  // Cleared before Perform, so the tool no longer counts as tracked while its Do runs; the local
  // pointer keeps it alive.
  fTracked = nullptr;
  Perform(tool.get(), fTrackedId);
  RunPending();
}

bool ActionService::Undo() {
  if (fUndo.empty()) return false;
  Kept last = fUndo.back();
  fUndo.pop_back();
  fLog.Record("undo " + std::to_string(last.fCommandId));
  GuardBundleCall(fLog, "IShAction::Undo", MC_E_FAIL, [&] { return last.fAction->Undo(); });
  fRedo.push_back(last);
  return true;
}

bool ActionService::Redo() {
  if (fRedo.empty()) return false;
  Kept last = fRedo.back();
  fRedo.pop_back();
  fLog.Record("redo " + std::to_string(last.fCommandId));
  GuardBundleCall(fLog, "IShAction::Redo", MC_E_FAIL, [&] { return last.fAction->Redo(); });
  // Unlike Perform, this leaves the rest of the redo list in place, so several undone actions can
  // be redone in turn.
  fUndo.push_back(last);
  return true;
}
