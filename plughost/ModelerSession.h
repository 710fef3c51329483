#pragma once
// What plan, pick and the modeler mesh share: the scene read through the bundles, its first
// building and a modeler view of it, with the record's display colours written from the
// headless host's preferences as the modeler writes them before it draws.

#include <string>
#include <vector>

#include "building/primitive/IBuildingModelerView.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/IBuildingEditor.h"
#include "host/TBBox.h"
#include "host/TMCColor.h"
#include "host/TMCCountedPtr.h"
#include "plughost/SceneCommandSupport.h"
#include "runtime/HostEnvironment.h"

// The headless host's preference defaults of the three display colours the building's
// record leaves unset: inserted-object boxes and hole outlines, roof eave and spine lines.
inline constexpr TMCColorRGBA8 kPreferredObjectColor{255, 150, 60, 255};
inline constexpr TMCColorRGBA8 kPreferredEaveColor{90, 210, 110, 255};
inline constexpr TMCColorRGBA8 kPreferredSpineColor{235, 90, 90, 255};

class ModelerSession {
 public:
  explicit ModelerSession(const HostOptions& options);
  ~ModelerSession();

  // Reads `scene` and opens a view of its first building; false, with the reason on
  // stderr after "plughost COMMAND: ", when there is none.
  bool Open(const char* command, const std::string& scene);
  // Runs the edit verbs of `plughost edit` on the building, in order, and takes its box
  // again. Answers the exit code: 0 when every verb ran, 2 for a verb that cannot be read,
  // 1 for one the document refuses (the reason on stderr; the verbs after it do not run).
  int RunVerbs(const char* command, const std::vector<std::string>& verbs);
  // Sets the record's hole-edition byte.
  void SetHoleEdition(bool on);

  IBuildingModelerView& View() { return *fView; }
  const TBBox3D& Box() const { return fBox; }
  // The record's ten display colours.
  const TMCColorRGBA8* Colors() const;

 private:
  const HostOptions& fOptions;
  std::string fDataFolder;
  HostEnvironment fEnvironment;
  LoadedBundles fBundles;
  SceneDocument fDocument;
  TMCCountedPtr<IBuildingModelerView> fView;
  TMCCountedPtr<IBuildingEditor> fEditor;
  TMCCountedPtr<I3DExGeometricPrimitive> fGeometry;
  unsigned char* fRecord = nullptr;  // the building's parameter buffer, in the host's layout
  TBBox3D fBox;
};
