#pragma once
// A host window built from a window resource; also the interface of a dialog's window.

#include "host/IMCUnknown.h"

class TMCString;

struct IMFWindow : public IMCUnknown {
  // Lays out the parts after the window was built.
  virtual MCResult Prepare() = 0;
  virtual MCResult Show(uint8 show, uint8 select) = 0;
  virtual uint8 IsShown() = 0;
  virtual MCResult SetTitle(const TMCString& title) = 0;
  virtual MCResult GetTitle(TMCString& title) = 0;
  virtual MCResult Close() = 0;

 protected:
  ~IMFWindow() = default;
};

// A modal dialog. Running it never blocks here: the answer is queued by the person's
// script, else the dialog is cancelled.
struct IMFDialogPart : public IMCUnknown {
  // 1 when the user confirmed (OK), 0 for cancel.
  virtual uint8 RunModal() = 0;
  virtual MCResult Close() = 0;

 protected:
  ~IMFDialogPart() = default;
};
