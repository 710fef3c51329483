/*
 * Gives part extensions, drop candidates and drop areas their do-nothing behaviour. The one piece
 * of state is the counted host part: SetHostPart stores it, GetSourceID reads it and
 * SelfPrepareToDestroy drops it. Each GetInterface tests its own ids and then hands the query to
 * its base class.
 */
#include "host/sdk/TBasicPart.h"

#include "host/interfaces/InterfaceIds.h"

MCResult TBasicPart::SetShown(uint8) { return MC_S_OK; }
MCResult TBasicPart::BaseWindowBecameVisible(uint8) { return MC_S_OK; }
MCResult TBasicPart::SelfMouseMoved(const TMCPoint&, const TMCModifiers&) { return MC_S_OK; }
MCResult TBasicPart::SelfMouseEntering(const TMCPoint&) { return MC_S_OK; }
MCResult TBasicPart::SelfMouseStillInside(const TMCPoint&) { return MC_S_OK; }
MCResult TBasicPart::SelfMouseLeaving() { return MC_S_OK; }
uint32 TBasicPart::SelfMouseDown(const TMCPoint&, const TMCPlatformEvent&) { return 0; }
MCResult TBasicPart::SelfDraw(IMCGraphicContext*, const TMCRect&) { return MC_S_OK; }
MCResult TBasicPart::SelfPrepareToDestroy() {
  // Gives up the reference here instead of waiting for the destructor. An override that does not
  // call this version keeps the host part held until the extension itself goes.
  fHostPart = nullptr;
  return MC_S_OK;
}
int32 TBasicPart::SelfMenuAction(int32) { return 0; }
MCResult TBasicPart::SelfPrepareMenus() { return MC_S_OK; }
uint8 TBasicPart::SelfKeyDown(const TMCPlatformEvent&) { return 0; }
uint32 TBasicPart::GetCursorID() { return 0; }
MCResult TBasicPart::GetDropArea(const TMCPoint&, IMFDropCandidate*, uint32, IMFDropArea** area) {
  FillCountedSlot<IMFDropArea>(reinterpret_cast<void**>(area), nullptr);
  return MC_E_NOTIMPL;
}
MCResult TBasicPart::SetHostPart(IMFPart* part) {
  // Replaces any earlier part, and null is accepted and simply clears it.
  fHostPart = part;
  return MC_S_OK;
}
MCResult TBasicPart::FinishCreateFromResource() { return MC_S_OK; }
MCResult TBasicPart::SelfActivate(uint8) { return MC_S_OK; }
// Answers 0 before a host part is set and again after SelfPrepareToDestroy.
uint32 TBasicPart::GetSourceID() { return fHostPart ? fHostPart->GetIMFPartID() : 0; }

void* TBasicPart::GetInterface(const MCGUID& riid) {
  if (riid == IID_IMFExPart) return static_cast<IMFExPart*>(this);
  if (riid == IID_IMFResponder) return static_cast<IMFResponder*>(this);
  return TBasicUnknown::GetInterface(riid);
}

MCResult TBasicDropCandidate::GetData(uint32, uint32, void*) { return MC_E_NOTIMPL; }

void* TBasicDropCandidate::GetInterface(const MCGUID& riid) {
  if (riid == IID_IMFDropCandidate) return static_cast<IMFDropCandidate*>(this);
  // Falls back to TBasicPart, not TBasicUnknown, so a candidate still answers as a part extension
  // and responder.
  return TBasicPart::GetInterface(riid);
}

uint8 TBasicDropArea::AcceptsDrop(IMFDropCandidate*) { return 1; }
// Leaves flags unchanged. AcceptsDrop says yes by default, so a derived area that takes data has
// to do the insertion here.
int32 TBasicDropArea::ReceiveDrop(IMFDropCandidate*, uint32&, uint32, const TMCPoint&) { return 0; }

void* TBasicDropArea::GetInterface(const MCGUID& riid) {
  if (riid == IID_IMFDropArea) return static_cast<IMFDropArea*>(this);
  return TBasicUnknown::GetInterface(riid);
}
