#pragma once
// Inserting a window, door, stairway or opening into the wall or room under a tool click
// or named by a menu command: the object is made with the building's default outline for
// its kind, fitted at the snapped point and selected, and, after a tool click, handed to
// the object move tool so that it follows the mouse as a step of its own. The whole
// building is the undo state.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/modeler/MPicking.h"
#include "host/TMCRect.h"

class SubObject;

// How many checked placements the fitting makes before it gives up on an object.
inline constexpr int32 kInsertFitTries = 22;
// The retry (counted from 1) from which on each retry first forces the object to the point.
inline constexpr int32 kInsertForcedFromTry = 11;

// The object kind (EObjectType) a tool or command id inserts; -1 for any other id.
int32 InsertedObjectKind(int32 id);
// Places `object` at `at` with its host's check, shrinking it by 10 % between the tries;
// false when it still does not fit after kInsertFitTries placements.
bool FitInsertedObject(SubObject* object, const TVector3& at);

class InsertObjectAction final : public ModelerAction {
 public:
  // `pane` is null from a menu; `noDrag` keeps the new object from following the mouse.
  // MC_E_INVALIDARG, and no command, for an id that inserts nothing.
  static MCResult Create(IShAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                         const TMCPoint& click, uint8 noDrag, int32 id);

  // An object that never fits is taken out again: the building stays as it was, nothing
  // is dragged and the command is not undoable.
  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fChanged && fRecorder.HasSnapshot() ? 1 : 0; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 6); }

 private:
  InsertObjectAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking, const TMCPoint& click,
                     uint8 noDrag, EObjectType kind);
  ~InsertObjectAction() override;

  // The new object in its wall or room, fitted; null when nothing was inserted.
  SubObject* Insert(int32& levelIndex, int32& dragType);
  void Select(SubObject* object, int32 levelIndex);
  void StartDrag(SubObject* object, int32 dragType);

  BuildingRecorder fRecorder;
  TMCCountedPtr<BuildingPanePart> fPane;
  Picking fPicking;
  TVector3 fInsertion;
  TMCPoint fClick;
  EObjectType fKind;
  uint8 fNoDrag;
  uint8 fChanged = 1;
};
