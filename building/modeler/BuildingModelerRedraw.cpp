// The modeler's change channels: what it posts, and what it does with what it hears.

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/I3DEditorHostPanePart.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/I3DShSceneChannels.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IShChangeManager.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

// A message with no change manager or no channel is dropped silently, so callers need not test for
// either.
void Post(IChangeChannel* channel, uint32 code, IMCUnknown* object) {
  if (gChangeManager && channel) gChangeManager->PostMessage(channel, code, object);
}

// Whether two interface pointers belong to one object.
template <class T>
bool IsSameObject(IMCUnknown* object, const MCGUID& riid, T* other) {
  // Two null pointers do not count as the same object.
  if (!object || !other) return false;
  TMCCountedPtr<T> asked;
  // One object can have different addresses for its different interfaces, so it is asked for the
  // same interface as the other pointer before the two are compared.
  return object->QueryInterface(riid, asked.AsSlot()) == MC_S_OK && asked.get() == other;
}

}  // namespace

// Drops the 2D data, the 3D data and both sets of colours in any case; validity adds the cache as
// a whole.
void BuildingModeler::ClearCacheFlags(bool validity) {
  if (validity) fCache.InvalidateCache();
  fCache.Invalidate2DData();
  fCache.Invalidate3DData();
  fCache.InvalidateColors(0);
  fCache.InvalidateColors(1);
}

// Runs a whole update in one call: begin, update, end. The draw flag and the cache are settled
// before the update message because HandleUpdateChannel relies on them when it arrives. With
// drawNow 0 the panes are invalidated but not drawn by that handler, and the flag returns to 1
// afterwards.
void BuildingModeler::ImmediateUpdate(uint8 reset, int32 drawNow) {
  IMCUnknown* primitive = fHostPrimitive.get();
  Post(fUpdateChannel, kBeginUpdateCode, primitive);
  fDrawNow = drawNow ? 1 : 0;
  if (reset) ClearCacheFlags(true);
  Post(fUpdateChannel, kUpdateCode, primitive);
  fDrawNow = 1;
  Post(fUpdateChannel, kEndUpdateCode, primitive);
}

// Begin, post and end are ImmediateUpdate in three pieces, so that several updates can share one
// begin and end. A begin needs its end: fInUpdate stays set until the end message is heard.
void BuildingModeler::BeginImmediateUpdate() { Post(fUpdateChannel, kBeginUpdateCode, fHostPrimitive.get()); }

void BuildingModeler::PostImmediateUpdate(uint8 reset, int32 drawNow) {
  fDrawNow = drawNow ? 1 : 0;
  if (reset) ClearCacheFlags(true);
  Post(fUpdateChannel, kUpdateCode, fHostPrimitive.get());
}

void BuildingModeler::EndImmediateUpdate() {
  fDrawNow = 1;
  Post(fUpdateChannel, kEndUpdateCode, fHostPrimitive.get());
}

void BuildingModeler::PostToSelectionChannel(uint32 code) { Post(fSelectionChannel, code, fSelectionMessageObject.get()); }

// The null object addresses no one in particular: DataChanged answers this channel by clearing the
// cache and redrawing all its panes.
void BuildingModeler::RegularUpdate() { Post(fGlobalChannel, 0, nullptr); }

void BuildingModeler::CopyUnitsToCache() {
  const ModelerPrefs& prefs = GetPrefsOrDefaults();
  fCache.SetLengthUnit(PrefsUnit(prefs, 0));
  fCache.SetPreferences(static_cast<uint32>(PrefsUnit(prefs, 1)));
}

void BuildingModeler::InvalidateAllPanes(uint8 redraw) {
  for (uint32 i = 0; i < fPanes.GetElemCount(); ++i) {
    fPanes[i]->InvalidateRender(1, 0);
    // The two arrays are matched by index, and the test covers a pane that has no part at its
    // index.
    if (redraw && i < fPaneParts.GetElemCount()) fPaneParts[i]->Redraw();
  }
}

// Returns whether a message concerns this modeler, and through only which pane it is for. A null
// object or the modeler's own primitive means all panes, with only left null; the host pane of one
// of its panes means just that one. Anything else gives false, so modelers sharing the channel
// ignore each other's messages.
bool BuildingModeler::FindUpdateTargets(IMCUnknown* object, BuildingPanePart*& only) {
  only = nullptr;
  if (!object) return true;
  TMCCountedPtr<I3DEditorHostPanePart> hostPane;
  if (object->QueryInterface(IID_I3DEditorHostPanePart, hostPane.AsSlot()) == MC_S_OK && hostPane) {
    for (BuildingPanePart* pane : fPanes)
      if (pane->Get3DEditorHostPanePart() == hostPane.get()) {
        only = pane;
        return true;
      }
  }
  return IsSameObject<I3DShPrimitive>(object, IID_I3DShPrimitive, fHostPrimitive.get());
}

// The action codes are handled before the target test, so they count whatever object they carry.
void BuildingModeler::HandleUpdateChannel(uint32 code, IMCUnknown* object) {
  if (code == kEndActionCode) {
    // A count and not a flag, so actions may nest: after two begins and one end it is 1 and panes
    // are still held. Begins and ends must balance.
    --fHoldCount;
    return;
  }
  if (code == kBeginActionCode) {
    ++fHoldCount;
    return;
  }
  BuildingPanePart* only = nullptr;
  if (!FindUpdateTargets(object, only)) return;
  if (code == kUpdateCode) {
    for (BuildingPanePart* pane : fPanes) {
      if (only && pane != only) continue;
      // While an action is open the first argument is 0; it becomes 1 again once the hold count is
      // back to zero.
      pane->InvalidateRender(fHoldCount == 0 ? 1 : 0, 0);
      if (fDrawNow) pane->InternalSelfDraw(nullptr, nullptr);
    }
    return;
  }
  if (code != kBeginUpdateCode && code != kEndUpdateCode) return;
  const uint8 begin = code == kBeginUpdateCode ? 1 : 0;
  fInUpdate = begin;
  // Begin and end go to all the panes, even when the message named a single one.
  for (BuildingPanePart* pane : fPanes)
    if (I3DEditorHostPanePart* hostPane = pane->Get3DEditorHostPanePart()) hostPane->BeginEndUpdate(begin);
}

// Sorts a message by the channel it came in on. Apart from the end of an update, nothing is acted
// on while the window is missing or the room inactive. Exceptions raised while handling it stop
// here and the caller still gets MC_S_OK.
MCResult BuildingModeler::DataChanged(IChangeChannel* channel, uint32 code, IMCUnknown* object) {
  TBasicModule::DataChanged(channel, code, object);
  try {
    if (channel && channel == fUpdateChannel.get() && code == kEndUpdateCode) {
      // The run is over whether or not the room is active: a flag left set would keep
      // the panes from ever drawing again.
      BuildingPanePart* only = nullptr;
      if (FindUpdateTargets(object, only)) fInUpdate = 0;
    }
    if (!fWindowPart || !IsRoomActive() || !channel) return MC_S_OK;
    if (channel == fGlobalChannel.get()) {
      ClearCacheFlags(true);
      InvalidateAllPanes(1);
    } else if (channel == fUpdateChannel.get()) {
      HandleUpdateChannel(code, object);
    } else if (channel == fTimeChannel.get()) {
      // Time changes do not alter the building.
    } else if (channel == fSceneChannel.get()) {
      if (code == kSceneObjectRenamed && fHostPrimitive) {
        TMCCountedPtr<I3DShObject> own;
        fHostPrimitive->QueryInterface(IID_I3DShObject, own.AsSlot());
        // The channel carries renames of other objects too; only the name of the modeler's own
        // object is part of the title.
        if (IsSameObject<I3DShObject>(object, IID_I3DShObject, own.get())) SetWindowTitle();
      }
    } else if (IsSameObject<I3DShModule>(channel, IID_I3DShModule, GetHostModuleNoAddRef())) {
      // Units, working box and colours are brought up to date before the panes are invalidated, so
      // that the next drawing uses the new values.
      CopyUnitsToCache();
      DefaultWorkingBox();
      SetUIColors();
      InvalidateAllPanes(0);
      if (fWorkingBox) fWorkingBox->Refresh();
    }
  } catch (...) {
    HandleCurrentException("BuildingModeler::DataChanged");
  }
  return MC_S_OK;
}
