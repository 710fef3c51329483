/*
 * Converts the colours, label size and label switch of the preferences record into the forms a
 * pane draws with, widening label channels to 16 bits and reducing grid channels to bytes.
 */
#include "building/modeler/MPaneDrawPrefs.h"

#include <cmath>

#include "building/modeler/BuildingModeler.h"

namespace {

// A preference colour channel on the host's 16-bit scale, clamped to [0, 1] (NaN as 0).
uint16 WideChannel(float channel) {
  // The clamp must precede the cast, since converting a float outside the uint16 range is
  // undefined. A channel of 0.5 becomes 32767: the cast drops the fraction of 32767.5.
  const float clamped = std::isnan(channel) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, channel));
  return static_cast<uint16>(clamped * 65535.0f);
}

}  // namespace

PaneDrawPrefs ReadPaneDrawPrefs(BuildingModeler* modeler) {
  const ModelerPrefs& record = modeler ? modeler->GetPrefsOrDefaults() : HostDefaultModelerPrefs();
  PaneDrawPrefs prefs;
  prefs.fLabelColor = {WideChannel(record.fLabelColor.red), WideChannel(record.fLabelColor.green),
                       WideChannel(record.fLabelColor.blue)};
  prefs.fLabelSize = PrefsLabelSize(record);
  prefs.fDrawLabels = record.fDrawLabels != 0;
  const TMCColorRGBA& grid = record.fColors[3];
  prefs.fLevelGridColor = {PrefsChannelToByte(grid.red), PrefsChannelToByte(grid.green), PrefsChannelToByte(grid.blue),
                           PrefsChannelToByte(grid.alpha)};
  return prefs;
}
