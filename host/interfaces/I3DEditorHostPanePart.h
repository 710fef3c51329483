#pragma once
// The host's 3D editor pane: its view (camera type, camera, projection), its display
// object, its pick rays and its render state; the plug-in extends it with an
// IEx3DEditorHostPanePart.

#include "host/IMCUnknown.h"
#include "host/TMCRect.h"
#include "host/TVector.h"
#include "host/interfaces/I3DShRenderable.h"

class TMCString;
struct IMCGraphicContext;
struct I3DShSceneDocument;
struct I3DShTreeElement;

// Camera types: 0 perspective, 1 and 2 right and left, 3 and 4 top and bottom (the plan
// views), 5 and 6 front and back.
enum ECameraType : int32 {
  kCameraPerspective = 0,
  kCameraRight = 1,
  kCameraLeft = 2,
  kCameraTop = 3,
  kCameraBottom = 4,
  kCameraFront = 5,
  kCameraBack = 6,
};

// What the pane draws of the scene: 1 to 3 plan overlays only, 11 to 13 flat facets,
// others shaded facets.
constexpr int32 kDisplayModeShaded = 5;

// The pane's display object: it keeps what the extension hands over.
struct I3DShDisplayObject : public IMCUnknown {
  virtual MCResult ShowDisplay(uint8 show) = 0;
  virtual int32 GetDisplayMode() = 0;
  // Takes the renderables (and the working box's) as the pane's drawing list.
  virtual MCResult MakeRenderables(const TRenderableArray& renderables, TRenderable2DArray& out) = 0;

 protected:
  ~I3DShDisplayObject() = default;
};

struct I3DEditorHostPanePart : public IMCUnknown {
  // The pick ray through a point of the pane, in the building's coordinates: a unit
  // direction, parallel in orthographic panes, from the eye in a perspective one.
  virtual MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) = 0;
  // The pane point that shows a position, and its depth from the eye.
  virtual MCResult Project(const TVector3& position, TMCPoint& point, float& depth) = 0;
  virtual int32 GetCameraType() = 0;
  // The camera as a tree element (its transform places the eye).
  virtual MCResult GetCamera(I3DShTreeElement** camera) = 0;
  virtual MCResult GetDisplayObject(I3DShDisplayObject** display) = 0;
  virtual MCResult GetExtension(IMCUnknown** extension) = 0;
  virtual MCResult InvalidateRender(uint8 all, uint8 second) = 0;
  // An immediate-update run of the room begins (1) or ends (0).
  virtual MCResult BeginEndUpdate(uint8 begin) = 0;
  // Off (0) holds redraws of the pane; on (1) releases them.
  virtual MCResult SetUpdateState(uint8 on) = 0;
  virtual MCResult ZoomToRect(const TMCRect& rect) = 0;
  // Draws the pane's scene into the context: the extension's renderables, or without an
  // extension the document's objects.
  virtual MCResult Draw(IMCGraphicContext* context, const TMCRect* rect, I3DShSceneDocument* document) = 0;

 protected:
  ~I3DEditorHostPanePart() = default;
};
