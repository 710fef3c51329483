#pragma once
// The building defaults a default-setting command sets, by their four-character codes
// ("DLeH" level height to "DStL" stairway length): the field of the parameter record each
// code names and whether its setter holds the value inside the limits the other defaults
// impose.

#include "building/primitive/PBuildingPrimData.h"

struct DefaultSetting {
  uint32 fCode;
  float BuildingPrimData::*fField;
  uint8 fLimited;
};

// The setting of `code`, or null for a code that names no default.
const DefaultSetting* FindDefaultSetting(uint32 code);
// Calls the setter of the setting's field with `value`, its limit check on when `limit`
// is set and the setting has one.
void SetDefaultValue(BuildingPrimData& data, const DefaultSetting& setting, float value, uint8 limit);
