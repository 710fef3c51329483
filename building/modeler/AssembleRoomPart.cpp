/*
 * Keeps the panel's popup in step with the selected building and writes the user's choice back to
 * it. Showing events go through ShowRenderChoice, value changes through Receive to
 * HandleValueChange, and both find the building with GetPrimitive. That building is cached in
 * fBuilding for the length of one event, so every handler has to clear it on the way out,
 * exceptions included.
 */
#include "building/modeler/AssembleRoomPart.h"

#include "building/modeler/FindBuilding.h"
#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/I3DShInstance.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShTreeElement.h"
#include "host/interfaces/I3DShUtilities.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

// The building an object's geometry is, or null when a link is missing.
BuildingPrim* BuildingOfObject(I3DShObject* object) {
  TMCCountedPtr<I3DShPrimitive> primitive;
  if (object->QueryInterface(IID_I3DShPrimitive, primitive.AsSlot()) != MC_S_OK || !primitive) return nullptr;
  // The primitive's own reference ends on return, so GetPrimitive puts the result into its counted
  // pointer at once.
  return FindBuilding(primitive);
}

// The object of the selection: the first selected object, else the object shown by the
// first selected tree element when that is an instance.
TMCCountedPtr<I3DShObject> SelectedObject(I3DShSceneSelection* selection) {
  TMCCountedPtrArray<I3DShObject> objects;
  GetSelectedObjects(selection, IID_I3DShObject, objects);
  if (!objects.IsEmpty()) return TMCCountedPtr<I3DShObject>(objects[0]);
  // Tree elements are asked for only when no object is selected. Just the first one is looked at:
  // if it is no instance, the result is null even when a later one is.
  TMCCountedPtrArray<I3DShTreeElement> elements;
  GetSelectedObjects(selection, IID_I3DShTreeElement, elements);
  TMCCountedPtr<I3DShObject> object;
  TMCCountedPtr<I3DShInstance> instance;
  if (!elements.IsEmpty() && elements[0]->QueryInterface(IID_I3DShInstance, instance.AsSlot()) == MC_S_OK && instance)
    instance->GetObject(&object);
  return object;
}

}  // namespace

int32 ShownLevelIndex(BuildingPrim& building) {
  const int32 selector = building.GetData().fRenderedLevel;
  int32 first = 0, end = 0;
  // The range is half-open, so a span of one names a single level: 3 to 4 gives 3. A wider range
  // or a failed lookup falls through to the raw selector.
  if (building.GetLevelRange(selector, first, end) && end - first == 1) return first;
  return selector;
}

AssembleRoomPart* AssembleRoomPart::FromUnknown(IMCUnknown* unknown) {
  // The casts retrace, in reverse, those GetInterface makes for the class id. Nothing is checked,
  // so the unknown must come from that query.
  return static_cast<AssembleRoomPart*>(static_cast<TBasicUnknown*>(unknown));
}

void* AssembleRoomPart::GetInterface(const MCGUID& riid) {
  if (riid == CLSID_AssembleRoomPart) return static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(this));
  if (riid == IID_IMFExResponder) return static_cast<IMFExResponder*>(this);
  return TBasicPart::GetInterface(riid);
}

BuildingPrim* AssembleRoomPart::GetPrimitive() {
  // A building already found in this event is reused, so the steps of one event work on the same
  // one. The returned pointer is borrowed and must not be used after fBuilding is cleared.
  if (fBuilding) return fBuilding.get();
  TMCCountedPtr<I3DShSceneDocument> document;
  if (!gShell3DUtilities || gShell3DUtilities->GetSceneDocument(&document) != MC_S_OK || !document) return nullptr;
  TMCCountedPtr<I3DShSceneSelection> selection;
  if (document->QueryInterface(IID_I3DShSceneSelection, selection.AsSlot()) != MC_S_OK || !selection) return nullptr;
  const TMCCountedPtr<I3DShObject> object = SelectedObject(selection);
  if (object) fBuilding = BuildingOfObject(object);
  return fBuilding.get();
}

void AssembleRoomPart::ShowRenderChoice() {
  IMFPart* panel = GetHostPartNoAddRef();
  BuildingPrim* building = GetPrimitive();
  IMFPart* popup = panel ? panel->FindChildNoAddRef(kShowAllPopupId) : nullptr;
  // Without a building or the popup, the popup keeps its earlier value.
  if (building && popup) {
    const int32 code = building->GetData().fRenderAllLevels ? kRenderAllLevelsCode : kRenderOneLevelCode;
    popup->SetPartValue(&code, kPartValueInt32, 0, 1);
  }
  // Dropped even when nothing was shown, so the next event reads the selection again.
  fBuilding = nullptr;
}

MCResult AssembleRoomPart::FinishCreateFromResource() {
  try {
    ShowRenderChoice();
  } catch (...) {
    // An exception can leave ShowRenderChoice before its own release, so the building is let go
    // here too.
    fBuilding = nullptr;
    return HandleCurrentExceptionAsError("AssembleRoomPart::FinishCreateFromResource");
  }
  return MC_S_OK;
}

// The record may have changed while the panel was away (another building selected, the
// modeler stepping levels), so the popup is set again whenever the panel comes back.
MCResult AssembleRoomPart::SelfActivate(uint8 active) {
  try {
    if (active) ShowRenderChoice();
  } catch (...) {
    fBuilding = nullptr;
    return HandleCurrentExceptionAsError("AssembleRoomPart::SelfActivate");
  }
  // Covers deactivation, where ShowRenderChoice does not run.
  fBuilding = nullptr;
  return MC_S_OK;
}

MCResult AssembleRoomPart::SetShown(uint8 shown) {
  try {
    if (shown) ShowRenderChoice();
  } catch (...) {
    fBuilding = nullptr;
    return HandleCurrentExceptionAsError("AssembleRoomPart::SetShown");
  }
  fBuilding = nullptr;
  return MC_S_OK;
}

MCResult AssembleRoomPart::SelfPrepareToDestroy() {
  // Let go before the base class begins its teardown.
  fBuilding = nullptr;
  return TBasicPart::SelfPrepareToDestroy();
}

MCResult AssembleRoomPart::Receive(int32 message, IMFResponder* source, void*) {
  if (message != kPartValueChangedMessage || !source) return 0;
  MCResult answer = 0;
  try {
    answer = HandleValueChange(source);
  } catch (...) {
    answer = HandleCurrentExceptionAsError("AssembleRoomPart::Receive");
  }
  // Reached after success and after a logged exception alike, which lets HandleValueChange return
  // from anywhere without releasing the building.
  fBuilding = nullptr;
  return answer;
}

MCResult AssembleRoomPart::HandleValueChange(IMFResponder* source) {
  TMCCountedPtr<IMFPart> part;
  if (source->QueryInterface(IID_IMFPart, part.AsSlot()) != MC_S_OK || !part) return 0;
  BuildingPrim* building = GetPrimitive();
  if (!building) return 0;
  BuildingPrimData& data = building->GetData();
  switch (part->GetIMFPartID()) {
    case kShowAllPopupId: {
      int32 code = 0;
      if (part->GetPartValue(&code, kPartValueInt32) != MC_S_OK) return 0;
      // An unknown code is turned away before the record is touched, so it is neither stored nor
      // announced.
      if (code != kRenderAllLevelsCode && code != kRenderOneLevelCode) return 0;
      data.fRenderAllLevels = code == kRenderAllLevelsCode ? 1 : 0;
      break;
    }
    // Steps start from the level shown, so -2 (the top) and -4 (level 0) step too.
    case kShowLevelDownId:
      // With three levels and selector -2, the level shown is 2, so this asks for level 1;
      // stepping the raw selector would ask for -3.
      building->AssembleRoomShowLevel(ShownLevelIndex(*building) - 1);
      break;
    case kShowLevelUpId:
      building->AssembleRoomShowLevel(ShownLevelIndex(*building) + 1);
      break;
    default:
      return 0;
  }
  // Only the cases that changed something break out to here; the others have already returned 0.
  building->ExtensionDataChanged();
  return 1;
}
