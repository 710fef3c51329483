#pragma once
// Sets or clears one flag of the selected elements of every visible level (2126): rooms'
// no-ceiling flag, walls' extra height, or inserted objects' automatic flip. The old value
// of each touched element is kept, one byte each, in the setter's order; undo walks the
// same elements in the same order and gives each its byte back.

#include "building/actions/MBuildingAction.h"

enum EFlagType : int32 {
  kNoCeilingFlagType = 0,
  kExtraHeightFlagType = 1,
  kAutoFlipFlagType = 2,
};

class SelectionFlagAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, uint8 on, int32 type);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, 40); }
  // One byte per element the latest run touched.
  const TMCArray<uint8>& GetOldValues() const { return fOld; }

 private:
  SelectionFlagAction(BuildingModeler* modeler, uint8 on, int32 type);
  ~SelectionFlagAction() override = default;
  void SetFlag();
  void Invalidate();

  uint8 fOn;
  int32 fType;
  TMCArray<uint8> fOld;
};

// Gives the selected elements of the flag's kind on the visible levels their saved bytes
// back, in the setter's order, until the bytes are used up; the elements rebuild what the
// flag changes.
void RestoreSelectionFlags(BuildingPrim* building, int32 type, const TMCArray<uint8>& saved);
