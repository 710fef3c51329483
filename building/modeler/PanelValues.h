#pragma once
// Reading and writing the typed values of the properties panel's parts: floats as
// "re32", integers and popup option codes as "in32", check boxes as "bool", names as
// "str ". A float holding the mixed marker -2^31, or an integer holding -1, is shown as
// the text "diff". A part the panel needs and does not find raises TMCException
// 0x80010005 with the source file MBuildingProperties and the line of the call.

#include "host/MCTypes.h"

class TMCString;
struct IMFPart;

inline constexpr float kMixedFloat = -2147483648.0f;
inline constexpr int32 kMixedInteger = -1;
inline constexpr int32 kOption0 = 0x4f707430;  // "Opt0"; "Opt1" to "Opt9" follow
inline constexpr int32 kNoOption = 0x4e6f5074;  // "NoPt": matches no option
inline constexpr const char* kMixedText = "diff";

constexpr int32 OptionCode(int32 n) { return kOption0 + n; }

[[noreturn]] void ThrowMissingPart(int32 line);
// The part `id` inside `parent`'s subtree; raises the failure when it is missing.
IMFPart* RequirePart(IMFPart* parent, uint32 id, int32 line);
#define PANEL_PART(parent, id) RequirePart((parent), (id), __LINE__)

void ShowGroup(IMFPart* panel, uint32 id, bool show);
void ShowReal(IMFPart* group, uint32 id, float value);
void ShowInteger(IMFPart* group, uint32 id, int32 value);
void ShowOption(IMFPart* group, uint32 id, int32 code);
void ShowCheck(IMFPart* group, uint32 id, bool on);
void ShowText(IMFPart* group, uint32 id, const TMCString& text);
// "Opt1" when `value` equals the default exactly, "Opt2" otherwise.
void ShowAutomatic(IMFPart* group, uint32 id, float value, float automatic);

// False when the part holds no value of the type, or, for a float, none that is finite.
bool ReadReal(IMFPart* part, float& value);
bool ReadInteger(IMFPart* part, int32& value);
bool ReadCheck(IMFPart* part, uint8& value);
bool ReadText(IMFPart* part, TMCString& text);
void WriteReal(IMFPart* part, float value);
