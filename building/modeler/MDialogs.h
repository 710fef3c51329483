#pragma once
// The modeler's small modal dialogs, built from the plug-in's "Dlog" resources, and their
// fields read and written by four-character part id. The caller runs the dialog through
// its own RunModal and Close; `DialogSession` does both ends for it.

#include "host/MCTypes.h"
#include "host/TMCCountedPtr.h"
#include "host/interfaces/IMFWindow.h"

class TMCString;

// Builds dialog `id` (taken as a signed 16-bit resource number) inside the plug-in's
// resource context, shows it and makes it current, and stores it in `out` (what `out`
// held is released). False, with `out` untouched, when the resource cannot be built or
// the part is no dialog window; a part that was shown then is closed and let go.
bool OpenDialog(IMFDialogPart** out, uint32 id);
// Writes the child part `partId` as "re32" or "str "; nothing when the part is missing.
void SetDialogValue(IMFDialogPart* dialog, float value, uint32 partId);
void SetDialogString(IMFDialogPart* dialog, const TMCString& text, uint32 partId);
// Reads the child part `partId` as "str ", "re32" or "in32" (a popup's chosen item);
// false, the destination untouched, when the part is missing or holds no such value.
bool GetDialogString(IMFDialogPart* dialog, TMCString& text, uint32 partId);
bool GetDialogValue(IMFDialogPart* dialog, float& value, uint32 partId);
bool GetDialogValue(IMFDialogPart* dialog, int32& value, uint32 partId);

// One run of a dialog: opened at construction, closed and released when it goes, on
// every path.
class DialogSession {
 public:
  explicit DialogSession(uint32 id) { OpenDialog(&fDialog, id); }
  DialogSession(const DialogSession&) = delete;
  DialogSession& operator=(const DialogSession&) = delete;
  ~DialogSession() {
    if (fDialog) fDialog->Close();
  }

  bool IsOpen() const { return fDialog.get() != nullptr; }
  IMFDialogPart* Get() const { return fDialog.get(); }
  // Whether the person confirmed; false for a dialog that is not open.
  bool Run() { return fDialog && fDialog->RunModal() != 0; }

 private:
  TMCCountedPtr<IMFDialogPart> fDialog;
};
