#pragma once
// The delete command: from the menu it deletes the selection; from the delete tool
// (3047) the one element under the click, picked when the command is made, by its kind
// (a wall, an inserted object, a room, a roof, a plan, roof or profile point; anything
// else, or nothing, deletes nothing).

#include "building/actions/StructuralAction.h"
#include "building/modeler/MPicking.h"
#include "host/TMCRect.h"

class DeleteAction final : public StructuralAction {
 public:
  // The menu form.
  static MCResult Create(IShAction** out, BuildingModeler* modeler);
  // The tool form, for a click at `point` of `pane`.
  static MCResult Create(IShAction** out, BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane);
  MCResult GetName(TMCString& name) override { return NameFromList(name, 8); }

  const Picking& GetPicking() const { return fPicking; }

 protected:
  void Change() override;
  const char* Context() const override { return "DeleteAction::Do"; }

 private:
  DeleteAction(BuildingModeler* modeler, const Picking& picking, uint8 deleteSelection);

  void DeletePicked();

  uint8 fDeleteSelection;
  Picking fPicking;
};
