/*
 * Ties four-character codes to fields of the parameter record and sends a value to the setter that
 * belongs to a field. A caller finds the entry by code, can read the current value through its
 * member pointer, and writes through SetDefaultValue so that the record's own setter does the
 * storing.
 */
#include "building/actions/DefaultSettings.h"

namespace {

// The last column must agree with the setter called in SetDefaultValue: the heights, the altitude
// and the floor and ceiling thicknesses take a limit flag, the others do not. A new row also needs
// a branch there, or its value is dropped without a sign.
constexpr DefaultSetting kSettings[] = {
    {MakeFourCC("DLeH"), &BuildingPrimData::fDefaultLevelHeight, 1},
    {MakeFourCC("DRMi"), &BuildingPrimData::fDefaultRoofMin, 0},
    {MakeFourCC("DRMa"), &BuildingPrimData::fDefaultRoofMax, 0},
    {MakeFourCC("DWaT"), &BuildingPrimData::fDefaultWallThickness, 0},
    {MakeFourCC("DFlT"), &BuildingPrimData::fDefaultFloorThickness, 1},
    {MakeFourCC("DCeT"), &BuildingPrimData::fDefaultCeilingThickness, 1},
    {MakeFourCC("DWiH"), &BuildingPrimData::fDefaultWindowHeight, 1},
    {MakeFourCC("DWiL"), &BuildingPrimData::fDefaultWindowLength, 0},
    {MakeFourCC("DWiA"), &BuildingPrimData::fDefaultWindowAltitude, 1},
    {MakeFourCC("DDoH"), &BuildingPrimData::fDefaultDoorHeight, 1},
    {MakeFourCC("DDoL"), &BuildingPrimData::fDefaultDoorLength, 0},
    {MakeFourCC("DStW"), &BuildingPrimData::fDefaultStairwayWidth, 0},
    {MakeFourCC("DStL"), &BuildingPrimData::fDefaultStairwayLength, 0},
};

}  // namespace

// The result points into a static table, so it can be kept for the whole run, as
// DefaultSettingAction does between Do and Undo.
const DefaultSetting* FindDefaultSetting(uint32 code) {
  for (const DefaultSetting& setting : kSettings)
    if (setting.fCode == code) return &setting;
  return nullptr;
}

void SetDefaultValue(BuildingPrimData& data, const DefaultSetting& setting, float value, uint8 limit) {
  // Both flags are needed: DWaT with `limit` 1 still gives 0, and so does DLeH with `limit` 0.
  const uint8 clamp = limit && setting.fLimited ? 1 : 0;
  const float BuildingPrimData::*field = setting.fField;
  if (field == &BuildingPrimData::fDefaultLevelHeight)
    data.SetDefaultLevelHeight(value, clamp);
  else if (field == &BuildingPrimData::fDefaultRoofMin)
    data.SetDefaultRoofMin(value);
  else if (field == &BuildingPrimData::fDefaultRoofMax)
    data.SetDefaultRoofMax(value);
  else if (field == &BuildingPrimData::fDefaultWallThickness)
    data.SetDefaultWallThickness(value);
  else if (field == &BuildingPrimData::fDefaultFloorThickness)
    data.SetDefaultFloorThickness(value, clamp);
  else if (field == &BuildingPrimData::fDefaultCeilingThickness)
    data.SetDefaultCeilingThickness(value, clamp);
  else if (field == &BuildingPrimData::fDefaultWindowHeight)
    data.SetDefaultWindowHeight(value, clamp);
  else if (field == &BuildingPrimData::fDefaultWindowLength)
    data.SetDefaultWindowLength(value);
  else if (field == &BuildingPrimData::fDefaultWindowAltitude)
    data.SetDefaultWindowAltitude(value, clamp);
  else if (field == &BuildingPrimData::fDefaultDoorHeight)
    data.SetDefaultDoorHeight(value, clamp);
  else if (field == &BuildingPrimData::fDefaultDoorLength)
    data.SetDefaultDoorLength(value);
  else if (field == &BuildingPrimData::fDefaultStairwayWidth)
    data.SetDefaultStairwayWidth(value);
  else if (field == &BuildingPrimData::fDefaultStairwayLength)
    data.SetDefaultStairwayLength(value);
}
