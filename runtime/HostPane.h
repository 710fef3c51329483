#pragma once
// A 3D editor pane of the headless host (W x H pixels, 400 x 400 unless its bounds say
// otherwise): its camera (PaneCamera), its display object, the renderables its extension
// hands over, and its drawing into a graphic context. A pane whose part has no extension
// draws the scene's objects that the host gave it, over the working box's grid.

#include <functional>
#include <string>
#include <vector>

#include "host/interfaces/I3DEditorHostPanePart.h"
#include "host/interfaces/IMCGraphicContext.h"
#include "runtime/HostPart.h"
#include "runtime/PaneCamera.h"

class HostRenderable;
class WorkingBox;

class HostPane final : public HostPart, public I3DEditorHostPanePart, public I3DShDisplayObject {
 public:
  static constexpr int32 kDefaultSize = 400;

  HostPane(const PartTemplate& part, const PartContextPtr& context, int32 resourceId);

  HOST_UNKNOWN_FORWARD

  MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) override;
  MCResult Project(const TVector3& position, TMCPoint& point, float& depth) override;
  int32 GetCameraType() override { return fCamera.GetType(); }
  MCResult GetCamera(I3DShTreeElement** camera) override;
  MCResult GetDisplayObject(I3DShDisplayObject** display) override;
  MCResult GetExtension(IMCUnknown** extension) override { return HostPart::GetExtension(extension); }
  MCResult InvalidateRender(uint8 all, uint8 second) override;
  MCResult BeginEndUpdate(uint8 begin) override;
  MCResult SetUpdateState(uint8 on) override;
  MCResult ZoomToRect(const TMCRect& rect) override;
  MCResult Draw(IMCGraphicContext* context, const TMCRect* rect, I3DShSceneDocument* document) override;

  MCResult ShowDisplay(uint8 show) override;
  int32 GetDisplayMode() override { return fDisplayMode; }
  MCResult MakeRenderables(const TRenderableArray& renderables, TRenderable2DArray& out) override;

  void AttachExtension() override;
  // Also lets go of the renderables the extension handed over: they may hold the module
  // that holds this pane's window.
  void PrepareToDestroy() override;

  PaneCamera& GetCameraSettings() { return fCamera; }
  void SetDisplayMode(int32 mode) { fDisplayMode = mode; }
  // What the pane shows when no extension hands renderables over.
  void SetSceneMeshes(std::vector<TMCCountedPtr<FacetMesh>> meshes) { fSceneMeshes = std::move(meshes); }
  // The host's caption drawn in the pane's corner ("Top", "Front", "Right", "Perspective").
  std::string GetCaption() const;
  // The whole pane: through the extension's own drawing when it has one (which draws
  // the host pane back in and adds the plug-in's texts), else the host pane alone.
  void Render(IMCGraphicContext& context, I3DShSceneDocument* document);
  int GetInvalidations() const { return fInvalidations; }
  bool IsInUpdateRun() const { return fInUpdate; }

 protected:
  void* FindInterface(const MCGUID& riid) override;

 private:
  WorkingBox* FindWorkingBox();
  // `background`: drawn behind everything (the grid of an orthographic view).
  void DrawRenderable(IMCGraphicContext& context, const TRenderableAndTfm& entry, bool background);
  // A picture of the working box, through `place` (scene point to pane pixel and depth).
  void DrawPicture(IMCGraphicContext& context, HostRenderable& picture,
                   const std::function<bool(const TVector3&, TVector3&)>& place);
  void DrawFacets(IMCGraphicContext& context, const FacetMesh& mesh, const TTransform3D* transform);

  PaneCamera fCamera;
  int32 fDisplayMode = kDisplayModeShaded;
  uint8 fDisplayShown = 1;
  uint8 fUpdateOn = 1;
  bool fInUpdate = false;
  int fInvalidations = 0;
  TRenderableArray fKept;
  uint32 fKeptFromPane = 0;  // the entries of fKept after these are the working box's
  std::vector<TMCCountedPtr<FacetMesh>> fSceneMeshes;
};

// The colour the host gives a facet of a shading domain when the mesh carries none.
TMCColorRGBA DomainColor(uint32 domain);
