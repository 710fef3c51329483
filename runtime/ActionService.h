#pragma once
// gActionManager: performs commands, tracks drag tools with the person's scripted mouse,
// and keeps the undo and redo lists.
//
// PostAction runs Do at once and keeps the action when its CanUndo answers 1 (the redo
// list is cleared). A post or a track that arrives while a Do runs waits until that Do
// has returned and its action is kept, so the undo list holds them in that order.
// TrackMouseAction runs the press phase and returns; the session delivers a move phase
// per pointer move (moved: the point changed) and the release phase, after which Do
// runs and the tool is kept as a command would be. Undo and redo take the last in
// first.

#include <deque>
#include <vector>

#include "host/TMCCountedPtr.h"
#include "host/TMCPlatformEvent.h"
#include "host/interfaces/IShAction.h"
#include "host/interfaces/IShActionManager.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

class ActionService final : public THostObject<IShActionManager> {
 public:
  explicit ActionService(HostCallLog& log);
  ~ActionService() override;

  MCResult PostAction(IShAction* action, int32 commandId, IMFResponder* responder) override;
  MCResult TrackMouseAction(IShMouseAction* tool, int32 commandId, IMFResponder* responder, IMFPart* part,
                            const TMCPoint& point) override;
  MCResult PrepareForMouseAction() override;
  uint8 NoDragState() override { return fNoDrag; }
  uint8 FreeMoveModifier() override { return fModifiers.fFreeMove; }
  uint8 DirectionSnapModifier() override { return fModifiers.fDirectionSnap; }
  uint8 AlternateModifier() override { return fModifiers.fAlternate; }

  // The person: the modifiers held, the no-drag state.
  void SetModifiers(const TMCModifiers& modifiers) { fModifiers = modifiers; }
  void SetNoDragState(bool noDrag) { fNoDrag = noDrag ? 1 : 0; }
  bool IsTracking() const { return static_cast<bool>(fTracked); }
  // A pointer move while the button is held: the move phase (moved when the point
  // changed). Nothing without a tracked tool.
  void MoveTo(const TMCPoint& point);
  // The release: a last move phase when the point changed, the release phase, then Do.
  void ReleaseAt(const TMCPoint& point);
  // Answers false when there is nothing to undo or redo.
  bool Undo();
  bool Redo();

  struct Kept {
    TMCCountedPtr<IShAction> fAction;
    int32 fCommandId;
  };
  const std::vector<Kept>& GetUndoList() const { return fUndo; }
  const std::vector<Kept>& GetRedoList() const { return fRedo; }
  // Drops both lists and any tool being tracked (the document closes).
  void Clear();

 private:
  struct Pending {
    TMCCountedPtr<IShAction> fAction;
    TMCCountedPtr<IShMouseAction> fTool;
    int32 fCommandId;
    TMCPoint fPoint;
  };
  void Perform(IShAction* action, int32 commandId);
  void StartTracking(IShMouseAction* tool, int32 commandId, const TMCPoint& point);
  void Track(int16 phase, const TMCPoint& current, bool moved);
  void RunPending();

  HostCallLog& fLog;
  TMCModifiers fModifiers;
  uint8 fNoDrag = 0;
  int fDoDepth = 0;
  std::deque<Pending> fPending;
  std::vector<Kept> fUndo;
  std::vector<Kept> fRedo;
  TMCCountedPtr<IShMouseAction> fTracked;
  int32 fTrackedId = 0;
  TMCPoint fFirst;
  TMCPoint fPrevious;
};
