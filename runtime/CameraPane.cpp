/*
 * Answers picking and projection by handing both to the pane's camera, converting between integer
 * screen points and the camera's float coordinates.
 */
#include "runtime/CameraPane.h"

#include <cmath>

#include "host/interfaces/InterfaceIds.h"

MCResult CameraPane::QueryInterface(const MCGUID& riid, void** ppvObj) {
  if (!ppvObj) return MC_E_INVALIDARG;
  if (riid == IID_I3DEditorHostPanePart || riid == IID_IMCUnknown) {
    FillCountedSlot(ppvObj, static_cast<I3DEditorHostPanePart*>(this));
    return MC_S_OK;
  }
  FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
  return MC_E_NOINTERFACE;
}

MCResult CameraPane::GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) {
  fCamera.PickRay(static_cast<float>(point.x), static_cast<float>(point.y), origin, direction);
  return MC_S_OK;
}

MCResult CameraPane::Project(const TVector3& position, TMCPoint& point, float& depth) {
  float px = 0, py = 0;
  // On MC_S_FALSE `point` keeps the caller's value; `depth` was handed straight to the camera.
  if (!fCamera.Project(position, px, py, depth)) return MC_S_FALSE;
  // lround rounds halves away from zero: 12.5 becomes 13.
  point = {static_cast<int32>(std::lround(px)), static_cast<int32>(std::lround(py))};
  return MC_S_OK;
}
