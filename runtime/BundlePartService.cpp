/*
 * Serves a bundle's requests for messages and user interface parts, recording each one in the
 * host's call log first. Parts come from a template in the bundle's resources or, by class name,
 * as a plain frame. When no part can be made, the caller's slot is filled with null and
 * MC_E_CANNOTCREATE is returned.
 */
#include "runtime/BundlePartService.h"

#include "host/TMCString.h"
#include "runtime/ResourceFile.h"

MCResult BundlePartService::ShowMessage(const TMCString& message) {
  fContext->fLog.Record(std::string("gPartUtilities.ShowMessage \"") + message.StrGet() + "\"");
  return fMessages.ShowMessage(message);
}

MCResult BundlePartService::CreatePartFromResource(IMFPart** part, uint32 type, int16 id) {
  fContext->fLog.Record("gPartUtilities.CreatePartFromResource " + PartIdText(type) + " " + std::to_string(id));
  // A context without resources is treated like a part that was not found.
  const PartTemplate* found = fContext->fResources ? fContext->fResources->FindPart(type, id) : nullptr;
  if (!found) {
    FillCountedSlot<IMFPart>(reinterpret_cast<void**>(part), nullptr);
    return MC_E_CANNOTCREATE;
  }
  TMCCountedPtr<HostPart> made = HostPart::Build(*found, fContext, id);
  FillCountedSlot(reinterpret_cast<void**>(part), static_cast<IMFPart*>(made.get()));
  return MC_S_OK;
}

MCResult BundlePartService::CreatePartByClassName(IMFPart** part, const TMCString& className, uint8 visible,
                                                  uint8 enabled) {
  fContext->fLog.Record(std::string("gPartUtilities.CreatePartByClassName ") + className.StrGet());
  if (className != "TMFFramePart") {
    FillCountedSlot<IMFPart>(reinterpret_cast<void**>(part), nullptr);
    return MC_E_CANNOTCREATE;
  }
  TMCCountedPtr<HostPart> made = HostPart::MakeFrame(fContext);
  // Visibility and enabling are set before the caller receives the part.
  made->ShowPart(visible, 0);
  made->EnablePart(enabled, 0);
  FillCountedSlot(reinterpret_cast<void**>(part), static_cast<IMFPart*>(made.get()));
  return MC_S_OK;
}
