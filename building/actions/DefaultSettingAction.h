#pragma once
// Sets one building default (1007, the properties panel's defaults page), by its code
// (DefaultSettings.h), with the limit check of its setter. Undo and redo put back the
// exact values from before and after Do. A value that is no finite number, a negative one
// or a code that names no default changes nothing and leaves no undo step.

#include "building/actions/DefaultSettings.h"
#include "building/actions/MBuildingAction.h"

class DefaultSettingAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, float value, uint32 code);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fSetting ? 1 : 0; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 17); }

 private:
  DefaultSettingAction(BuildingModeler* modeler, float value, uint32 code);
  ~DefaultSettingAction() override = default;
  // Stores `value` as it stands and makes what follows the defaults rebuild.
  void Put(float value);

  float fValue;
  uint32 fCode;
  const DefaultSetting* fSetting = nullptr;
  float fBefore = 0;
  float fAfter = 0;
};
