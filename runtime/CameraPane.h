#pragma once
// A pane known only by its camera, living on the caller's stack and counting nothing: the
// plan and pick commands, tests and benchmarks pick and project through it where no
// window exists. It has no display object, extension, camera element or drawing of its
// own (MC_E_NOTIMPL), and nothing to redraw (the update calls answer MC_S_OK).

#include "host/interfaces/I3DEditorHostPanePart.h"
#include "runtime/PaneCamera.h"

class CameraPane : public I3DEditorHostPanePart {
 public:
  CameraPane(int32 cameraType, int32 width, int32 height) : fCamera(cameraType, width, height) {}

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override;
  uint32 AddRef() override { return 1; }
  uint32 Release() override { return 1; }

  MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) override;
  MCResult Project(const TVector3& position, TMCPoint& point, float& depth) override;
  int32 GetCameraType() override { return fCamera.GetType(); }
  MCResult GetCamera(I3DShTreeElement**) override { return MC_E_NOTIMPL; }
  MCResult GetDisplayObject(I3DShDisplayObject**) override { return MC_E_NOTIMPL; }
  MCResult GetExtension(IMCUnknown**) override { return MC_E_NOTIMPL; }
  MCResult InvalidateRender(uint8, uint8) override { return MC_S_OK; }
  MCResult BeginEndUpdate(uint8) override { return MC_S_OK; }
  MCResult SetUpdateState(uint8) override { return MC_S_OK; }
  MCResult ZoomToRect(const TMCRect&) override { return MC_S_OK; }
  MCResult Draw(IMCGraphicContext*, const TMCRect*, I3DShSceneDocument*) override { return MC_E_NOTIMPL; }

  PaneCamera& GetCameraSettings() { return fCamera; }

 protected:
  ~CameraPane() = default;

 private:
  PaneCamera fCamera;
};
