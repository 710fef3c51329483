/*
 * Changes one building default and keeps two floats for undo instead of a snapshot. Do finds the
 * setting by its code, stores the requested value with limits on and reads back what the setter
 * kept; Undo and Redo then store the earlier or later reading through Put, with limits off.
 */
#include "building/actions/DefaultSettingAction.h"

#include <cmath>

#include "building/modeler/MenuCommandFactory.h"

MCResult DefaultSettingAction::Create(IShAction** out, BuildingModeler* modeler, float value, uint32 code) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new DefaultSettingAction(modeler, value, code);
  return MC_S_OK;
}

DefaultSettingAction::DefaultSettingAction(BuildingModeler* modeler, float value, uint32 code)
    : ModelerAction(modeler), fValue(value), fCode(code) {
  fNotify = 1;
}

void DefaultSettingAction::Put(float value) {
  SetDefaultValue(fBuilding->GetData(), *fSetting, value, 0);
  fBuilding->InvalidateAll(kAllLevels);
  if (fCode == MakeFourCC("DLeH")) fBuilding->SetAllLevelDistanceToGround();
}

MCResult DefaultSettingAction::Do() {
  // A null fSetting marks a refused request: NaN, infinity, -1 and an unknown code all end up
  // here, while 0 is accepted.
  fSetting = fBuilding && std::isfinite(fValue) && fValue >= 0 ? FindDefaultSetting(fCode) : nullptr;
  if (fSetting) {
    BuildingPrimData& data = fBuilding->GetData();
    fBefore = data.*(fSetting->fField);
    // The limits apply to what the person asks for; undo and redo put back what was stored.
    SetDefaultValue(data, *fSetting, fValue, 1);
    // Read back because the setter may have limited the value: if a request of 9 is held at 5,
    // redo has to store 5.
    fAfter = data.*(fSetting->fField);
    Put(fAfter);
  }
  return ModelerAction::Do();
}

MCResult DefaultSettingAction::Undo() {
  if (CanUndo()) Put(fBefore);
  return ModelerAction::Undo();
}

MCResult DefaultSettingAction::Redo() {
  if (CanUndo()) Put(fAfter);
  return ModelerAction::Redo();
}

MCResult MakeSetDefaultSettingCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return DefaultSettingAction::Create(out, modeler, args.value, args.code);
}
