// The shader plug-in's side of the plug-in protocol.

#include "host/sdk/PluginHooks.h"

void Extension3DInit(IMCUnknown*) {}

void Extension3DCleanup() {}

TBasicUnknown* MakeCOMObject(const MCGUID&) { return nullptr; }
