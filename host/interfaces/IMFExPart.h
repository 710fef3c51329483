#pragma once
// What a plug-in implements to extend a host part (a pane, a panel control) and a host
// 3D editor pane; the host calls these.

#include "host/IMCUnknown.h"
#include "host/TMCPlatformEvent.h"
#include "host/TMCRect.h"
#include "host/interfaces/I3DShRenderable.h"

struct IMCGraphicContext;
struct I3DEditorHostPanePart;
struct IMFDropArea;
struct IMFDropCandidate;
struct IMFPart;
struct I3DShScene;

// What the camera tools of a pane may do: 1 all of them (a perspective view), 3 those of
// an orthographic view.
using TCameraToolsStatus = int32;

struct IMFExPart : public IMCUnknown {
  virtual MCResult SetShown(uint8 shown) = 0;
  // The window holding the part was shown (1) or hidden (0).
  virtual MCResult BaseWindowBecameVisible(uint8 shown) = 0;
  virtual MCResult SelfMouseMoved(const TMCPoint& point, const TMCModifiers& modifiers) = 0;
  virtual MCResult SelfMouseEntering(const TMCPoint& point) = 0;
  virtual MCResult SelfMouseStillInside(const TMCPoint& point) = 0;
  virtual MCResult SelfMouseLeaving() = 0;
  // Bit 0 of the answer: the press was consumed.
  virtual uint32 SelfMouseDown(const TMCPoint& point, const TMCPlatformEvent& event) = 0;
  virtual MCResult SelfDraw(IMCGraphicContext* context, const TMCRect& rect) = 0;
  virtual MCResult SelfPrepareToDestroy() = 0;
  virtual int32 SelfMenuAction(int32 command) = 0;
  virtual MCResult SelfPrepareMenus() = 0;
  virtual uint8 SelfKeyDown(const TMCPlatformEvent& event) = 0;
  virtual uint32 GetCursorID() = 0;
  virtual MCResult GetDropArea(const TMCPoint& point, IMFDropCandidate* candidate, uint32 flags,
                               IMFDropArea** area) = 0;
  // The host hands the part it extends before anything else.
  virtual MCResult SetHostPart(IMFPart* part) = 0;
  // The host built the part's whole subtree from a resource.
  virtual MCResult FinishCreateFromResource() = 0;
  // The window holding the part became the active one (1) or stopped being it (0).
  virtual MCResult SelfActivate(uint8 active) = 0;

 protected:
  ~IMFExPart() = default;
};

struct IEx3DEditorHostPanePart : public IMCUnknown {
  virtual MCResult Set3DEditorHostPanePart(I3DEditorHostPanePart* pane) = 0;
  virtual MCResult InvalidateRender(uint8 all, uint8 second) = 0;
  // The renderables of the pane; the host draws them.
  virtual MCResult SelfRenderDraw(TRenderable2DArray& out) = 0;
  virtual MCResult SelfRenderPickDraw() = 0;
  virtual MCResult GetLocationOfSelectionInGlobal(TVector3& location) = 0;
  virtual MCResult GetHitLocationInGlobal(const TMCPoint& point, TVector3& location) = 0;
  // When `wanted`, the scene the pane shows, into the counted slot `scene`.
  virtual MCResult GetCurrentScene(I3DShScene** scene, uint8 wanted) = 0;
  // Which camera tools the pane allows; the answer is `flag`.
  virtual MCResult GetCameraToolsStatus(TCameraToolsStatus& status, uint8& flag) = 0;
  // The host pane the extension was given; no reference is added.
  virtual I3DEditorHostPanePart* Get3DEditorHostPanePart() = 0;
  virtual MCResult BeginAreaRender() = 0;
  virtual MCResult EndAreaRender() = 0;
  virtual MCResult CameraMoved() = 0;

 protected:
  ~IEx3DEditorHostPanePart() = default;
};
