/*
 * Draws one camera's view of a scene and answers questions about it, such as pick rays and
 * projected points. Draw gathers a list of renderables, from the bundle's extension if it has the
 * pane interface, otherwise from the pane's own scene meshes by way of MakeRenderables, which adds
 * those of the working box. Each entry is then projected through the camera and sent to the
 * graphic context as triangles, segments or points. The list and count that MakeRenderables keeps
 * tell Draw which entries belong to the background.
 */
#include "runtime/HostPane.h"

#include <cmath>

#include "host/TMCString.h"
#include "host/interfaces/IMFExPart.h"
#include "runtime/HostEditorPart.h"
#include "runtime/HostRenderable.h"
#include "runtime/RecordingContext.h"
#include "runtime/SceneTree.h"

namespace {

// Farther than anything a pane shows.
constexpr float kBackgroundDepth = 1e9f;

// A template without a positive width or height would give the camera an empty view.
int32 SizeOr(int32 size) { return size > 0 ? size : HostPane::kDefaultSize; }

TMCColorRGBA8 ToBytes(const TMCColorRGBA& c) {
  // Infinite and not-a-number channels become 0 and the rest are clamped to 0..1 before rounding:
  // 0.5 gives 127.5, which rounds to 128. The colour's own alpha is not used.
  const auto channel = [](float v) {
    return static_cast<uint8>(std::lround(std::fmin(1.0f, std::fmax(0.0f, std::isfinite(v) ? v : 0.0f)) * 255));
  };
  return {channel(c.red), channel(c.green), channel(c.blue), 255};
}

// Overlay colours come as bytes; the pane draws them opaque.
TMCColorRGBA8 Opaque(TMCColorRGBA8 c) {
  c.alpha = 255;
  return c;
}

// The grid plane that faces a camera: x-y for top, bottom and perspective, y-z for the
// side views, x-z for front and back.
int32 FacingPlane(int32 camera) {
  // The numbers are the camera types, in the order of the names in GetCaption: 1 and 2 are Right
  // and Left, 5 and 6 are Front and Back. A change to one place needs the same change in the
  // other.
  if (camera == 1 || camera == 2) return 1;
  if (camera == 5 || camera == 6) return 2;
  return 0;
}

}  // namespace

// Wraps round after eight colours, so every domain number is valid: domain 9 gets the colour of
// domain 1.
TMCColorRGBA DomainColor(uint32 domain) {
  static const TMCColorRGBA kColors[] = {
      {0.93f, 0.89f, 0.80f, 1}, {0.80f, 0.76f, 0.68f, 1}, {0.72f, 0.60f, 0.46f, 1}, {0.95f, 0.95f, 0.93f, 1},
      {0.66f, 0.48f, 0.38f, 1}, {0.56f, 0.36f, 0.28f, 1}, {0.72f, 0.32f, 0.24f, 1}, {0.82f, 0.66f, 0.55f, 1}};
  return kColors[domain % (sizeof(kColors) / sizeof(kColors[0]))];
}

HostPane::HostPane(const PartTemplate& part, const PartContextPtr& context, int32 resourceId)
    : HostPart(part, context, resourceId),
      fCamera(part.fCamera, SizeOr(part.fBounds.Width()), SizeOr(part.fBounds.Height())) {}

void* HostPane::FindInterface(const MCGUID& riid) {
  if (riid == IID_I3DEditorHostPanePart) return static_cast<I3DEditorHostPanePart*>(this);
  if (riid == IID_I3DShDisplayObject) return static_cast<I3DShDisplayObject*>(this);
  return HostPart::FindInterface(riid);
}

// Tells the extension which pane it serves. An extension without the pane interface is left as a
// plain part.
void HostPane::AttachExtension() {
  HostPart::AttachExtension();
  TMCCountedPtr<IEx3DEditorHostPanePart> pane;
  IMCUnknown* extension = GetExtensionNoAddRef();
  // The pointer is tested besides the result, in case an extension answers MC_S_OK and leaves the
  // slot null.
  if (!extension || extension->QueryInterface(IID_IEx3DEditorHostPanePart, pane.AsSlot()) != MC_S_OK || !pane) return;
  GuardBundleCall(GetContext().fLog, "IEx3DEditorHostPanePart::Set3DEditorHostPanePart", MC_E_FAIL,
                  [&] { return pane->Set3DEditorHostPanePart(static_cast<I3DEditorHostPanePart*>(this)); });
}

void HostPane::PrepareToDestroy() {
  HostPart::PrepareToDestroy();
  // Lets go of the renderables from the last MakeRenderables, some of which may be the bundle's
  // objects. The count is an index into that list and has to be reset with it.
  fKept.ArrayFree();
  fKeptFromPane = 0;
}

std::string HostPane::GetCaption() const {
  static const char* const kNames[] = {"Perspective", "Right", "Left", "Top", "Bottom", "Front", "Back"};
  return kNames[fCamera.GetType()];
}

MCResult HostPane::GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) {
  fCamera.PickRay(static_cast<float>(point.x), static_cast<float>(point.y), origin, direction);
  return MC_S_OK;
}

MCResult HostPane::Project(const TVector3& position, TMCPoint& point, float& depth) {
  float px = 0, py = 0;
  // `point` keeps its old value when the camera cannot project the position. Otherwise it gets the
  // nearest pixel, so 10.6 becomes 11.
  if (!fCamera.Project(position, px, py, depth)) return MC_S_FALSE;
  point = {static_cast<int32>(std::lround(px)), static_cast<int32>(std::lround(py))};
  return MC_S_OK;
}

MCResult HostPane::GetCamera(I3DShTreeElement** camera) {
  // Each call makes a new group that carries the camera's current transform, so two calls give two
  // separate elements.
  TMCCountedPtr<SceneGroup> made = SceneGroup::Make();
  made->SetTreeTransform(fCamera.GetTransform());
  FillCountedSlot(reinterpret_cast<void**>(camera), static_cast<I3DShTreeElement*>(made.get()));
  return MC_S_OK;
}

MCResult HostPane::GetDisplayObject(I3DShDisplayObject** display) {
  FillCountedSlot(reinterpret_cast<void**>(display), static_cast<I3DShDisplayObject*>(this));
  return MC_S_OK;
}

MCResult HostPane::InvalidateRender(uint8 all, uint8) {
  // Counts each request, including those that lead to no redraw because `all` is zero or updates
  // are switched off.
  ++fInvalidations;
  if (all && fUpdateOn) Redraw();
  return MC_S_OK;
}

MCResult HostPane::BeginEndUpdate(uint8 begin) {
  fInUpdate = begin != 0;
  return MC_S_OK;
}

MCResult HostPane::SetUpdateState(uint8 on) {
  fUpdateOn = on ? 1 : 0;
  return MC_S_OK;
}

MCResult HostPane::ZoomToRect(const TMCRect& rect) {
  // An empty rectangle would lead to a division by zero below, and only an orthographic camera is
  // zoomed by a centre and scale here.
  if (rect.Width() <= 0 || rect.Height() <= 0 || !fCamera.IsOrthographic()) return MC_S_FALSE;
  const float cx = (rect.left + rect.right) * 0.5f, cy = (rect.top + rect.bottom) * 0.5f;
  // Has to come before the setters, since the pixel is converted with the centre and scale still
  // in force.
  const TVector2 centre = fCamera.PixelToViewPlane(cx, cy);
  // The smaller ratio lets the whole rectangle fit. In an 800 by 600 pane a rectangle of 200 by
  // 100 gives 4 and 6, so the fit is 4; the factor 0.9 leaves a margin and the scale grows 3.6
  // times.
  const float fit = std::fmin(static_cast<float>(fCamera.GetWidth()) / static_cast<float>(rect.Width()),
                              static_cast<float>(fCamera.GetHeight()) / static_cast<float>(rect.Height()));
  fCamera.SetCentre(centre);
  fCamera.SetScale(fCamera.GetScale() * fit * 0.9f);
  return MC_S_OK;
}

MCResult HostPane::ShowDisplay(uint8 show) {
  fDisplayShown = show ? 1 : 0;
  return MC_S_OK;
}

// The nearest editor part above the pane wins. Null when there is none, and MakeRenderables then
// adds nothing.
WorkingBox* HostPane::FindWorkingBox() {
  for (HostPart* part = GetParent(); part; part = part->GetParent())
    if (auto* editor = dynamic_cast<HostEditorPart*>(part)) return &editor->GetBox();
  return nullptr;
}

MCResult HostPane::MakeRenderables(const TRenderableArray& renderables, TRenderable2DArray& out) {
  fKept = renderables;
  // Must be counted before the box adds its own, as Draw takes the entries from this index on for
  // the box's. With 5 renderables passed in and 3 added, indices 5 to 7 are the box's.
  fKeptFromPane = renderables.GetElemCount();
  if (WorkingBox* box = FindWorkingBox()) box->AddRenderables(fKept, FacingPlane(fCamera.GetType()));
  out = fKept;
  return MC_S_OK;
}

void HostPane::DrawFacets(IMCGraphicContext& context, const FacetMesh& mesh, const TTransform3D* transform) {
  const uint32 vertices = mesh.GetVertexCount();
  // Facet colours are used only when there is exactly one per facet; otherwise the facet's domain
  // picks the colour, with domain 0 where the domain list is too short.
  const bool colored = mesh.fColors.GetElemCount() == mesh.GetFacetCount();
  for (uint32 f = 0; f < mesh.GetFacetCount(); ++f) {
    const TIndex3& facet = mesh.fFacets[f];
    // The mesh can come from a bundle, so a facet that names a missing vertex is skipped before
    // its vertices are read.
    if (facet.a >= vertices || facet.b >= vertices || facet.c >= vertices) continue;
    TVector3 world[3] = {mesh.fVertices[facet.a], mesh.fVertices[facet.b], mesh.fVertices[facet.c]};
    if (transform)
      for (TVector3& p : world) p = transform->TransformPoint(p);
    TVector3 screen[3];
    bool visible = true;
    // Stops at the first corner the camera cannot project. The facet is then left out whole, not
    // clipped.
    for (int i = 0; i < 3 && visible; ++i) visible = fCamera.Project(world[i], screen[i].x, screen[i].y, screen[i].z);
    if (!visible) continue;
    // Taken from the world corners, because projected ones no longer keep the angles. The order a,
    // b, c decides which side the normal points to.
    TVector3 normal = fCamera.ToViewDirection(CrossProduct(world[1] - world[0], world[2] - world[0]));
    normal.Normalize();
    const uint32 domain = f < mesh.fDomains.GetElemCount() ? mesh.fDomains[f] : 0;
    const TMCColorRGBA color = colored ? mesh.fColors[f] : DomainColor(domain);
    context.DrawTriangle(screen, normal, ToBytes(color));
  }
}

void HostPane::DrawPicture(IMCGraphicContext& context, HostRenderable& picture,
                           const std::function<bool(const TVector3&, TVector3&)>& place) {
  // Only the host's own context records pictures; any other gets their outline alone.
  auto* recording = dynamic_cast<RecordingContext*>(&context);
  TMCCountedPtr<FacetMesh> quad;
  if (!recording || picture.GetFMesh(0, &quad) != MC_S_OK || !quad || quad->GetVertexCount() != 4) return;
  // All four corners are placed before anything is drawn, so a corner that cannot be projected
  // drops the whole picture and not just one of its triangles.
  TVector3 screen[4];
  for (int i = 0; i < 4; ++i)
    if (!place(quad->fVertices[i], screen[i])) return;
  const TVector2 uv[4] = {quad->fUV[0], quad->fUV[1], quad->fUV[2], quad->fUV[3]};
  // Corners and picture coordinates are picked by the same indices, which keeps the picture
  // continuous across the diagonal.
  for (const TIndex3& facet : {quad->fFacets[0], quad->fFacets[1]}) {
    const TVector3 corners[3] = {screen[facet.a], screen[facet.b], screen[facet.c]};
    const TVector2 at[3] = {uv[facet.a], uv[facet.b], uv[facet.c]};
    recording->DrawPictureTriangle(corners, at, picture.GetPicture(), picture.GetPicturePath());
  }
}

void HostPane::DrawRenderable(IMCGraphicContext& context, const TRenderableAndTfm& entry, bool background) {
  I3DShRenderable* renderable = entry.fRenderable.get();
  if (!renderable) return;
  HostCallLog& log = GetContext().fLog;
  const TTransform3D* transform = entry.fHasTransform ? &entry.fTransform : nullptr;
  // Brings a point to the screen: transform, projection, then the background depth. Only the depth
  // is replaced, so a background point keeps its place in the pane. Facets do not pass through
  // here and keep their real depth.
  const auto place = [&](const TVector3& p, TVector3& screen) {
    if (!fCamera.Project(transform ? transform->TransformPoint(p) : p, screen.x, screen.y, screen.z)) return false;
    if (background) screen.z = kBackgroundDepth;
    return true;
  };
  // Tested before the geometry type, since a picture also has a facet mesh and would otherwise be
  // drawn in plain facet colours.
  if (auto* own = dynamic_cast<HostRenderable*>(renderable); own && own->GetPicture()) {
    DrawPicture(context, *own, place);
    return;
  }
  // The fallback of -1 matches no case, so a renderable whose call fails draws nothing.
  switch (GuardBundleCall(log, "I3DShRenderable::GetGeometryType", I3DShRenderable::EType(-1),
                          [&] { return renderable->GetGeometryType(); })) {
    case I3DShRenderable::kFacets: {
      TMCCountedPtr<FacetMesh> mesh;
      GuardBundleCall(log, "I3DShRenderable::GetFMesh", MC_E_FAIL, [&] { return renderable->GetFMesh(0, &mesh); });
      if (mesh) DrawFacets(context, *mesh, transform);
      break;
    }
    case I3DShRenderable::kSegments: {
      // The mesh comes as a bare pointer that is not released here; the entry's hold on the
      // renderable covers its use.
      TSegmentMesh* mesh = GuardBundleCall(log, "I3DShRenderable::GetSegmentMesh", static_cast<TSegmentMesh*>(nullptr),
                                           [&] { return renderable->GetSegmentMesh(); });
      if (!mesh) break;
      const uint32 count = mesh->fVertices.GetElemCount();
      const bool colored = mesh->fColors.GetElemCount() == mesh->fSegments.GetElemCount();
      for (uint32 s = 0; s < mesh->fSegments.GetElemCount(); ++s) {
        const TIndex2& segment = mesh->fSegments[s];
        TVector3 a, b;
        if (segment.a >= count || segment.b >= count) continue;
        if (!place(mesh->fVertices[segment.a], a) || !place(mesh->fVertices[segment.b], b)) continue;
        // The colour list counts only if it has one colour per segment; otherwise the segments are
        // dark grey. Points below follow the same rule with a darker grey.
        context.DrawSegment(a, b, colored ? Opaque(mesh->fColors[s]) : ToBytes(TMCColorRGBA{0.2f, 0.2f, 0.2f, 1}));
      }
      break;
    }
    case I3DShRenderable::kPoints: {
      TPointMesh* mesh = GuardBundleCall(log, "I3DShRenderable::GetPointMesh", static_cast<TPointMesh*>(nullptr),
                                         [&] { return renderable->GetPointMesh(); });
      if (!mesh) break;
      const bool colored = mesh->fColors.GetElemCount() == mesh->fVertices.GetElemCount();
      for (uint32 i = 0; i < mesh->fVertices.GetElemCount(); ++i) {
        TVector3 p;
        if (!place(mesh->fVertices[i], p)) continue;
        context.DrawPoint(p, colored ? Opaque(mesh->fColors[i]) : ToBytes(TMCColorRGBA{0.1f, 0.1f, 0.1f, 1}));
      }
      break;
    }
    default:
      break;
  }
}

MCResult HostPane::Draw(IMCGraphicContext* context, const TMCRect*, I3DShSceneDocument*) {
  TRenderable2DArray list;
  TMCCountedPtr<IEx3DEditorHostPanePart> pane;
  IMCUnknown* extension = GetExtensionNoAddRef();
  if (extension && extension->QueryInterface(IID_IEx3DEditorHostPanePart, pane.AsSlot()) == MC_S_OK && pane) {
    // The extension fills the list itself, and the pane's own scene meshes are not used.
    GuardBundleCall(GetContext().fLog, "IEx3DEditorHostPanePart::SelfRenderDraw", MC_E_FAIL,
                    [&] { return pane->SelfRenderDraw(list); });
  } else {
    TRenderableArray scene;
    for (const TMCCountedPtr<FacetMesh>& mesh : fSceneMeshes) {
      TRenderableAndTfm entry;
      // The entry must take its own reference within this statement, because the temporary from
      // MakeFacets ends with it.
      entry.fRenderable = HostRenderable::MakeFacets(mesh.get()).get();
      scene.AddElem(entry);
    }
    MakeRenderables(scene, list);
  }
  // Comes after the gathering on purpose: the extension is still asked, or the kept list renewed,
  // when there is no context or the display is hidden.
  if (!context || !fDisplayShown) return MC_S_OK;
  // A plan or side view shows its grid behind the scene; the perspective view keeps the
  // ground grid where it lies.
  const bool gridBehind = fCamera.IsOrthographic() && list.GetElemCount() == fKept.GetElemCount();
  // The index test only makes sense if `list` is the one MakeRenderables kept, which is judged by
  // equal length. With 8 entries and fKeptFromPane at 5, an orthographic view pushes entries 5 to
  // 7 to the background.
  for (uint32 i = 0; i < list.GetElemCount(); ++i) DrawRenderable(*context, list[i], gridBehind && i >= fKeptFromPane);
  // The caption goes last, after the scene, in a fixed box at the top left of the pane.
  TMCString63 caption;
  caption = GetCaption().c_str();
  context->SetTextColor({0x3000, 0x3000, 0x3800});
  context->SetTextSize(13);
  context->DrawText(caption, TMCRect{6, 4, 126, 22}, 0, 0);
  return MC_S_OK;
}

// Draws the whole pane, with bounds that start at 0, 0 in its own pixels. An extension with
// IMFExPart takes over completely: Draw is not called from here then, even if SelfDraw fails.
void HostPane::Render(IMCGraphicContext& context, I3DShSceneDocument* document) {
  const TMCRect bounds{0, 0, fCamera.GetWidth(), fCamera.GetHeight()};
  TMCCountedPtr<IMFExPart> part;
  IMCUnknown* extension = GetExtensionNoAddRef();
  if (extension && extension->QueryInterface(IID_IMFExPart, part.AsSlot()) == MC_S_OK && part) {
    GuardBundleCall(GetContext().fLog, "IMFExPart::SelfDraw", MC_E_FAIL, [&] { return part->SelfDraw(&context, bounds); });
    return;
  }
  Draw(&context, &bounds, document);
}
