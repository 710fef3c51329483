/*
 * Creates drag-and-drop components through makers registered by kind. Both public calls log the
 * kind and share one path: look up the maker, run it, then query the result for the wanted
 * interface. A separate helper reads a tool id back from a candidate.
 */
#include "runtime/DragAndDropService.h"

#include <string>

namespace {
std::string KindText(uint32 kind) {
  std::string text(4, ' ');
  // The highest byte comes first: 0x424D4443 reads "BMDC".
  for (int i = 0; i < 4; ++i) text[static_cast<std::size_t>(i)] = static_cast<char>((kind >> (24 - 8 * i)) & 0xff);
  return text;
}
}  // namespace

MCResult DragAndDropService::Make(uint32 kind, const MCGUID& iid, void** slot) {
  FillCountedSlot<IMCUnknown>(slot, nullptr);
  const auto maker = fMakers.find(kind);
  if (maker == fMakers.end()) return MC_E_CANNOTCREATE;
  TMCCountedPtr<IMCUnknown> made;
  // A maker that reports success but fills nothing is treated as a failure too.
  if (maker->second(&made) != MC_S_OK || !made) return MC_E_CANNOTCREATE;
  return made->QueryInterface(iid, slot) == MC_S_OK && *slot ? MC_S_OK : MC_E_CANNOTCREATE;
}

MCResult DragAndDropService::MakeDropCandidate(IMFDropCandidate** candidate, uint32 kind) {
  fLog.Record("gDragAndDropUtilities.MakeDropCandidate " + KindText(kind));
  return Make(kind, IID_IMFDropCandidate, reinterpret_cast<void**>(candidate));
}

MCResult DragAndDropService::MakeDropArea(IMFDropArea** area, uint32 kind, IMFPart*) {
  fLog.Record("gDragAndDropUtilities.MakeDropArea " + KindText(kind));
  return Make(kind, IID_IMFDropArea, reinterpret_cast<void**>(area));
}

int32 DragAndDropService::ReadToolId(IMFDropCandidate* candidate, HostCallLog& log) {
  if (!candidate) return 0;
  // Exactly the 4 bytes of an int32 are the candidate's to write.
  int32 tool = 0;
  // The returned code is not looked at: a candidate that writes nothing leaves the initial 0.
  GuardBundleCall(log, "IMFDropCandidate::GetData", MC_E_FAIL,
                  [&] { return candidate->GetData(0, kDragDropTypeMove, &tool); });
  return tool;
}
