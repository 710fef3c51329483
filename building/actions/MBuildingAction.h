#pragma once
// The two bases of the modeler's edits. A command (ModelerAction) is posted to the host's
// action manager, which calls Do once and later Undo and Redo; a drag tool
// (ModelerMouseAction) is tracked by the host (press, moves, release) before its Do.
// Both end every change with the common change notification: the cache's overlays and
// colours are marked stale, the properties panel is told (selection channel), the
// selection summary goes stale, the host primitive is told when the change reaches the
// host (notify flag), and the panes are redrawn.
//
// A concrete class has a static Create(IShAction** out, BuildingModeler*, ...) (drag
// tools: IShMouseAction** out, the modeler, the pane, ...) that fills `out` through
// TMCCountedCreateHelper, so a failed allocation throws 0x80010002.

#include "building/modeler/BuildingModeler.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/TMCCountedPtr.h"
#include "host/sdk/TBasicAction.h"

class BuildingPanePart;

class ModelerAction : public TBasicAction {
 public:
  // The common change notification; exceptions are logged under "ModelerAction::Do".
  // A subclass records and performs its change first, then calls this. Answers 0.
  MCResult Do() override;
  // MC_E_NOTIMPL (0x80014001) when the command cannot be undone; otherwise the
  // notification and 0. A subclass restores (or re-applies) its record first.
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 WillCauseChange() override { return 1; }
  uint8 CanUndo() override { return 1; }

 protected:
  explicit ModelerAction(BuildingModeler* modeler);
  ~ModelerAction() override;
  // Entry `index` of string list 157 as the command's name; answers 0.
  static MCResult NameFromList(TMCString& name, int32 index);

  TMCCountedPtr<BuildingModeler> fModeler;
  TMCCountedPtr<BuildingPrim> fBuilding;
  // The change also concerns the host: the host primitive is told and the display cache
  // is rebuilt from scratch.
  uint8 fNotify = 0;
  // The change makes the building's selection summary stale.
  uint8 fInvalidateStatus = 1;
};

// Steps 1 to 5 of the common change notification, shared by both bases (the redraw is
// each base's own).
void NotifyModelerChange(BuildingModeler* modeler, BuildingPrim* building, uint8 notify, uint8 invalidateStatus);

class ModelerMouseAction : public TBasicMouseAction {
 public:
  // The drag-tool notification, redrawing without the window and activity test. An
  // exception closes an open update bracket, clears the selection helper marks and is
  // logged under "ModelerMouseAction::Do"; it never reaches the host.
  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 WillCauseChange() override { return 1; }
  uint8 CanUndo() override { return 1; }
  // The drag phase frame around TrackPhase: an exception in a phase closes an open
  // update bracket ("EndU"), clears the selection helper marks, is logged under
  // TrackContext() and answered as MC_E_FAIL.
  MCResult Track(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous, TMCPoint& current,
                 uint8 moved, IShMouseAction** next) final;

 protected:
  ModelerMouseAction(BuildingModeler* modeler, BuildingPanePart* pane);
  ~ModelerMouseAction() override;

  // One phase (kTrackPress, kTrackMove, kTrackRelease) of the tool; the default keeps
  // tracking and does nothing.
  virtual MCResult TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous,
                              TMCPoint& current, uint8 moved, IShMouseAction** next);
  // The context under which an exception in a phase is logged.
  virtual const char* TrackContext() const { return "ModelerMouseAction::Track"; }

  // ---- the frame every tool shares ----
  // Press: "BgnU" (the bracket is open until EndUpdate).
  void BeginUpdate();
  // Each move: the cache's overlay and colour flags cleared, code 0 on the selection
  // channel, then PostImmediateUpdate(1, 1).
  void PostDragUpdate();
  // Release: "EndU" when the bracket is open.
  void EndUpdate();
  // The move, scale and rotate tools mark the selection helper at the press
  // (SetSelectionHelper(1, -1)) and clear it at the release.
  void MarkSelectionHelper();
  void ClearSelectionHelper();
  bool IsUpdateOpen() const { return fUpdateOpen; }

  TMCCountedPtr<BuildingModeler> fModeler;
  TMCCountedPtr<BuildingPrim> fBuilding;
  TMCCountedPtr<BuildingPanePart> fPane;
  uint8 fNotify = 0;
  uint8 fInvalidateStatus = 1;

 private:
  // Puts the frame back after an exception: bracket closed, helper marks cleared.
  void CloseFrame();

  bool fUpdateOpen = false;
  bool fHelperMarked = false;
};
