// assemble [OBJECT] STEP: the scene room's level panel, once the modeling room is closed.
// The person selects the building's instance in the scene, the panel comes up on it
// (activated and shown), and one step is taken: the "ShAO" popup set to "Opt0" (render
// every level) or "Opt1" (render one), or the "ShDn" / "ShUp" button pressed.

#include <cstdio>
#include <cstring>

#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/IMFExPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "plughost/Session.h"
#include "runtime/ResourceFile.h"

namespace {

// The panel's part resource in the modeler bundle's resources.
constexpr int32 kScenePanelId = 409;
// The building's parameter record: the render-all byte and the rendered level.
constexpr uint32 kRecordSize = 376;
constexpr std::size_t kRenderAllOffset = 84;
constexpr std::size_t kRenderedLevelOffset = 88;

}  // namespace

SceneObject* Session::SceneObjectNamed(const std::string& name) {
  Scene& scene = fHostDocument->GetDocumentScene().GetScene();
  if (SceneObject* found = scene.FindMasterObject(name)) return found;
  for (const SceneDocument::Primitive& primitive : fDocument.GetPrimitives())
    if (primitive.fName == name) return AddToScene(primitive);
  throw SessionError(fScenePath + " holds no object " + name);
}

void Session::CloseScenePanel() {
  if (fScenePanel) fScenePanel->PrepareToDestroy();
  fScenePanel = nullptr;
}

void Session::Assemble(const std::string& step, const std::string& objectName) {
  if (fWindow) throw SessionError("assemble is the scene room's: close the modeling room first");
  if (!fModelerBundle) throw SessionError("no bundle makes the scene room's level panel");
  HostCallLog& log = fEnvironment.Log();
  SceneObject* object = objectName.empty() ? fObject.get() : SceneObjectNamed(objectName);
  // The person selects the object's instance in the scene.
  Scene& scene = fHostDocument->GetDocumentScene().GetScene();
  scene.ClearSelection();
  TMCCountedPtr<I3DShInstance> instance;
  if (object->GetInstance(0, &instance) == MC_S_OK && instance)
    scene.Select(instance.get());
  else
    scene.Select(static_cast<I3DShObject*>(object));
  if (!fScenePanel) {
    const PartTemplate* panel = fModelerBundle->GetResources().FindPart(ParseFourCC("Node"), kScenePanelId);
    if (!panel) throw SessionError("the bundle's resources hold no level panel (Node " + std::to_string(kScenePanelId) + ")");
    fScenePanel = HostPart::Build(*panel, BundleParts(), kScenePanelId);
  }
  TMCCountedPtr<IMCUnknown> extension;
  TMCCountedPtr<IMFExPart> part;
  if (fScenePanel->GetExtension(&extension) == MC_S_OK && extension &&
      extension->QueryInterface(IID_IMFExPart, part.AsSlot()) == MC_S_OK && part) {
    GuardBundleCall(log, "IMFExPart::SelfActivate", MC_E_FAIL, [&] { return part->SelfActivate(1); });
    GuardBundleCall(log, "IMFExPart::SetShown", MC_E_FAIL, [&] { return part->SetShown(1); });
  }
  log.Record("assemble " + object->GetNameText() + " " + step);
  const bool popup = step.rfind("ShAO=", 0) == 0;
  HostPart* control = fScenePanel->FindPart(ParseFourCC(popup ? "ShAO" : step.c_str()));
  if (!control) throw SessionError("the level panel has no part " + step.substr(0, 4));
  if (popup) {
    // A code of none of its options is no choice a person can make.
    const uint32 code = ParseFourCC(step.substr(5).c_str());
    const int32 option = static_cast<int32>(code);
    if (control->IsOptionCode(code)) control->SetPartValue(&option, kPartValueInt32, 1, 1);
  } else {
    control->Click();
  }
  // What the building's record holds now, as the renderer reads it.
  TMCCountedPtr<IMCUnknown> component;
  TMCCountedPtr<IExDataExchanger> data;
  if (object->GetExtension(&component) != MC_S_OK || !component ||
      component->QueryInterface(IID_IExDataExchanger, data.AsSlot()) != MC_S_OK || !data ||
      data->GetParamsBufferSize() != kRecordSize)
    throw SessionError(object->GetNameText() + " is no building");
  const auto* record = static_cast<const unsigned char*>(data->GetExtensionDataBuffer());
  int32 level = 0;
  std::memcpy(&level, record + kRenderedLevelOffset, sizeof level);
  const std::string shown = "assemble " + step + ": render all levels " + std::to_string(record[kRenderAllOffset]) +
                            ", rendered level " + std::to_string(level);
  log.Record(shown);
  std::printf("%s\n", shown.c_str());
}
