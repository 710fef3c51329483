/*
 * Represents one modeler to its bundle: it makes windows from resource templates, owns the raw
 * preferences bytes and tells listeners when they change. One field table drives both the defaults
 * written by the constructor and the edits by name in SetPreference. The constructor registers the
 * listener list under the module's IChangeChannel address, SetPreference posts on that address,
 * and the destructor takes it off again before the list dies.
 */
#include "runtime/HostModule.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/interfaces/IMFPartUtilities.h"
#include "runtime/ResourceFile.h"

// Built at the first call and shared from then on. The module reads the same bytes straight from
// GetPrefsBuffer, so changing an offset or type here changes what it sees.
const std::vector<PreferenceField>& ModelerPreferenceFields() {
  static const std::vector<PreferenceField> kFields = [] {
    std::vector<PreferenceField> fields = {
        {"DWBX", 0, 'f', 40}, {"DWBY", 4, 'f', 40}, {"DWBZ", 8, 'f', 20}, {"DSpa", 12, 'f', 1},
        {"DSnP", 16, 'f', 0.25}, {"DCsA", 20, 'f', 15}, {"panelSplit", 24, 'i', 300},
        {"lengthUnit", 28, 'i', 0}, {"areaUnit", 32, 'i', 0}};
    // Ten display colours: selected, hovered, ..., in the order the building keeps them.
    static const char* const kColorNames[10] = {"color0", "color1", "color2", "color3", "color4",
                                                "color5", "color6", "color7", "color8", "color9"};
    static const double kColors[10][4] = {{0.85, 0.82, 0.75, 1}, {0.95, 0.55, 0.15, 1}, {0.20, 0.45, 0.85, 1},
                                          {0.55, 0.60, 0.70, 1}, {0.30, 0.30, 0.30, 1}, {0.90, 0.20, 0.20, 1},
                                          {0.25, 0.65, 0.35, 1}, {0.60, 0.40, 0.75, 1}, {0.95, 0.85, 0.30, 1},
                                          {0.78, 0.75, 0.69, 1}};
    // Static because the fields keep bare char pointers into these strings; locals would leave the
    // table pointing at freed text.
    static std::string names[10][4];
    const char* const channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int k = 0; k < 10; ++k)
      for (int c = 0; c < 4; ++c) {
        names[k][c] = std::string(kColorNames[k]) + channels[c];
        // Each colour takes four floats, 16 bytes: color2Blue (k = 2, c = 2) lies at 36 + 32 + 8 =
        // 76, and the last, color9Alpha, at 192, right before labelRed at 196.
        fields.push_back({names[k][c].c_str(), static_cast<uint32>(36 + 16 * k + 4 * c), 'f', kColors[k][c]});
      }
    fields.push_back({"labelRed", 196, 'f', 0.15});
    fields.push_back({"labelGreen", 200, 'f', 0.15});
    fields.push_back({"labelBlue", 204, 'f', 0.2});
    fields.push_back({"labelSize", 212, 's', 11});
    fields.push_back({"DSna", 216, 'b', 1});
    fields.push_back({"drawLabels", 217, 'b', 1});
    static const char* const kDefaults[13] = {"levelHeight", "roofMinimum", "roofMaximum", "wallThickness",
                                              "floorThickness", "ceilingThickness", "windowHeight", "windowLength",
                                              "windowAltitude", "doorHeight", "doorLength", "stairwayWidth",
                                              "stairwayLength"};
    static const double kDefaultValues[13] = {3.0, 3.0, 7.0, 0.2, 0.1, 0.1, 1.2, 1.6, 1.4, 2.1, 1.2, 2.0, 2.0};
    // The offsets run from 220 to 220 + 4 * 12 = 268, so the last float ends at 272, which is
    // kModelerPrefsSize.
    for (int i = 0; i < 13; ++i)
      fields.push_back({kDefaults[i], static_cast<uint32>(220 + 4 * i), 'f', kDefaultValues[i]});
    return fields;
  }();
  return kFields;
}

namespace {

// A letter other than f, i or s counts as one byte, in step with the default cases of Store and
// InRange.
std::size_t FieldSize(char type) { return type == 'f' || type == 'i' ? 4 : type == 's' ? 2 : 1; }

// The caller must have checked the room and the range, since converting a double that the target
// type cannot hold is undefined. memcpy is used because `at` points into plain bytes at an offset.
void Store(uint8* at, char type, double value) {
  switch (type) {
    case 'f': {
      const float v = static_cast<float>(value);
      std::memcpy(at, &v, 4);
      break;
    }
    case 'i': {
      const int32 v = static_cast<int32>(value);
      std::memcpy(at, &v, 4);
      break;
    }
    case 's': {
      const int16 v = static_cast<int16>(value);
      std::memcpy(at, &v, 2);
      break;
    }
    default:
      *at = value != 0 ? 1 : 0;
  }
}

// Tells whether Store can keep the value: for 's', 11 passes while 11.5 and 40000 fail.
// Not-a-number fails for each type, as its comparisons are false. The float limit stays below the
// largest float, about 3.4e38.
bool InRange(char type, double value) {
  switch (type) {
    case 'f':
      return std::isfinite(value) && std::fabs(value) < 3.0e38;
    case 'i':
      return value == std::trunc(value) && value >= -2147483648.0 && value <= 2147483647.0;
    case 's':
      return value == std::trunc(value) && value >= -32768 && value <= 32767;
    default:
      return value == 0 || value == 1;
  }
}

}  // namespace

HostModule::HostModule(ChangeService& changes, PartContextPtr parts, IMFDocument* document, uint32 prefsSize)
    : fChanges(changes), fParts(std::move(parts)), fDocument(document), fPrefs(prefsSize, 0) {
  // A field is stored only if it fits whole, and bytes without a field stay zero. With a size of
  // 218, drawLabels at 217 gets its default but levelHeight at 220 does not.
  for (const PreferenceField& field : ModelerPreferenceFields())
    if (field.fOffset + FieldSize(field.fType) <= fPrefs.size()) Store(&fPrefs[field.fOffset], field.fType, field.fDefault);
  fChanges.AddForeignChannel(static_cast<IChangeChannel*>(this), &fListeners);
}

HostModule::~HostModule() {
  // The windows are told while the module is still whole; their references go later, with
  // fWindows.
  for (const TMCCountedPtr<HostPart>& window : fWindows) window->PrepareToDestroy();
  fChanges.RemoveForeignChannel(static_cast<IChangeChannel*>(this));
}

void* HostModule::FindInterface(const MCGUID& riid) {
  // IMCUnknown is inherited along more than one base, so it is answered through this one to give
  // the object a single identity.
  if (riid == IID_IMCUnknown || riid == IID_I3DShModule) return static_cast<I3DShModule*>(this);
  if (riid == IID_IChangeChannel) return static_cast<IChangeChannel*>(this);
  return nullptr;
}

MCResult HostModule::GetDocument(IMFDocument** document) {
  fParts->fLog.Record("module.GetDocument");
  FillCountedSlot(reinterpret_cast<void**>(document), fDocument.get());
  return fDocument ? MC_S_OK : MC_S_FALSE;
}

MCResult HostModule::CreateWindowFromResource(IMFPart** window, int32 id) {
  fParts->fLog.Record("module.CreateWindowFromResource " + std::to_string(id));
  // A bundle without resources is treated like one that lacks the template.
  const PartTemplate* part = fParts->fResources ? fParts->fResources->FindPart(ParseFourCC("Wind"), id) : nullptr;
  if (!part) {
    FillCountedSlot<IMFPart>(reinterpret_cast<void**>(window), nullptr);
    return MC_E_CANNOTCREATE;
  }
  TMCCountedPtr<HostPart> made = HostPart::Build(*part, fParts, id);
  // The module keeps its own reference, so the window outlives the caller's release and gets
  // PrepareToDestroy from the destructor.
  fWindows.push_back(made);
  FillCountedSlot(reinterpret_cast<void**>(window), static_cast<IMFPart*>(made.get()));
  return MC_S_OK;
}

MCResult HostModule::AddListener(IChangeListener* listener) {
  if (!listener) return MC_E_INVALIDARG;
  fListeners.Add(listener);
  return MC_S_OK;
}

MCResult HostModule::RemoveListener(IChangeListener* listener) {
  fListeners.Remove(listener);
  return MC_S_OK;
}

bool HostModule::SetPreference(const std::string& name, const std::string& value, std::string& error) {
  for (const PreferenceField& field : ModelerPreferenceFields()) {
    if (name != field.fName) continue;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // The whole text must be used up: "12mm" stops at the m and is refused. Empty text needs its
    // own test, because strtod then leaves `end` at the terminator, as if all had been read.
    if (value.empty() || *end != '\0' || !InRange(field.fType, number)) {
      error = "\"" + value + "\" does not fit the preference " + name;
      return false;
    }
    if (field.fOffset + FieldSize(field.fType) > fPrefs.size()) {
      error = "the module's preferences have no room for " + name;
      return false;
    }
    Store(&fPrefs[field.fOffset], field.fType, number);
    // Posted even if the new value equals the old. The message carries no data, so a listener has
    // to look in the buffer.
    fChanges.PostMessage(static_cast<IChangeChannel*>(this), 0, nullptr);
    return true;
  }
  error = "no preference is named " + name;
  return false;
}
