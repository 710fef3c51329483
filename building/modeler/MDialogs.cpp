/*
 * Builds dialogs from resources and moves values in and out of their fields. OpenDialog creates
 * the part, shows its window and hands out its dialog interface. The typed get and set functions
 * then reach a field through FindField, which looks the child part up anew on each call, and pass
 * the value's address together with a type code.
 */
#include "building/modeler/MDialogs.h"

#include "building/primitive/ResourceContext.h"
#include "host/TMCString.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFPartUtilities.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

// The result is the pointer that `field` owns, so it is valid only while the caller keeps `field`.
IMFPart* FindField(IMFDialogPart* dialog, uint32 partId, TMCCountedPtr<IMFPart>& field) {
  if (!dialog) return nullptr;
  TMCCountedPtr<IMFPart> part;
  if (dialog->QueryInterface(IID_IMFPart, part.AsSlot()) != MC_S_OK || !part) return nullptr;
  part->FindChildPart(&field, partId);
  return field.get();
}

// The value travels as an untyped address, so `type` must match the variable behind it:
// kPartValueReal32 needs a float, for instance.
bool ReadField(IMFDialogPart* dialog, void* value, uint32 type, uint32 partId) {
  TMCCountedPtr<IMFPart> field;
  return FindField(dialog, partId, field) && field->GetPartValue(value, type) == MC_S_OK;
}

void WriteField(IMFDialogPart* dialog, const void* value, uint32 type, uint32 partId) {
  TMCCountedPtr<IMFPart> field;
  if (FindField(dialog, partId, field)) field->SetPartValue(value, type, 1, 0);
}

}  // namespace

bool OpenDialog(IMFDialogPart** out, uint32 id) {
  if (!gPartUtilities) return false;
  TMCCountedPtr<IMFPart> part;
  {
    // The inner block limits the plug-in's resource context to the creation of the part; it has
    // ended before the window is shown.
    const ResourceContext context;
    gPartUtilities->CreatePartFromResource(&part, kResourceTypeDialog, static_cast<int16>(id));
  }
  if (!part) return false;
  TMCCountedPtr<IMFWindow> window;
  if (part->QueryInterface(IID_IMFWindow, window.AsSlot()) != MC_S_OK || !window) return false;
  window->Show(1, 1);
  TMCCountedPtr<IMFDialogPart> dialog;
  // A null `out` also leads to the closing path below, since nobody could then close the dialog.
  if (out && part->QueryInterface(IID_IMFDialogPart, dialog.AsSlot()) == MC_S_OK && dialog) {
    FillCountedSlot(reinterpret_cast<void**>(out), dialog.get());
    return true;
  }
  // Shown but of no use to the caller: it must not stay on screen.
  window->Close();
  return false;
}

void SetDialogValue(IMFDialogPart* dialog, float value, uint32 partId) {
  WriteField(dialog, &value, kPartValueReal32, partId);
}

void SetDialogString(IMFDialogPart* dialog, const TMCString& text, uint32 partId) {
  WriteField(dialog, &text, kPartValueString, partId);
}

bool GetDialogString(IMFDialogPart* dialog, TMCString& text, uint32 partId) {
  // Reading into a local first keeps a failed read from changing the caller's text.
  TMCString255 read;
  if (!ReadField(dialog, &read, kPartValueString, partId)) return false;
  text = read;
  return true;
}

bool GetDialogValue(IMFDialogPart* dialog, float& value, uint32 partId) {
  float read = 0;
  if (!ReadField(dialog, &read, kPartValueReal32, partId)) return false;
  value = read;
  return true;
}

bool GetDialogValue(IMFDialogPart* dialog, int32& value, uint32 partId) {
  int32 read = 0;
  if (!ReadField(dialog, &read, kPartValueInt32, partId)) return false;
  value = read;
  return true;
}
