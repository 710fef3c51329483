/*
 * Holds the default preferences table and turns stored values into usable ones: colours into
 * bytes, label size and units into range-checked numbers. The record passed in is left as it is; a
 * bad value is replaced only in the answer.
 */
#include "building/modeler/ModelerPrefs.h"

#include <cmath>

namespace {

// Label sizes a pane can draw legibly; anything else is a damaged record.
constexpr int16 kMinLabelSize = 4;
constexpr int16 kMaxLabelSize = 96;
// The host's unit codes run from 0 to 11.
constexpr int32 kMaxUnit = 11;

// The values are matched to the fields of ModelerPrefs by position, padding included, so a field
// added or moved there needs the same change here.
constexpr ModelerPrefs kHostDefaults = {
    {40.0f, 40.0f, 20.0f},
    1.0f,
    0.25f,
    15.0f,
    300,
    {0, 0},
    {{0.85f, 0.82f, 0.75f, 1.0f},
     {0.95f, 0.55f, 0.15f, 1.0f},
     {0.20f, 0.45f, 0.85f, 1.0f},
     {0.55f, 0.60f, 0.70f, 1.0f},
     {0.30f, 0.30f, 0.30f, 1.0f},
     {0.90f, 0.20f, 0.20f, 1.0f},
     {0.25f, 0.65f, 0.35f, 1.0f},
     {0.60f, 0.40f, 0.75f, 1.0f},
     {0.95f, 0.85f, 0.30f, 1.0f},
     {0.78f, 0.75f, 0.69f, 1.0f}},
    {0.15f, 0.15f, 0.2f, 0.0f},
    11,
    {0, 0},
    1,
    1,
    {0, 0},
    {3.0f, 3.0f, 7.0f, 0.2f, 0.1f, 0.1f, 1.2f, 1.6f, 1.4f, 2.1f, 1.2f, 2.0f, 2.0f},
};

}  // namespace

const ModelerPrefs& HostDefaultModelerPrefs() { return kHostDefaults; }

uint8 PrefsChannelToByte(float channel) {
  const float clamped = std::isnan(channel) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, channel));
  // Truncates instead of rounding: 0.5 gives 127.5 and so 127, and only 1.0 or more reaches 255.
  return static_cast<uint8>(std::trunc(clamped * 255.0f));
}

TMCColorRGBA8 PrefsColorToBytes(const TMCColorRGBA& color) {
  return {PrefsChannelToByte(color.red), PrefsChannelToByte(color.green), PrefsChannelToByte(color.blue), 255};
}

// Both limits are accepted: 4 and 96 are kept, while 3 or 97 answers the default 11.
int16 PrefsLabelSize(const ModelerPrefs& prefs) {
  return prefs.fLabelSize >= kMinLabelSize && prefs.fLabelSize <= kMaxLabelSize ? prefs.fLabelSize
                                                                                 : kHostDefaults.fLabelSize;
}

int32 PrefsUnit(const ModelerPrefs& prefs, int32 index) {
  // The index is not checked and must be 0 or 1. A stored 11 is kept, while 12 or -1 answers 0.
  const int32 unit = prefs.fUnits[index];
  return unit >= 0 && unit <= kMaxUnit ? unit : 0;
}
