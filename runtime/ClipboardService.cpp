/*
 * Holds the current clipping and hands it out only to a caller asking for its type.
 */
#include "runtime/ClipboardService.h"

MCResult ClipboardService::PutClipping(IMFClipping* clipping) {
  fLog.Record(clipping ? "gClipboardUtilities.PutClipping" : "gClipboardUtilities.PutClipping (empty)");
  fClipping = clipping;
  return MC_S_OK;
}

MCResult ClipboardService::GetClipping(IMFClipping** clipping, uint32 type) {
  fLog.Record("gClipboardUtilities.GetClipping");
  // The type is asked anew on each call; a clipping that throws counts as type 0.
  const uint32 held = fClipping ? GuardBundleCall(fLog, "IMFClipping::GetType", 0u, [&] { return fClipping->GetType(); }) : 0;
  IMFClipping* answer = fClipping && held == type ? fClipping.get() : nullptr;
  FillCountedSlot(reinterpret_cast<void**>(clipping), answer);
  return answer ? MC_S_OK : MC_S_FALSE;
}
