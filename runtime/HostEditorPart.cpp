/*
 * Stores the values a modeling room sets on its host part and hands out the one working box that
 * the panes below it share. The setters only record their values; a redraw comes from Refresh,
 * which calls the base part's Redraw. A pane reaches the box by climbing its parents until it
 * meets this class.
 */
#include "runtime/HostEditorPart.h"

#include <cstdio>

HostEditorPart::HostEditorPart(const PartTemplate& part, const PartContextPtr& context, int32 resourceId)
    : HostPart(part, context, resourceId) {
  fBox.Adopt(new WorkingBox(context->fLog, context->fFileFormats));
}

void* HostEditorPart::FindInterface(const MCGUID& riid) {
  // The cast matters: this base can lie at another address than HostPart, and the caller gets a
  // bare void*.
  if (riid == IID_I3DEditorHostPart) return static_cast<I3DEditorHostPart*>(this);
  return HostPart::FindInterface(riid);
}

MCResult HostEditorPart::SetSceneSize(float size) {
  fSceneSize = size;
  return MC_S_OK;
}

MCResult HostEditorPart::GetWorkingBox(I3DShWorkingBox** box) {
  FillCountedSlot(reinterpret_cast<void**>(box), static_cast<I3DShWorkingBox*>(fBox.get()));
  return MC_S_OK;
}

MCResult HostEditorPart::SetMagnitude(float magnitude) {
  fMagnitude = magnitude;
  return MC_S_OK;
}

MCResult HostEditorPart::GetViewValues(float& first, float& second) {
  first = fViewValues[0];
  second = fViewValues[1];
  return MC_S_OK;
}

MCResult HostEditorPart::SetViewValues(float first, float second) {
  fViewValues[0] = first;
  fViewValues[1] = second;
  return MC_S_OK;
}

MCResult HostEditorPart::SetViewSetting(uint32 setting) {
  fViewSetting = setting;
  return MC_S_OK;
}

MCResult HostEditorPart::Refresh() { return Redraw(); }

MCResult HostEditorPart::BuildMenus() { return MC_S_OK; }
