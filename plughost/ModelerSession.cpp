/*
 * Reads a scene through the bundles and holds on to its first building by way of its view, editor
 * and geometry interfaces and a pointer to its parameter record. Open has to succeed before View
 * or Colors is used; RunVerbs may then edit the building and take its box again. The record
 * pointer is borrowed from the building's data exchanger, and nothing here frees it.
 */
#include "plughost/ModelerSession.h"

#include <cstdio>
#include <cstring>

#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

// Offsets in the building's parameter buffer.
constexpr int32 kHoleEditionOffset = 192;
constexpr int32 kColorsOffset = 312;
constexpr int32 kColorCount = 10;
constexpr int32 kRecordSize = 376;
// Colour slots the preferences fill.
constexpr int32 kObjectSlot = 1;
constexpr int32 kEaveSlot = 7;
constexpr int32 kSpineSlot = 8;

}  // namespace

// `options` is kept by reference and must outlive the session. The data folder is declared before
// the environment, which is constructed from it.
ModelerSession::ModelerSession(const HostOptions& options)
    : fOptions(options), fDataFolder(DataFolderFor(options)), fEnvironment(fDataFolder) {
  fEnvironment.Parts().SetEcho(false);
  fBundles = LoadDefaultBundles(fEnvironment);
}

// The interfaces are released before the document is cleared. The bundles and the environment are
// members, destroyed after this body, so they outlast the building's objects.
ModelerSession::~ModelerSession() {
  fGeometry = nullptr;
  fEditor = nullptr;
  fView = nullptr;
  fDocument.Clear();
}

bool ModelerSession::Open(const char* command, const std::string& scene) {
  CommandWarnings warnings(command, fOptions, fDataFolder);
  if (!ReadSceneForCommand(command, scene, fBundles, fDocument, warnings)) return false;
  for (const SceneDocument::Primitive& primitive : fDocument.GetPrimitives()) {
    TMCCountedPtr<IBuildingModelerView> view;
    if (primitive.fComponent->QueryInterface(IID_IBuildingModelerView, view.AsSlot()) != MC_S_OK || !view) continue;
    TMCCountedPtr<IExDataExchanger> data;
    // The colour and hole-edition offsets are fixed, so a record of another size is passed over
    // and the search goes on.
    if (primitive.fComponent->QueryInterface(IID_IExDataExchanger, data.AsSlot()) != MC_S_OK || !data ||
        data->GetParamsBufferSize() != kRecordSize)
      continue;
    fRecord = static_cast<unsigned char*>(data->GetExtensionDataBuffer());
    TMCColorRGBA8 colors[kColorCount];
    // The colours are copied out and back whole, so the seven slots not set here keep the record's
    // values.
    std::memcpy(colors, fRecord + kColorsOffset, sizeof colors);
    colors[kObjectSlot] = kPreferredObjectColor;
    colors[kEaveSlot] = kPreferredEaveColor;
    colors[kSpineSlot] = kPreferredSpineColor;
    std::memcpy(fRecord + kColorsOffset, colors, sizeof colors);
    // Geometry and editor are optional: without the first, fBox stays as constructed; without the
    // second, RunVerbs refuses any verbs.
    if (primitive.fComponent->QueryInterface(IID_I3DExGeometricPrimitive, fGeometry.AsSlot()) == MC_S_OK && fGeometry)
      fGeometry->GetBoundingBox(fBox);
    primitive.fComponent->QueryInterface(IID_IBuildingEditor, fEditor.AsSlot());
    fView = view;
    return true;
  }
  std::fprintf(stderr, "plughost %s: %s holds no building\n", command, scene.c_str());
  return false;
}

int ModelerSession::RunVerbs(const char* command, const std::vector<std::string>& verbs) {
  if (verbs.empty()) return 0;
  if (!fEditor) {
    std::fprintf(stderr, "plughost %s: the building takes no edit verbs\n", command);
    return 1;
  }
  for (const std::string& verb : verbs) {
    TMCDynamicString output;
    const int32 result = fEditor->RunEditVerb(verb.c_str(), output);
    // The verb's text is printed before its result is judged, so a failed verb's output still
    // reaches stderr.
    std::fputs(output.StrGet(), result == kEditVerbDone ? stdout : stderr);
    if (result == kEditVerbUnparsed) return 2;
    if (result == kEditVerbRefused) {
      std::fprintf(stderr, "plughost %s: the document refuses \"%s\"\n", command, verb.c_str());
      return 1;
    }
  }
  if (fGeometry) {
    // Starting from a fresh box keeps the extent from before the edits out of the new one.
    fBox = TBBox3D();
    fGeometry->GetBoundingBox(fBox);
  }
  return 0;
}

void ModelerSession::SetHoleEdition(bool on) {
  if (fRecord) fRecord[kHoleEditionOffset] = on ? 1 : 0;
}

// Points into the record itself, not a copy, so later changes to the record show through it. It
// needs the fRecord that a successful Open sets.
const TMCColorRGBA8* ModelerSession::Colors() const {
  return reinterpret_cast<const TMCColorRGBA8*>(fRecord + kColorsOffset);
}
