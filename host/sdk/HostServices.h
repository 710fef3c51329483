#pragma once
// The process-wide counted pointers to the host's services. MCDllInit fills them from
// the root the host hands in; MCDllCleanUp releases them.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShUtilities.h"
#include "host/interfaces/IMCMemoryService.h"
#include "host/interfaces/IMFPartUtilities.h"
#include "host/interfaces/IShActionManager.h"
#include "host/interfaces/IShChangeManager.h"
#include "host/interfaces/IShClipboardUtilities.h"
#include "host/interfaces/IShComponentUtilities.h"
#include "host/interfaces/IShDragAndDropUtilities.h"
#include "host/interfaces/IShFileFormatUtilities.h"
#include "host/interfaces/IShFileUtilities.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "host/interfaces/IShResourceUtilities.h"
#include "host/interfaces/IShUtilities.h"

extern TMCCountedPtr<IMCMemoryService> gMemoryService;
extern TMCCountedPtr<IShResourceUtilities> gResourceUtilities;
extern TMCCountedPtr<IMFPartUtilities> gPartUtilities;
extern TMCCountedPtr<IShActionManager> gActionManager;
extern TMCCountedPtr<IShMenuUtilities> gMenuUtilities;
extern TMCCountedPtr<IShChangeManager> gChangeManager;
extern TMCCountedPtr<I3DShUtilities> gShell3DUtilities;
extern TMCCountedPtr<IShUtilities> gShellUtilities;
extern TMCCountedPtr<IShFileUtilities> gFileUtilities;
extern TMCCountedPtr<IShFileFormatUtilities> gFileFormatUtilities;
extern TMCCountedPtr<IShComponentUtilities> gComponentUtilities;
extern TMCCountedPtr<IShClipboardUtilities> gClipboardUtilities;
extern TMCCountedPtr<IShDragAndDropUtilities> gDragAndDropUtilities;
extern bool gIsRenderingNode;

// Queries `root` once for each service (a service the root does not answer stays null),
// binds the memory service for all later allocation and sets gIsRenderingNode.
void MCAcquireHostServices(IMCUnknown* root);
// Releases every service, the memory service last.
void MCReleaseHostServices();
