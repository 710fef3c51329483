#pragma once
// The modeler's preferences record: the 272-byte buffer the host keeps for the module,
// read and written in place, and the host's defaults for a modeler that has none (no
// module interface, or a buffer of another size).

#include <cstddef>

#include "host/MCTypes.h"
#include "host/TMCColor.h"

inline constexpr uint32 kModelerPrefsBytes = 272;
inline constexpr int32 kModelerPrefsColorCount = 10;
inline constexpr int32 kModelerPrefsDefaultCount = 13;

struct ModelerPrefs {
  float fWorkingBox[3];  // "DWBX", "DWBY", "DWBZ"
  float fGridSpacing;    // "DSpa"
  float fSnapDistance;   // "DSnP"
  float fAngleStep;      // "DCsA", degrees
  int32 fPanelSplit;     // preferred split of the properties panel
  int32 fUnits[2];       // the display cache's two unit values (dimension labels)
  // Colour k becomes the building's display colour k (alpha unused there); colour 3 with
  // its alpha is also the level grid's colour.
  TMCColorRGBA fColors[kModelerPrefsColorCount];
  TMCColorRGBA fLabelColor;  // the fourth channel is unused
  int16 fLabelSize;
  uint8 fPadding214[2];
  uint8 fGridSnapping;  // "DSna"
  uint8 fDrawLabels;    // dimension labels in plan views
  uint8 fPadding218[2];
  // The building defaults, in the order of BuildingPrimData offsets 0 to 48.
  float fDefaults[kModelerPrefsDefaultCount];
};

static_assert(sizeof(ModelerPrefs) == kModelerPrefsBytes);
static_assert(offsetof(ModelerPrefs, fGridSpacing) == 12);
static_assert(offsetof(ModelerPrefs, fSnapDistance) == 16);
static_assert(offsetof(ModelerPrefs, fAngleStep) == 20);
static_assert(offsetof(ModelerPrefs, fPanelSplit) == 24);
static_assert(offsetof(ModelerPrefs, fUnits) == 28);
static_assert(offsetof(ModelerPrefs, fColors) == 36);
static_assert(offsetof(ModelerPrefs, fLabelColor) == 196);
static_assert(offsetof(ModelerPrefs, fLabelSize) == 212);
static_assert(offsetof(ModelerPrefs, fGridSnapping) == 216);
static_assert(offsetof(ModelerPrefs, fDrawLabels) == 217);
static_assert(offsetof(ModelerPrefs, fDefaults) == 220);

// The host's defaults, the one table the bundle keeps of them.
const ModelerPrefs& HostDefaultModelerPrefs();

// A preference colour channel as a byte: clamped to [0, 1] (NaN as 0), then trunc(c * 255).
uint8 PrefsChannelToByte(float channel);
// A preference colour as an opaque byte colour.
TMCColorRGBA8 PrefsColorToBytes(const TMCColorRGBA& color);
// The label font size, the host default when the stored one is out of range.
int16 PrefsLabelSize(const ModelerPrefs& prefs);
// Unit value `index` (0 or 1), 0 (the building's own unit) when out of range.
int32 PrefsUnit(const ModelerPrefs& prefs, int32 index);
