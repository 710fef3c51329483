// The working box, the preferences record, the display colours, the window title and the
// reference images.

#include <cmath>

#include "building/modeler/BuildingModeler.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/I3DEditorHostPart.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "host/interfaces/IMFDocument.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFWindow.h"
#include "host/interfaces/IShChangeManager.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

// Below this a grid spacing draws no line and places nothing.
constexpr double kMinGridSpacing = 1.0 / 16384.0;
constexpr int32 kGridPlaneCount = 3;
// Colours whose change the panes show at once: normal, selected, active-level normal.
constexpr int32 kRedrawnColors[] = {0, 2, 9};

// Infinity would pass the comparison alone, so finiteness is tested as well. Zero, negative
// values, not-a-number and exactly 1/16384 are all refused.
bool IsUsableSpacing(float spacing) { return std::isfinite(spacing) && spacing > kMinGridSpacing; }

// trunc(half / spacing) * spacing in double precision, 0 when that is not a finite length.
float GridOffset(float half, float spacing) {
  // This also keeps a zero spacing out of the division below.
  if (!IsUsableSpacing(spacing)) return 0.0f;
  // With half 5 and spacing 2 the quotient 2.5 is cut to 2 and the offset is 4, the longest run of
  // whole grid steps that fits in the half size. The remaining 1 turns up in the placement that
  // DefaultWorkingBox computes.
  const double offset = std::trunc(static_cast<double>(half) / spacing) * spacing;
  return std::isfinite(offset) ? static_cast<float>(offset) : 0.0f;
}

// Fills the caller's slot and returns the same pointer without a count of its own, so the result
// is valid only while the slot holds the plane. A missing plane throws instead of giving null,
// which lets callers chain a call straight onto the result.
I3DShGridPlane* GridPlane(I3DShWorkingBox* box, int32 index, TMCCountedPtr<I3DShGridPlane>& slot) {
  box->GetPlane(&slot, index);
  if (!slot) MC_THROW(MC_E_CANNOTCREATE);
  return slot.get();
}

}  // namespace

// Rebuilds the host's working box from the building's own data, after letting that data take the
// preferences if it is still marked to do so. Without a building or a working box the host is left
// as it is.
void BuildingModeler::DefaultWorkingBox() {
  // This has to come before the sizes and the spacing are read, since it may replace them.
  NewPrimitiveFromPrefs();
  if (!fBuilding || !fWorkingBox) return;
  const BuildingPrimData& data = fBuilding->GetData();
  const float spacing = data.fGridSpacing;
  const float hx = data.fWorkingBoxX / 2, hy = data.fWorkingBoxY / 2, hz = data.fWorkingBoxZ / 2;
  const float ox = GridOffset(hx, spacing), oy = GridOffset(hy, spacing);
  for (int32 i = 0; i < kGridPlaneCount; ++i) {
    // Declared inside the loop so that each plane gets an empty slot of its own and is let go
    // before the next one is asked for.
    TMCCountedPtr<I3DShGridPlane> plane;
    GridPlane(fWorkingBox, i, plane);
    // A spacing that is no usable length would only be refused by the host.
    if (IsUsableSpacing(spacing)) plane->SetGridSpacing(spacing, spacing);
  }
  fWorkingBox->SetCurrentPlane(0);
  TBBox3D box;
  box.fMin = TVector3(-hx, -hy, -hz);
  box.fMax = TVector3(hx, hy, hz);
  fWorkingBox->SetBox(box);
  TTransform3D placement;
  // Shifts the centred box so that its lower x and y edges fall on whole grid steps. For a width
  // of 10 and a spacing of 2, hx is 5 and ox is 4, so the shift is 1 and the box runs from -4 to
  // 6. With an unusable spacing the offsets are 0 and the box starts at 0. In z the shift is the
  // full half height, which puts the bottom at 0.
  placement.fTranslation = TVector3(hx - ox, hy - oy, hz);
  fWorkingBox->SetPlacement(placement);
  fWorkingBox->Refresh();
  if (fEditorHost) fEditorHost->Refresh();
  if (IsUsableSpacing(spacing)) SetSceneMagnitude(spacing / 2);
}

// The building keeps the magnitude even when there is no editor host to show it.
void BuildingModeler::SetSceneMagnitude(float magnitude) {
  if (fEditorHost) fEditorHost->SetMagnitude(magnitude);
  if (fBuilding) fBuilding->GetData().fSceneMagnitude = magnitude;
  if (!fEditorHost) return;
  // The two view values can only be set together, so they are read first and the second is handed
  // back unchanged.
  float first = 0, second = 0;
  fEditorHost->GetViewValues(first, second);
  fEditorHost->SetViewValues(magnitude, second);
}

// Copies the preferences into the building once. The flag drops only after a preferences record
// has been found, so a call made without one leaves the building waiting and a later call can
// still do the copy.
void BuildingModeler::NewPrimitiveFromPrefs() {
  if (!fBuilding) return;
  BuildingPrimData& data = fBuilding->GetData();
  if (!data.fTakeModelerPreferences) return;
  const ModelerPrefs* prefs = GetModelerPrefs();
  if (!prefs) return;
  data.fTakeModelerPreferences = 0;
  data.fWorkingBoxX = prefs->fWorkingBox[0];
  data.fWorkingBoxY = prefs->fWorkingBox[1];
  data.fWorkingBoxZ = prefs->fWorkingBox[2];
  data.fGridSpacing = prefs->fGridSpacing;
  data.fSnapDistance = prefs->fSnapDistance;
  data.fAngleStep = prefs->fAngleStep;
  data.fSnapping = prefs->fGridSnapping;
  // The position in this array is the only link between a value and its meaning: 0 is the level
  // height and 12 the stairway length. PrefsFromPrimitiveDimension writes the same order, and the
  // two must change together.
  const float* d = prefs->fDefaults;
  data.SetDefaultLevelHeight(d[0], 0);
  data.SetDefaultRoofMin(d[1]);
  data.SetDefaultRoofMax(d[2]);
  data.SetDefaultWallThickness(d[3]);
  data.SetDefaultFloorThickness(d[4], 0);
  data.SetDefaultCeilingThickness(d[5], 0);
  data.SetDefaultWindowHeight(d[6], 0);
  data.SetDefaultWindowLength(d[7]);
  data.SetDefaultWindowAltitude(d[8], 0);
  data.SetDefaultDoorHeight(d[9], 0);
  data.SetDefaultDoorLength(d[10]);
  data.SetDefaultStairwayWidth(d[11]);
  data.SetDefaultStairwayLength(d[12]);
}

// Stores the thirteen default dimensions back into the preferences. PrefsFromPrimitiveWB does the
// same for the working box, grid and snapping values, and the two together cover what
// NewPrimitiveFromPrefs reads.
void BuildingModeler::PrefsFromPrimitiveDimension() {
  ModelerPrefs* prefs = GetModelerPrefs();
  if (!prefs || !fBuilding) return;
  const BuildingPrimData& data = fBuilding->GetData();
  // The array is sized by the constant, so a larger count would still compile and fill the extra
  // entries with zero, while a smaller one would be rejected.
  const float defaults[kModelerPrefsDefaultCount] = {
      data.fDefaultLevelHeight,    data.fDefaultRoofMin,        data.fDefaultRoofMax,       data.fDefaultWallThickness,
      data.fDefaultFloorThickness, data.fDefaultCeilingThickness, data.fDefaultWindowHeight, data.fDefaultWindowLength,
      data.fDefaultWindowAltitude, data.fDefaultDoorHeight,     data.fDefaultDoorLength,    data.fDefaultStairwayWidth,
      data.fDefaultStairwayLength};
  for (int32 i = 0; i < kModelerPrefsDefaultCount; ++i) prefs->fDefaults[i] = defaults[i];
}

void BuildingModeler::PrefsFromPrimitiveWB() {
  ModelerPrefs* prefs = GetModelerPrefs();
  if (!prefs || !fBuilding) return;
  const BuildingPrimData& data = fBuilding->GetData();
  prefs->fWorkingBox[0] = data.fWorkingBoxX;
  prefs->fWorkingBox[1] = data.fWorkingBoxY;
  prefs->fWorkingBox[2] = data.fWorkingBoxZ;
  prefs->fGridSpacing = data.fGridSpacing;
  prefs->fSnapDistance = data.fSnapDistance;
  prefs->fAngleStep = data.fAngleStep;
  prefs->fGridSnapping = data.fSnapping;
}

// Brings the building's colours in line with the preferences, or with the defaults when there are
// none. If no colour differs the caches are left alone, so calling this repeatedly costs little.
void BuildingModeler::SetUIColors() {
  if (!fBuilding) return;
  const ModelerPrefs& prefs = GetPrefsOrDefaults();
  BuildingPrimData& data = fBuilding->GetData();
  bool changed = false, redraw = false;
  for (int32 k = 0; k < kModelerPrefsColorCount; ++k) {
    const TMCColorRGBA8 color = PrefsColorToBytes(prefs.fColors[k]);
    if (data.fColors[k] == color) continue;
    data.fColors[k] = color;
    changed = true;
    // Reached only for a colour that has changed. If colour 1 alone differs, the caches are
    // emptied but no update is started here; a change to colour 2 also starts one.
    for (const int32 shown : kRedrawnColors) redraw = redraw || shown == k;
  }
  if (!changed) return;
  // Every mesh and overlay the cache holds was painted with the old colours.
  fCache.Invalidate2DData();
  fCache.Invalidate3DData();
  fCache.InvalidateColors(0);
  fCache.InvalidateColors(1);
  if (redraw && HasWindow() && IsRoomActive()) ImmediateUpdate(1, 0);
}

// Builds the title from the object's name, the separator and the document's name. A missing
// document just leaves the last part empty, while a missing object or window throws.
void BuildingModeler::SetWindowTitle() {
  if (!fHostPrimitive) return;
  TMCString255 documentName;
  if (fDocument) fDocument->GetName(documentName);
  TMCCountedPtr<I3DShObject> object;
  fHostPrimitive->QueryInterface(IID_I3DShObject, object.AsSlot());
  if (!object) MC_THROW(MC_E_CANNOTCREATE);
  TMCString255 title;
  object->GetName(title);
  TMCString255 separator;
  {
    // The context lasts only for this block, so it is in force for the load and gone before the
    // window is looked up.
    const ResourceContext context;
    context.LoadString(separator, 157, 1);
  }
  title += separator;
  title += documentName;
  TMCCountedPtr<IMFWindow> window;
  if (fWindowPart) fWindowPart->QueryInterface(IID_IMFWindow, window.AsSlot());
  if (!window) MC_THROW(MC_E_CANNOTCREATE);
  window->SetTitle(title);
}

// The kind serves as the plane's index and also picks which path in the building is stored. An
// empty path is stored too, and turns the backdrop off.
void BuildingModeler::SetBackdropImageWithFile(const TMCString& path, int32 kind) {
  if (!fWorkingBox) MC_THROW(MC_E_CANNOTCREATE);
  TMCCountedPtr<I3DShGridPlane> plane;
  GridPlane(fWorkingBox, kind, plane)->SetImageFile(path);
  if (fBuilding) {
    BuildingPrimData& data = fBuilding->GetData();
    // A kind that is neither left-right nor top-bottom lands on the front-back path;
    // ActivateBackdrop chooses its flag in the same way.
    TMCDynamicString* stored = kind == kBackdropLeftRight   ? &data.fLeftRightImagePath
                               : kind == kBackdropTopBottom ? &data.fTopBottomImagePath
                                                            : &data.fFrontBackImagePath;
    *stored = path;
  }
  ActivateBackdrop(path.Length() > 0 ? 1 : 0, kind);
  if (fEditorHost) fEditorHost->Refresh();
  // Posted after the path and the flag are stored, so that listeners reading the building find the
  // new values.
  PostToSelectionChannel(0);
  if (HasWindow() && IsRoomActive()) ImmediateUpdate(0, 0);
}

void BuildingModeler::ActivateBackdrop(uint8 on, int32 kind) {
  if (!fWorkingBox) MC_THROW(MC_E_CANNOTCREATE);
  TMCCountedPtr<I3DShGridPlane> plane;
  GridPlane(fWorkingBox, kind, plane)->SetActive(on);
  if (fBuilding) {
    BuildingPrimData& data = fBuilding->GetData();
    uint8& flag = kind == kBackdropLeftRight   ? data.fLeftRightImageShown
                  : kind == kBackdropTopBottom ? data.fTopBottomImageShown
                                               : data.fFrontBackImageShown;
    flag = on;
  }
  if (fEditorHost) fEditorHost->Refresh();
  if (HasWindow() && IsRoomActive()) ImmediateUpdate(0, 0);
}

void BuildingModeler::SaveViewSettings() {
  if (fEditorHost && fBuilding) fBuilding->GetData().fViewArrangement = static_cast<int32>(fEditorHost->GetViewSetting());
}
