/*
 * Keeps the parts beside a type part in step with the option chosen there. A change arrives
 * through Receive or is noticed at the next SelfDraw; both go through Apply, which calls SetOption
 * and remembers the option, so that the same one is not applied twice in a row.
 */
#include "shaders/components/TParamChooserPart.h"

#include "host/interfaces/InterfaceIds.h"

namespace {

constexpr uint32 kTypePartId = MakeFourCC("Type");
// The most parts one chooser changes.
constexpr int kMaxParts = 9;

}  // namespace

void* TParamChooserPart::GetInterface(const MCGUID& riid) {
  if (riid == GetClassId()) return static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(this));
  if (riid == IID_IMFExResponder) return static_cast<IMFExResponder*>(this);
  return TBasicPart::GetInterface(riid);
}

MCResult TParamChooserPart::FinishCreateFromResource() {
  IMFPart* host = GetHostPartNoAddRef();
  fTypePart = host ? host->FindChildNoAddRef(kTypePartId) : nullptr;
  // Option 0 counts as already applied, so an initial 0 triggers no update.
  fLastOption = 0;
  return MC_S_OK;
}

MCResult TParamChooserPart::SelfDraw(IMCGraphicContext* context, const TMCRect& rect) {
  if (fTypePart) {
    int32 option = 0;
    fTypePart->GetPartValue(&option, kPartValueInt32);
    if (option != fLastOption) Apply(option);
  }
  return TBasicPart::SelfDraw(context, rect);
}

MCResult TParamChooserPart::SelfPrepareToDestroy() {
  // The pointer was taken without a reference, so it is dropped before the base class prepares for
  // destruction.
  fTypePart = nullptr;
  return TBasicPart::SelfPrepareToDestroy();
}

MCResult TParamChooserPart::Receive(int32 message, IMFResponder* source, void*) {
  if (message != kPartValueChangedMessage || !source) return MC_S_OK;
  TMCCountedPtr<IMFPart> part;
  if (source->QueryInterface(IID_IMFPart, part.AsSlot()) != MC_S_OK || !part) return MC_S_OK;
  if (part->GetIMFPartID() != kTypePartId) return MC_S_OK;
  int32 option = 0;
  part->GetPartValue(&option, kPartValueInt32);
  if (option != fLastOption && GetHostPartNoAddRef()) Apply(option);
  return MC_S_OK;
}

void TParamChooserPart::Apply(int32 option) {
  SetOption(option);
  fLastOption = option;
}

void TParamChooserPart::ShowParts(const uint32* ids, const Show* shows, int count) const {
  IMFPart* host = GetHostPartNoAddRef();
  if (!host || count > kMaxParts) return;
  IMFPart* parts[kMaxParts] = {};
  // All ids are looked up before a part is changed, so one missing child leaves the whole set as
  // it was.
  for (int k = 0; k < count; ++k)
    if (!(parts[k] = host->FindChildNoAddRef(ids[k]))) return;
  for (int k = 0; k < count; ++k)
    if (shows[k] != Show::kUnchanged) parts[k]->ShowPart(shows[k] == Show::kShow ? 1 : 0, 1);
}
