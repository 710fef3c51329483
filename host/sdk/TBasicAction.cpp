/*
 * Supplies the neutral behaviour of a command and of a drag tool, so that a derived class
 * overrides only what it needs. The two classes repeat the same defaults because they implement
 * different interfaces, and differ in GetName, Track and the ids they answer.
 */
#include "host/sdk/TBasicAction.h"

#include "host/TMCString.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"

MCResult TBasicAction::Do() { return MC_S_OK; }
MCResult TBasicAction::Undo() { return MC_E_NOTIMPL; }
MCResult TBasicAction::Redo() { return MC_E_NOTIMPL; }
uint8 TBasicAction::WillCauseChange() { return 1; }
uint8 TBasicAction::CanUndo() { return 1; }
MCResult TBasicAction::GetPartToRedraw(IMFPart** part) {
  // Empties the caller's slot even though there is no part, so no earlier pointer can be taken for
  // an answer; MC_S_FALSE marks this as a success without a result.
  FillCountedSlot<IMFPart>(reinterpret_cast<void**>(part), nullptr);
  return MC_S_FALSE;
}
MCResult TBasicAction::GetName(TMCString&) { return MC_E_NOTIMPL; }
uint8 TBasicAction::NeedsToPrepareMenus() { return 1; }

void* TBasicAction::GetInterface(const MCGUID& riid) {
  // The cast picks the IShAction base before the pointer becomes a void*, which carries no type to
  // adjust it by later.
  if (riid == IID_IShAction) return static_cast<IShAction*>(this);
  return TBasicUnknown::GetInterface(riid);
}

MCResult TBasicMouseAction::Do() { return MC_S_OK; }
MCResult TBasicMouseAction::Undo() { return MC_E_NOTIMPL; }
MCResult TBasicMouseAction::Redo() { return MC_E_NOTIMPL; }
uint8 TBasicMouseAction::WillCauseChange() { return 1; }
uint8 TBasicMouseAction::CanUndo() { return 1; }
MCResult TBasicMouseAction::GetPartToRedraw(IMFPart** part) {
  FillCountedSlot<IMFPart>(reinterpret_cast<void**>(part), nullptr);
  return MC_S_FALSE;
}
MCResult TBasicMouseAction::GetName(TMCString& name) {
  name = "No Name";
  return MC_S_OK;
}
uint8 TBasicMouseAction::NeedsToPrepareMenus() { return 1; }
// Neither the points nor the next-action slot is touched.
MCResult TBasicMouseAction::Track(IMCGraphicContext*, int16, TMCPoint&, TMCPoint&, TMCPoint&, uint8,
                                  IShMouseAction**) {
  return MC_S_OK;
}

void* TBasicMouseAction::GetInterface(const MCGUID& riid) {
  if (riid == IID_IShMouseAction) return static_cast<IShMouseAction*>(this);
  // IShMouseAction brings in IShAction, so both ids lead to the same drag tool.
  if (riid == IID_IShAction) return static_cast<IShAction*>(this);
  return TBasicUnknown::GetInterface(riid);
}
