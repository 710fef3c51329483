#pragma once
// What each plug-in supplies to the support library's side of the plug-in protocol.

#include "host/MCGUID.h"

struct IMCUnknown;
class TBasicUnknown;

// A new component (count 1) for `classId`, or null when the plug-in makes no such class.
// May throw: the support library's factory turns an exception into a result code.
TBasicUnknown* MakeCOMObject(const MCGUID& classId);
// Called once after the host services are acquired, and once before they are released.
void Extension3DInit(IMCUnknown* root);
void Extension3DCleanup();
