/*
 * Moves typed values between the modeler and the parts of its properties panel. The Show functions
 * find a part by id below the given parent and write to it, and a missing part ends the call with
 * an exception. The Read functions and WriteReal take a part the caller has already found, and the
 * Read functions report failure as false.
 */
#include "building/modeler/PanelValues.h"

#include <cmath>

#include "host/TMCException.h"
#include "host/TMCString.h"
#include "host/interfaces/IMFPart.h"

void ThrowMissingPart(int32 line) { throw TMCException(static_cast<MCResult>(0x80010005u), "MBuildingProperties", line); }

// A null parent counts as a missing part. PANEL_PART passes the line where it is written, so a
// failure inside a Show function reports that function's line, not its caller's.
IMFPart* RequirePart(IMFPart* parent, uint32 id, int32 line) {
  IMFPart* part = parent ? parent->FindChildNoAddRef(id) : nullptr;
  if (!part) ThrowMissingPart(line);
  return part;
}

void ShowGroup(IMFPart* panel, uint32 id, bool show) { PANEL_PART(panel, id)->ShowPart(show ? 1 : 0, 0); }

void ShowReal(IMFPart* group, uint32 id, float value) {
  IMFPart* part = PANEL_PART(group, id);
  // The marker -2^31 is a power of two and exact in a float, so it can be tested with ==.
  if (value == kMixedFloat) {
    const TMCString15 text(kMixedText);
    part->SetPartValue(&text, kPartValueString, 0, 0);
    return;
  }
  part->SetPartValue(&value, kPartValueReal32, 0, 0);
}

void ShowInteger(IMFPart* group, uint32 id, int32 value) {
  IMFPart* part = PANEL_PART(group, id);
  if (value == kMixedInteger) {
    const TMCString15 text(kMixedText);
    part->SetPartValue(&text, kPartValueString, 0, 0);
    return;
  }
  part->SetPartValue(&value, kPartValueInt32, 0, 0);
}

// The code is written as it is: OptionCode(2), for example, is sent as 0x4f707432, which spells
// "Opt2".
void ShowOption(IMFPart* group, uint32 id, int32 code) { PANEL_PART(group, id)->SetPartValue(&code, kPartValueInt32, 0, 0); }

void ShowCheck(IMFPart* group, uint32 id, bool on) {
  const uint8 value = on ? 1 : 0;
  PANEL_PART(group, id)->SetPartValue(&value, kPartValueBool, 0, 0);
}

void ShowText(IMFPart* group, uint32 id, const TMCString& text) {
  PANEL_PART(group, id)->SetPartValue(&text, kPartValueString, 0, 0);
}

void ShowAutomatic(IMFPart* group, uint32 id, float value, float automatic) {
  ShowOption(group, id, OptionCode(value == automatic ? 1 : 2));
}

bool ReadReal(IMFPart* part, float& value) {
  // Read into a local first, so that the caller's value stays unchanged when the part fails or
  // holds NaN or infinity.
  float read = 0;
  if (part->GetPartValue(&read, kPartValueReal32) != MC_S_OK || !std::isfinite(read)) return false;
  value = read;
  return true;
}

bool ReadInteger(IMFPart* part, int32& value) { return part->GetPartValue(&value, kPartValueInt32) == MC_S_OK; }

bool ReadCheck(IMFPart* part, uint8& value) { return part->GetPartValue(&value, kPartValueBool) == MC_S_OK; }

bool ReadText(IMFPart* part, TMCString& text) { return part->GetPartValue(&text, kPartValueString) == MC_S_OK; }

void WriteReal(IMFPart* part, float value) { part->SetPartValue(&value, kPartValueReal32, 0, 0); }
