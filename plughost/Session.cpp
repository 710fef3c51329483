/*
 * Plays script lines against an open scene, in the role a host application has around a building
 * modeler. Open builds the document, the modeler and a window; Perform then carries out one line
 * at a time, and Finish saves and closes. Pointer lines become pixels of the current pane through
 * its camera and go to that pane's extension, or to the tracked action during a drag. CloseRoom
 * drops the modeler and window but keeps the document, while Close drops the document too.
 * Mistakes in a script throw SessionError, whereas a modeler's refusal is noted in the log.
 */
#include "plughost/Session.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/IBuildingEditor.h"
#include "host/interfaces/IBuildingPositionEdits.h"
#include "host/interfaces/IMFExPart.h"
#include "plughost/SceneObj.h"
#include "runtime/HostEditorPart.h"
#include "runtime/PanelListing.h"
#include "runtime/PngFile.h"
#include "runtime/Rasterizer.h"
#include "runtime/ResourceFile.h"

namespace {

// The room's panes by resource id, with the camera each shows and the name files take.
struct PaneLayout {
  // The id is what FindPanes looks for in a window, whether the modeler or the host built it.
  uint32 fId;
  int32 fCamera;
  const char* fName;
};
// The position in this table is the pane index that fPanes, fExtensions and fCurrentPane share.
// FrameViews takes index 3 as the perspective pane, so the order cannot change on its own.
constexpr PaneLayout kPanes[Session::kPaneCount] = {
    {1998, kCameraTop, "top"}, {1999, kCameraFront, "front"}, {2000, kCameraRight, "right"}, {2001, kCameraPerspective, "persp"}};

constexpr int32 kModelerWindow = 1407;
constexpr uint32 kDropCandidateKind = 0x424d4443;  // "BMDC"
constexpr uint32 kDropAreaKind = 0x424d4441;       // "BMDA"

// The host's own window when no modeler builds one: the editor host part and four panes.
PartTemplate HostWindowTemplate() {
  // The panes carry the ids of kPanes and the host part the id "host", because FindPanes and
  // FrameViews find them by these.
  PartTemplate window;
  window.fKind = "window";
  window.fTitle = "Modeling Room";
  PartTemplate host;
  host.fKind = "host";
  host.fId = ParseFourCC("host");
  for (const PaneLayout& layout : kPanes) {
    PartTemplate pane;
    pane.fKind = "pane";
    pane.fId = layout.fId;
    pane.fCamera = layout.fCamera;
    pane.fBounds = {0, 0, HostPane::kDefaultSize, HostPane::kDefaultSize};
    host.fChildren.push_back(pane);
  }
  window.fChildren.push_back(host);
  return window;
}

}  // namespace

// The loop has no break, so the last bundle that lists a BuildingModeler is used. Without one no
// drop kinds are registered, and Open falls back to the host's own window.
Session::Session(HostEnvironment& environment, const LoadedBundles& bundles, CommandWarnings& warnings,
                 std::string outputFolder)
    : fEnvironment(environment), fBundles(bundles), fWarnings(warnings), fOutputFolder(std::move(outputFolder)) {
  for (Bundle* bundle : fBundles.fBundles)
    if (bundle->GetResources().FindComponent("BuildingModeler")) fModelerBundle = bundle;
  if (!fModelerBundle) return;
  // Drop candidates and areas are the modeler bundle's components.
  const auto maker = [this](const char* name) {
    // The inner lambda is called later, when a drop object is wanted. It holds this session and
    // the name pointer, which is fine for the literals passed below.
    return [this, name](IMCUnknown** made) -> MCResult {
      const MCGUID* id = fModelerBundle->GetResources().FindComponent(name);
      return id ? fModelerBundle->CreateComponent(*id, IID_IMCUnknown, reinterpret_cast<void**>(made)) : MC_E_CANNOTCREATE;
    };
  };
  fEnvironment.DragAndDrop().RegisterKind(kDropCandidateKind, maker("BuildingDropCandidate"));
  fEnvironment.DragAndDrop().RegisterKind(kDropAreaKind, maker("BuildingDropArea"));
}

// The registered makers hold a pointer to this session, so they are removed before it is gone. The
// room closes first, while they are still there.
Session::~Session() {
  Close();
  fEnvironment.DragAndDrop().UnregisterAll();
}

// Tests the document and not the window, so it passes after the modeling room has closed. Methods
// that need a pane or a modeler check for that themselves.
void Session::RequireDocument(const char* what) const {
  if (!fHostDocument) throw SessionError(std::string(what) + " needs an open document (open SCENE first)");
}

// The former scene is closed before the new one is read, so a failed open leaves no former scene
// to go back to. After a failed read the host document is still null, and lines that need one are
// refused.
void Session::Open(const std::string& scene, const std::string& object) {
  Close();
  if (!ReadSceneForCommand("session", scene, fBundles, fDocument, fWarnings)) throw SessionError("cannot open " + scene);
  fScenePath = scene;
  // The edited object: the one of that name, else the first the bundles made.
  const SceneDocument::Primitive* chosen = nullptr;
  // There is no break, but the test on chosen lets the first match win. An empty name matches any
  // primitive.
  for (const SceneDocument::Primitive& primitive : fDocument.GetPrimitives())
    if (!chosen && (object.empty() || primitive.fName == object)) chosen = &primitive;
  if (!chosen) throw SessionError(object.empty() ? scene + " holds no object" : scene + " holds no object " + object);
  const std::string name = std::filesystem::path(scene).stem().string();
  // The host document has to exist before AddToScene, which puts the object into its scene. The
  // name is the file's stem, "house" for "scenes/house.scene".
  fHostDocument.Adopt(new HostDocument(fEnvironment.Changes(), name));
  fObject = AddToScene(*chosen);
  fEnvironment.Shell3D().SetSceneDocument(fHostDocument);
  fEnvironment.Log().Record("open " + scene + " (" + chosen->fName + ")");

  PartContextPtr parts = BundleParts();
  // The host keeps the module's preferences in a buffer of the size the module asks for.
  uint32 prefsSize = kModelerPrefsSize;
  if (fModelerBundle) {
    // The constructor chose this bundle because it lists this component, so the id is not tested
    // again. If the component cannot be made, the session goes on without a modeler and the
    // preferences keep their default size.
    const MCGUID* id = fModelerBundle->GetResources().FindComponent("BuildingModeler");
    if (fModelerBundle->CreateComponent(*id, IID_I3DExModule, fModeler.AsSlot()) != MC_S_OK || !fModeler)
      fModeler = nullptr;
    else
      prefsSize = GuardBundleCall(fEnvironment.Log(), "I3DExModule::GetPrefsBufferSize", kModelerPrefsSize,
                                  [&] { return fModeler->GetPrefsBufferSize(); });
  }
  // The host module comes before OpenModeler, which hands it to the modeler and afterwards looks
  // in it for the windows the modeler built.
  fHostModule.Adopt(new HostModule(fEnvironment.Changes(), parts, fHostDocument, prefsSize));
  fEnvironment.Shell3D().Properties().SetPartContext(parts);
  OpenModeler(static_cast<I3DShPrimitive*>(fObject.get()));
  // fWindow is still null when there is no modeler or when it built no window; the host's four
  // panes then take its place. FrameViews comes last because it works on the panes found by either
  // way.
  if (!fWindow) BuildHostWindow();
  FrameViews();
}

// Returns a plain pointer after the local counted one has let go, so it relies on the scene
// holding the object until Open stores it in fObject.
SceneObject* Session::AddToScene(const SceneDocument::Primitive& primitive) {
  // A master object of the document's scene with one instance.
  TBBox3D box;
  TMCCountedPtr<I3DExGeometricPrimitive> geometry;
  if (primitive.fComponent->QueryInterface(IID_I3DExGeometricPrimitive, geometry.AsSlot()) == MC_S_OK && geometry)
    geometry->GetBoundingBox(box);
  Scene& documentScene = fHostDocument->GetDocumentScene().GetScene();
  TMCCountedPtr<SceneObject> object = SceneObject::Make(primitive.fName, box, SceneObject::EKind::kExternalPrimitive);
  // The primitive's component becomes the object's extension, which is where RecordChainEnd later
  // finds the building editor.
  object->SetExtension(primitive.fComponent.get());
  documentScene.AddMasterObject(object);
  documentScene.AddInstance(object, SceneInstance::EKind::kStandard);
  return object.get();
}

PartContextPtr Session::BundleParts() {
  // Without a modeler bundle the context has neither resources nor a maker of extensions. The
  // maker copies the bundle pointer instead of holding the session.
  PartContextPtr parts = fEnvironment.MakePartContext(fModelerBundle ? &fModelerBundle->GetResources() : nullptr);
  if (fModelerBundle)
    parts->fMakeExtension = [bundle = fModelerBundle](const std::string& className, IMCUnknown** made) -> MCResult {
      const MCGUID* id = bundle->GetResources().FindComponent(className);
      return id ? bundle->CreateComponent(*id, IID_IMCUnknown, reinterpret_cast<void**>(made)) : MC_E_CANNOTCREATE;
    };
  return parts;
}

void Session::OpenModeler(IMCUnknown* primitive) {
  if (!fModeler) {
    fEnvironment.Log().Record("no modeler: the panes show the scene as the host's own views");
    return;
  }
  HostCallLog& log = fEnvironment.Log();
  // A step that fails is logged and the next one still runs, so the log shows the modeler's
  // answers to the whole sequence.
  const auto step = [&](const char* context, auto&& call) {
    const MCResult result = GuardBundleCall(log, context, MC_E_FAIL, call);
    if (result != MC_S_OK) log.Record(std::string(context) + " answered " + std::to_string(result));
  };
  TMCCountedPtr<SceneGroup> group = SceneGroup::Make();
  // The modeler gets its host module before anything else, then a group and the primitive through
  // two Initialize calls, and is hydrated before it is activated. CloseRoom undoes the last two in
  // reverse.
  step("I3DExModule::SetHostModule", [&] { return fModeler->SetHostModule(static_cast<I3DShModule*>(fHostModule.get())); });
  step("I3DExModule::Initialize", [&] { return fModeler->Initialize(static_cast<I3DShGroup*>(group.get())); });
  step("I3DExModule::Initialize", [&] { return fModeler->Initialize(primitive); });
  step("I3DExModule::Hydrate", [&] { return fModeler->Hydrate(); });
  step("I3DExModule::Activate", [&] { return fModeler->Activate(); });
  // The first window the modeler put into the host module is taken as the modeling room.
  if (!fHostModule->GetWindows().empty()) FindPanes(*fHostModule->GetWindows().front());
}

void Session::BuildHostWindow() {
  PartContextPtr parts = fEnvironment.MakePartContext(nullptr);
  // The window is stored before FindPanes runs, so that FindPanes keeps it and just fills in the
  // panes.
  fWindow = HostPart::Build(HostWindowTemplate(), parts, kModelerWindow);
  FindPanes(*fWindow);
  // The host's own views draw the scene's objects.
  std::vector<TMCCountedPtr<FacetMesh>> meshes;
  for (const SceneDocument::Primitive& primitive : fDocument.GetPrimitives()) {
    TMCCountedPtr<I3DExGeometricPrimitive> geometry;
    if (primitive.fComponent->QueryInterface(IID_I3DExGeometricPrimitive, geometry.AsSlot()) != MC_S_OK || !geometry)
      continue;
    TMCCountedPtr<FacetMesh> mesh;
    // A primitive whose mesh call fails is left out of the views; the others are still shown.
    const MCResult result = GuardBundleCall(fEnvironment.Log(), "I3DExGeometricPrimitive::GetFacetMesh", MC_E_FAIL,
                                            [&] { return geometry->GetFacetMesh(0, &mesh); });
    if (result == MC_S_OK && mesh) meshes.push_back(mesh);
  }
  for (HostPane* pane : fPanes)
    if (pane) pane->SetSceneMeshes(meshes);
}

// Fills the pane and extension tables from a window and adopts that window if none is held yet. An
// id that is missing, or belongs to a part that is no pane, leaves null in the table, which the
// users of fPanes test for.
void Session::FindPanes(HostPart& window) {
  if (!fWindow) fWindow = TMCCountedPtr<HostPart>(&window);
  for (int i = 0; i < kPaneCount; ++i) {
    fPanes[i] = dynamic_cast<HostPane*>(window.FindPart(kPanes[i].fId));
    fExtensions[i] = nullptr;
    TMCCountedPtr<IMCUnknown> extension;
    if (fPanes[i] && fPanes[i]->HostPart::GetExtension(&extension) == MC_S_OK && extension)
      extension->QueryInterface(IID_IMFExPart, fExtensions[i].AsSlot());
  }
}

void Session::FrameViews() {
  // The perspective view looks at the middle of the scene from the front left, far
  // enough to hold it all.
  TBBox3D box;
  // Without an object, or with one that has an empty box, a box of 10 by 10 by 3 units around the
  // origin is framed, so the cameras get a usable size.
  if (fObject) fObject->GetBoundingBox(box);
  if (box.IsEmpty()) {
    box.AddPoint({-5, -5, 0});
    box.AddPoint({5, 5, 3});
  }
  const TVector3 centre = box.GetCenter();
  // The distance follows the box diagonal, with 6 as the least, so that a tiny object is not
  // viewed from too near. For the default box the diagonal is about 14.5 and the eye stands 1.35
  // times that, about 19.5 units, from the centre.
  const float reach = std::fmax(6.0f, box.GetSize().GetLength());
  TVector3 from(0.9f, -1.5f, 0.95f);
  from.Normalize();
  if (HostPane* persp = fPanes[3]) persp->GetCameraSettings().SetEye(centre + from * (reach * 1.35f), centre);
  // With a modeler, the plan and side views and the grid are left as they are.
  if (fModeler) return;
  // The host's own views also centre the plan and side views on the scene, at the
  // largest of the usual scales that holds it, and lay the grid out around it.
  for (HostPane* pane : fPanes) {
    if (!pane || !pane->GetCameraSettings().IsOrthographic()) continue;
    PaneCamera& camera = pane->GetCameraSettings();
    const TVector2 low = camera.ToViewPlane(box.fMin), high = camera.ToViewPlane(box.fMax);
    const float extent = std::fmax(std::fabs(high.x - low.x), std::fabs(high.y - low.y));
    // The scales run from large to small and the first that fits within 85% of the width stays. In
    // a pane 400 pixels wide, 340 are usable: an extent of 24 needs 480 at scale 20 but 240 at
    // scale 10, so 10 is kept. If none fits, the loop ends with 1 set.
    for (const float scale : {20.0f, 10.0f, 5.0f, 4.0f, 2.0f, 1.0f}) {
      camera.SetScale(scale);
      if (extent * scale <= camera.GetWidth() * 0.85f) break;
    }
    const TVector2 middle = (low + high) * 0.5f;
    // The centre is rounded to half units: 3.3 doubles to 6.6, rounds to 7 and gives 3.5.
    camera.SetCentre({std::round(middle.x * 2) / 2, std::round(middle.y * 2) / 2});
  }
  if (auto* editor = dynamic_cast<HostEditorPart*>(fWindow->FindPart(ParseFourCC("host")))) {
    TBBox3D grid;
    // The grid box has whole-number corners with a margin around the scene. A building from x =
    // 0.5 to 9.5 gets a grid from -4 to 14.
    grid.AddPoint({std::floor(box.fMin.x) - 4, std::floor(box.fMin.y) - 4, std::floor(box.fMin.z) - 1});
    grid.AddPoint({std::ceil(box.fMax.x) + 4, std::ceil(box.fMax.y) + 4, std::ceil(box.fMax.z) + 2});
    editor->GetBox().SetBox(grid);
  }
}

// Can be called with nothing open, as Open and the destructor do through Close: the modeler and
// the window are tested, and the rest is just cleared.
void Session::CloseRoom() {
  if (fModeler) {
    HostCallLog& log = fEnvironment.Log();
    // The modeler is shut down while its window, panes and host module still exist, since it may
    // use them in these calls. A call that fails does not keep the later ones from running.
    GuardBundleCall(log, "I3DExModule::Deactivate", MC_E_FAIL, [&] { return fModeler->Deactivate(); });
    GuardBundleCall(log, "I3DExModule::Dehydrate", MC_E_FAIL, [&] { return fModeler->Dehydrate(); });
    GuardBundleCall(log, "I3DExModule::AboutToCloseMainWindow", MC_E_FAIL, [&] { return fModeler->AboutToCloseMainWindow(); });
    GuardBundleCall(log, "I3DExModule::Destroy", MC_E_FAIL, [&] { return fModeler->Destroy(); });
  }
  fEnvironment.Shell3D().Properties().Close();
  fEnvironment.Actions().Clear();
  fEnvironment.Clipboard().Clear();
  // The extensions are released and the plain pane pointers cleared before the window goes,
  // because those pointers lead to parts inside it.
  for (TMCCountedPtr<IMFExPart>& extension : fExtensions) extension = nullptr;
  for (HostPane*& pane : fPanes) pane = nullptr;
  if (fWindow) fWindow->PrepareToDestroy();
  fWindow = nullptr;
  fModeler = nullptr;
  fHostModule = nullptr;
}

// The room closes before the document, as the modeler works on the document's primitive. The
// object and the host document are let go before fDocument is emptied.
void Session::Close() {
  CloseRoom();
  CloseScenePanel();
  fEnvironment.Shell3D().SetSceneDocument(nullptr);
  fObject = nullptr;
  fHostDocument = nullptr;
  fDocument.Clear();
  fScenePath.clear();
}

IMFExPart* Session::PaneExtension(int pane) { return fExtensions[pane].get(); }

// Turns a script point into a pixel of the current pane and throws if it has no place there, so
// that Press, MoveTo and Release get pixels inside an existing pane.
TMCPoint Session::PixelOf(const ScriptPoint& point) {
  HostPane* pane = fPanes[fCurrentPane];
  if (!pane) throw SessionError(fWindow ? "the room has no such pane" : "the modeling room is closed");
  PaneCamera& camera = pane->GetCameraSettings();
  float px = point.fX, py = point.fY, depth = 0;
  // A pixel is used as given; the other kinds become a scene point first and are then projected.
  // View-plane coordinates in a perspective pane have no plane of their own, so they are read as a
  // point on z = 0.
  if (point.fKind != ScriptPoint::kPixel) {
    TVector3 scene(point.fX, point.fY, point.fZ);
    if (point.fKind == ScriptPoint::kViewPlane)
      scene = camera.IsOrthographic() ? camera.FromViewPlane({point.fX, point.fY}) : TVector3(point.fX, point.fY, 0);
    if (!camera.Project(scene, px, py, depth)) throw SessionError("the point lies behind the eye of the pane");
  }
  // Rounding comes before the range test. In a pane 400 pixels wide the valid pixels are 0 to 399,
  // so 399.6 rounds to 400 and is refused.
  const TMCPoint pixel{static_cast<int32>(std::lround(px)), static_cast<int32>(std::lround(py))};
  if (pixel.x < 0 || pixel.y < 0 || pixel.x >= camera.GetWidth() || pixel.y >= camera.GetHeight())
    throw SessionError("the point lies outside the " + std::string(kPanes[fCurrentPane].fName) + " pane (pixel " +
                       std::to_string(pixel.x) + "," + std::to_string(pixel.y) + ")");
  return pixel;
}

// Expects a pane to exist, which PixelOf has checked for the pixel it gets. The modifiers go both
// to the action state and into the event, so that a drag started by this press sees the same keys.
void Session::Press(const TMCPoint& pixel, const ScriptLine& line) {
  fEnvironment.Actions().SetModifiers(line.fModifiers);
  TMCPlatformEvent event;
  event.fKind = kEventMouseDown;
  event.fWhere = pixel;
  event.fExtendSelection = line.fModifiers.fExtend;
  event.fClickCount = line.fDouble ? 2 : 1;
  event.fModifiers = line.fModifiers;
  HostPane* pane = fPanes[fCurrentPane];
  // The host's own handling comes first; a camera tool would consume the press.
  if (pane->HostMouseDown(pixel, event) & kMouseDownConsumed) return;
  IMFExPart* extension = PaneExtension(fCurrentPane);
  if (!extension) {
    fEnvironment.Log().Record("press " + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + ": the pane has no extension");
    return;
  }
  GuardBundleCall(fEnvironment.Log(), "IMFExPart::SelfMouseDown", 0u, [&] { return extension->SelfMouseDown(pixel, event); });
}

// During a drag the move belongs to the tracked action and the pane's extension does not hear of
// it. Otherwise it is a hover: the extension gets a moved call and then a still-inside call, and
// the chain end is logged after both.
void Session::MoveTo(const TMCPoint& pixel) {
  if (fEnvironment.Actions().IsTracking()) {
    fEnvironment.Actions().MoveTo(pixel);
    return;
  }
  IMFExPart* extension = PaneExtension(fCurrentPane);
  if (!extension) return;
  HostCallLog& log = fEnvironment.Log();
  // The hover uses the modifiers that Perform stored in the action state for this line.
  const TMCModifiers modifiers{0, fEnvironment.Actions().FreeMoveModifier(), fEnvironment.Actions().DirectionSnapModifier(),
                               fEnvironment.Actions().AlternateModifier()};
  GuardBundleCall(log, "IMFExPart::SelfMouseMoved", MC_E_FAIL, [&] { return extension->SelfMouseMoved(pixel, modifiers); });
  GuardBundleCall(log, "IMFExPart::SelfMouseStillInside", MC_E_FAIL, [&] { return extension->SelfMouseStillInside(pixel); });
  RecordChainEnd();
}

// Asks the building editor for its "chain-end" text after a hover and logs it, so that a script's
// log shows the effect of the move. It stays silent without a modeler or an editor, and when the
// verb is not carried out.
void Session::RecordChainEnd() {
  TMCCountedPtr<IMCUnknown> component;
  TMCCountedPtr<IBuildingEditor> editor;
  if (!fModeler || !fObject || fObject->GetExtension(&component) != MC_S_OK || !component ||
      component->QueryInterface(IID_IBuildingEditor, editor.AsSlot()) != MC_S_OK || !editor)
    return;
  TMCString255 output;
  const int32 result =
      GuardBundleCall(fEnvironment.Log(), "IBuildingEditor::RunEditVerb", int32{kEditVerbRefused},
                      [&] { return editor->RunEditVerb("chain-end", output); });
  if (result != kEditVerbDone) return;
  std::string line = output.StrGet();
  while (!line.empty() && line.back() == '\n') line.pop_back();
  fEnvironment.Log().Record(line);
}

// A release without a drag is logged and not treated as an error, since the press before it may
// have started nothing.
void Session::Release(const TMCPoint& pixel) {
  if (!fEnvironment.Actions().IsTracking()) {
    fEnvironment.Log().Record("release " + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + ": nothing is tracked");
    return;
  }
  fEnvironment.Actions().ReleaseAt(pixel);
}

// The key goes into the log before the extension is tested, so it is recorded even when the pane
// has nobody to take it.
void Session::Key(int32 code) {
  IMFExPart* extension = PaneExtension(fCurrentPane);
  fEnvironment.Log().Record("key " + std::to_string(code));
  if (!extension) return;
  TMCPlatformEvent event;
  event.fKind = kEventKeyDown;
  event.fKeyCode = static_cast<uint32>(code);
  GuardBundleCall(fEnvironment.Log(), "IMFExPart::SelfKeyDown", uint8(0), [&] { return extension->SelfKeyDown(event); });
}

// Works on the pane named in the line and leaves the current pane as it is. A negative camera or
// mode and a scale of 0 or less mean "not given".
void Session::SetView(const ScriptLine& line) {
  HostPane* pane = fPanes[PaneIndex(line.fWords[0])];
  if (!pane) throw SessionError("the room has no such pane");
  PaneCamera& camera = pane->GetCameraSettings();
  // The type is set first, because the centre below is handled differently for orthographic and
  // perspective cameras.
  if (line.fCamera >= 0) camera.SetType(line.fCamera);
  if (line.fMode >= 0) pane->SetDisplayMode(line.fMode);
  if (line.fScale > 0) camera.SetScale(line.fScale);
  if (line.fHasCentre) {
    const ScriptPoint& centre = line.fPoints[0];
    if (centre.fKind == ScriptPoint::kPixel) throw SessionError("a centre is a point of the scene, not a pixel");
    // An orthographic camera takes a plane point, so a scene point is converted to the view plane
    // first. A perspective camera is moved as a whole: with the eye at (0, -10, 5) and the target
    // at the origin, a centre of (2, 0, 0) moves the eye to (2, -10, 5), which keeps direction and
    // distance.
    if (camera.IsOrthographic()) {
      camera.SetCentre(centre.fKind == ScriptPoint::kProjected ? camera.ToViewPlane({centre.fX, centre.fY, centre.fZ})
                                                               : TVector2(centre.fX, centre.fY));
    } else if (!camera.SetEye(camera.GetEye() + (TVector3(centre.fX, centre.fY, centre.fZ) - camera.GetTarget()),
                              TVector3(centre.fX, centre.fY, centre.fZ))) {
      throw SessionError("the centre lies on the eye");
    }
  }
  pane->InvalidateRender(1, 0);
}

// The stem "final" gives final.scene, final.obj with final.mtl, an image per pane such as
// final-top.png, and final-panel.txt. The first failure throws, and files written before it
// remain.
void Session::Save(const std::string& stem) {
  RequireDocument("save");
  const std::filesystem::path folder(fOutputFolder);
  const std::string base = (folder / stem).string();
  std::string error;
  if (WriteSceneFile(base + ".scene", fDocument, error) != MC_S_OK) throw SessionError(error);
  const SceneObjResult obj = WriteSceneObj(fBundles, fDocument, fScenePath, base + ".obj", EUpAxis::kY);
  if (!obj.fError.empty()) throw SessionError(obj.fError);
  // After the room has closed there are no panes, so a save then writes the scene, the OBJ and the
  // panel text without images.
  for (int i = 0; i < kPaneCount; ++i) {
    HostPane* pane = fPanes[i];
    if (!pane) continue;
    // The pane is drawn once into a record, and both PNG and SVG are made from it, so they show
    // the same state.
    TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
    pane->Render(*context, fHostDocument);
    const PaneCamera& camera = pane->GetCameraSettings();
    const RasterImage image = Rasterize(context->GetRecord(), camera.GetWidth(), camera.GetHeight());
    const std::string name = base + "-" + kPanes[i].fName;
    try {
      WritePngFile(name + ".png", image.fWidth, image.fHeight, image.fRGB);
    } catch (const std::exception& e) {
      throw SessionError(e.what());
    }
    // The test is on the camera and not on the pane's name, so a side pane that a view line turned
    // into a plan gets an SVG as well.
    if (camera.GetType() != kCameraTop && camera.GetType() != kCameraBottom) continue;
    std::ofstream svg(name + ".svg");
    svg << RecordToSvg(context->GetRecord(), camera.GetWidth(), camera.GetHeight());
    // A stream that could not be opened also fails the write, so this check covers a file that
    // could not be created.
    if (!svg) throw SessionError("cannot write " + name + ".svg");
  }
  std::ofstream panel(base + "-panel.txt");
  // The leading :: picks the free function; without it the name would mean this class's own
  // ListPanel.
  panel << ::ListPanel(fEnvironment.Shell3D().Properties());
  if (!panel) throw SessionError("cannot write " + base + "-panel.txt");
  fEnvironment.Log().Record("save " + stem);
}

void Session::Perform(const ScriptLine& line) {
  switch (line.fKind) {
    case ScriptLine::kOpen:
      // The second word, if given, names the object to edit; without it Open takes the first one.
      Open(line.fWords[0], line.fWords.size() > 1 ? line.fWords[1] : std::string());
      return;
    case ScriptLine::kPref:
      RequireDocument("pref");
      // Preferences are set in the order given. A refused one throws, and those before it stay
      // set.
      for (const auto& [name, value] : line.fValues) {
        std::string error;
        if (!fHostModule->SetPreference(name, value, error)) throw SessionError(error);
      }
      return;
    case ScriptLine::kView:
      RequireDocument("view");
      SetView(line);
      return;
    case ScriptLine::kPane:
      // Needs no open document, since it stores an index; PixelOf checks later whether the pane
      // exists.
      fCurrentPane = PaneIndex(line.fWords[0]);
      return;
    case ScriptLine::kTool:
      fEnvironment.Menus().ChooseTool(fModeler, line.fNumber);
      return;
    case ScriptLine::kMove:
    case ScriptLine::kClick:
    case ScriptLine::kPress:
    case ScriptLine::kDrag:
    case ScriptLine::kRelease: {
      RequireDocument("the pointer");
      std::vector<TMCPoint> pixels;
      // All points are converted before any event is sent, so a bad point late in a drag stops the
      // line before the press.
      for (const ScriptPoint& point : line.fPoints) pixels.push_back(PixelOf(point));
      // A release keeps the modifiers in force since the press, so the drag ends under the keys it
      // was made with.
      if (line.fKind != ScriptLine::kRelease) fEnvironment.Actions().SetModifiers(line.fModifiers);
      // A click is a hover, a press and a release at one pixel, so the extension sees the pointer
      // arrive before the press. A drag over A, B and C presses at A, moves to B and C and
      // releases at C. A plain press leaves its tracking open for later move and release lines.
      if (line.fKind == ScriptLine::kMove || line.fKind == ScriptLine::kClick) MoveTo(pixels[0]);
      if (line.fKind == ScriptLine::kClick || line.fKind == ScriptLine::kPress || line.fKind == ScriptLine::kDrag)
        Press(pixels[0], line);
      if (line.fKind == ScriptLine::kDrag)
        for (std::size_t i = 1; i < pixels.size(); ++i) MoveTo(pixels[i]);
      if (line.fKind == ScriptLine::kClick || line.fKind == ScriptLine::kRelease) Release(pixels[0]);
      if (line.fKind == ScriptLine::kDrag) Release(pixels.back());
      return;
    }
    case ScriptLine::kKey:
      RequireDocument("key");
      Key(line.fNumber);
      return;
    case ScriptLine::kMenu: {
      RequireDocument("menu");
      int32 answer = 0;
      if (!fModeler)
        fEnvironment.Log().Record("menu " + std::to_string(line.fNumber) + ": no modeler takes it");
      else
        fEnvironment.Menus().SendCommand(fModeler, line.fNumber, answer);
      return;
    }
    case ScriptLine::kAnswerDialog: {
      // Nothing is answered yet: the entry joins a list for a dialog that comes up later.
      DialogAnswer answer;
      answer.fDialogId = line.fNumber;
      answer.fConfirm = line.fFlag;
      for (const auto& [part, value] : line.fValues) answer.fValues.emplace_back(ParseFourCC(part), value);
      fEnvironment.DialogAnswers().push_back(answer);
      return;
    }
    case ScriptLine::kAnswerQuestion:
      fEnvironment.Shell().AddAnswer(line.fFlag);
      return;
    case ScriptLine::kNoDrag:
      fEnvironment.Actions().SetNoDragState(line.fFlag);
      return;
    case ScriptLine::kUndo:
    case ScriptLine::kRedo:
      // With two steps to undo, "undo 3" undoes both, logs "nothing to undo" and stops; running
      // out is not an error.
      for (int32 i = 0; i < line.fNumber; ++i) {
        const bool done = line.fKind == ScriptLine::kUndo ? fEnvironment.Actions().Undo() : fEnvironment.Actions().Redo();
        if (!done) {
          fEnvironment.Log().Record(line.fKind == ScriptLine::kUndo ? "nothing to undo" : "nothing to redo");
          break;
        }
      }
      return;
    case ScriptLine::kSave:
      Save(line.fWords[0]);
      return;
    case ScriptLine::kClose:
      // The modeling room closes onto the scene room, which keeps the document; closing
      // the scene room closes the document.
      if (fWindow)
        CloseRoom();
      else
        Close();
      return;
    case ScriptLine::kDrop:
      RequireDocument("drop");
      // The pixel belongs to the current pane and is checked by PixelOf, so a drop outside it
      // throws before anything is dropped.
      Drop(line.fNumber, PixelOf(line.fPoints[0]));
      return;
    case ScriptLine::kAssemble:
      RequireDocument("assemble");
      Assemble(line.fWords[0], line.fWords.size() > 1 ? line.fWords[1] : std::string());
      return;
    case ScriptLine::kOffset:
    case ScriptLine::kScaleBy:
    case ScriptLine::kRotate:
      RequireDocument("a typed edit");
      EditPosition(line);
      return;
    case ScriptLine::kPanel:
      RequireDocument("panel");
      ListPanel();
      return;
    case ScriptLine::kSetPart:
      RequireDocument("set");
      SetPanelPart(line);
      return;
    case ScriptLine::kChoose:
      RequireDocument("choose");
      ChoosePanelItem(line);
      return;
  }
}

// Passes a typed offset, scale or rotation to the modeler's own interface, so the edit applies to
// whatever the modeler has selected. A rotation uses the first amount alone.
void Session::EditPosition(const ScriptLine& line) {
  const char* what = line.fKind == ScriptLine::kOffset ? "offset" : line.fKind == ScriptLine::kScaleBy ? "scale" : "rotate";
  TMCCountedPtr<IBuildingPositionEdits> edits;
  if (!fModeler || fModeler->QueryInterface(IID_IBuildingPositionEdits, edits.AsSlot()) != MC_S_OK || !edits) {
    fEnvironment.Log().Record(std::string(what) + ": no modeler takes it");
    return;
  }
  const TVector2 pair(line.fAmount[0], line.fAmount[1]);
  // The fallback 0 equals the answer for a refused edit, so a call that fails inside the modeler
  // is logged as refused too.
  const uint8 posted = GuardBundleCall(fEnvironment.Log(), "IBuildingPositionEdits", uint8{0}, [&] {
    if (line.fKind == ScriptLine::kOffset) return edits->OffsetSelection(pair);
    if (line.fKind == ScriptLine::kScaleBy) return edits->ScaleSelection(pair);
    return edits->RotateSelection(line.fAmount[0]);
  });
  if (!posted) fEnvironment.Log().Record(std::string(what) + ": refused");
}

// The final files are written while a modeling room is still open; a script that closed it gets
// none. If that save throws, the destructor does the closing.
void Session::Finish() {
  if (fHostDocument && fWindow) Save("final");
  Close();
}
