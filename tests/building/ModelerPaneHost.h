#pragma once
// The host's module object of a modeler, made where the modeler's own declarations are
// not in sight (the host and the plug-in each name the preferences record's size).

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShModule.h"
#include "runtime/HostEnvironment.h"
#include "runtime/HostPart.h"

class ResourceFile;

// A module object for `document` whose windows come from `resources`, with a preferences
// buffer of `prefsSize` bytes holding the host's defaults. Its panes' extensions are the
// plug-in's BuildingPanePart, made by the plug-in's factory in this process.
TMCCountedPtr<I3DShModule> MakeModelerHostModule(HostEnvironment& environment, const ResourceFile& resources,
                                                 IMFDocument* document, uint32 prefsSize);
// The first window the module made, or null.
HostPart* FirstWindowOf(I3DShModule* module);
