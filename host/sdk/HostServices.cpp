/*
 * Holds the global service pointers and fills or empties them as a set. Acquisition takes the
 * memory service first and binds it before the other queries run; release goes the other way and
 * unbinds it after the other services are gone. Code that uses a global between the two calls must
 * allow for null, since a refused query is not reported.
 */
#include "host/sdk/HostServices.h"

#include "host/MCMemory.h"
#include "host/interfaces/InterfaceIds.h"

TMCCountedPtr<IMCMemoryService> gMemoryService;
TMCCountedPtr<IShResourceUtilities> gResourceUtilities;
TMCCountedPtr<IMFPartUtilities> gPartUtilities;
TMCCountedPtr<IShActionManager> gActionManager;
TMCCountedPtr<IShMenuUtilities> gMenuUtilities;
TMCCountedPtr<IShChangeManager> gChangeManager;
TMCCountedPtr<I3DShUtilities> gShell3DUtilities;
TMCCountedPtr<IShUtilities> gShellUtilities;
TMCCountedPtr<IShFileUtilities> gFileUtilities;
TMCCountedPtr<IShFileFormatUtilities> gFileFormatUtilities;
TMCCountedPtr<IShComponentUtilities> gComponentUtilities;
TMCCountedPtr<IShClipboardUtilities> gClipboardUtilities;
TMCCountedPtr<IShDragAndDropUtilities> gDragAndDropUtilities;
bool gIsRenderingNode = false;

namespace {

// T comes from the slot alone, so the caller must pass the id that belongs to the slot's
// interface.
template <class T>
void Acquire(IMCUnknown* root, const MCGUID& iid, TMCCountedPtr<T>& slot) {
  // Lets go of a service kept from an earlier acquisition before the root is asked again.
  slot = nullptr;
  // Only MC_S_OK counts as an answer; after any other result the slot is forced back to null,
  // whatever the query left in it.
  if (root->QueryInterface(iid, slot.AsSlot()) != MC_S_OK) slot = nullptr;
}

}  // namespace

void MCAcquireHostServices(IMCUnknown* root) {
  // A null root leaves the globals and the binding as they were.
  if (!root) return;
  Acquire(root, IID_IMCMemoryService, gMemoryService);
  MCBindMemoryService(gMemoryService.get());
  Acquire(root, IID_IShResourceUtilities, gResourceUtilities);
  Acquire(root, IID_IMFPartUtilities, gPartUtilities);
  Acquire(root, IID_IShActionManager, gActionManager);
  Acquire(root, IID_IShMenuUtilities, gMenuUtilities);
  Acquire(root, IID_IShChangeManager, gChangeManager);
  Acquire(root, IID_I3DShUtilities, gShell3DUtilities);
  Acquire(root, IID_IShUtilities, gShellUtilities);
  Acquire(root, IID_IShFileUtilities, gFileUtilities);
  Acquire(root, IID_IShFileFormatUtilities, gFileFormatUtilities);
  Acquire(root, IID_IShComponentUtilities, gComponentUtilities);
  Acquire(root, IID_IShClipboardUtilities, gClipboardUtilities);
  Acquire(root, IID_IShDragAndDropUtilities, gDragAndDropUtilities);
  // Has to follow the acquisition of gShell3DUtilities; the null test makes the flag false when
  // that service is absent.
  gIsRenderingNode = gShell3DUtilities && gShell3DUtilities->IsRenderingNode();
}

void MCReleaseHostServices() {
  gResourceUtilities = nullptr;
  gPartUtilities = nullptr;
  gActionManager = nullptr;
  gMenuUtilities = nullptr;
  gChangeManager = nullptr;
  gShell3DUtilities = nullptr;
  gShellUtilities = nullptr;
  gFileUtilities = nullptr;
  gFileFormatUtilities = nullptr;
  gComponentUtilities = nullptr;
  gClipboardUtilities = nullptr;
  gDragAndDropUtilities = nullptr;
  gIsRenderingNode = false;
  // Unbinds before the last pointer is cleared, so that allocation is not left bound to a service
  // this library no longer holds.
  MCBindMemoryService(nullptr);
  gMemoryService = nullptr;
}
