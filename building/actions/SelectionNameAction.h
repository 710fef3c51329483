#pragma once
// Names the selected elements of every visible level (2128): the walls, their objects,
// the rooms, their objects and the roofs, or, when none of those is selected, the points.
// Undo gives exactly the renamed elements their old names back.

#include "building/actions/MBuildingAction.h"
#include "building/actions/SelectionNameRecorder.h"

class SelectionNameAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, const TMCString& name);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, 42); }
  const SelectionNameRecorder& GetRecord() const { return fRecord; }

 private:
  SelectionNameAction(BuildingModeler* modeler, const TMCString& name);
  ~SelectionNameAction() override = default;

  TMCDynamicString fName;
  SelectionNameRecorder fRecord;
};
