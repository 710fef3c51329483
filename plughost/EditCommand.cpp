// plughost edit: reads a scene document, runs edit verbs on its building the way the
// modeler's session would, and writes the document. Every primitive is shown in the
// host's scene under its name, so that "attach NAME" can link it into the building.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/I3DShPrimitiveComponent.h"
#include "host/interfaces/IBuildingEditor.h"
#include "host/interfaces/InterfaceIds.h"
#include "plughost/Commands.h"
#include "plughost/SceneCommandSupport.h"
#include "runtime/HostSceneDocument.h"
#include "runtime/TokenStream.h"

namespace {

// The exit code for a verb the editor cannot parse; other failures of the command give 1.
constexpr int kUsageExit = 2;

// The host's side of a building shown in the scene: its owner is the scene's master
// object of the building. The host holds the building once itself (the count starts at
// one) and lets it go with Destroy, after everybody else has.
class ScenePrimitive final : public I3DShPrimitiveComponent {
 public:
  explicit ScenePrimitive(SceneObject* owner) : fOwner(owner) {}
  // Drops the host's own hold through `component`, the building aggregated under this.
  void Destroy(IMCUnknown* component) {
    // A count of 1 means that only the host's hold is left. The release goes through the
    // component, not this object, because it is the component that destroys itself on the outer's
    // answer. While anyone else still holds a reference nothing is released, so no holder is left
    // with a destroyed building.
    if (component && fCount == 1) component->Release();
  }
  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    if (riid == IID_I3DShPrimitiveComponent) {
      // The cast to the exact interface matters, since a pointer passed on as void* gets no
      // base-class adjustment later.
      FillCountedSlot(ppvObj, static_cast<I3DShPrimitiveComponent*>(this));
      return MC_S_OK;
    }
    // Other ids end here and are not passed to the building: a component built on TBasicUnknown
    // asks its outer for what it lacks, so passing them back would recurse without end.
    FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
    return MC_E_NOINTERFACE;
  }
  uint32 AddRef() override { return ++fCount; }
  // The aggregated building is destroyed when the last reference to it goes.
  uint32 Release() override {
    if (fCount == 0) return 0;
    // Reaching zero answers kOuterReleasedInner's value, on which the aggregated component deletes
    // itself. With one user besides the host the count goes from 2 to 1, and Destroy then takes it
    // to 0. A further release answers plain 0, so the signal is not given twice.
    return --fCount == 0 ? 0xffffffffu : fCount;
  }
  MCResult GetOwnerObject(I3DShObject** object) override {
    FillCountedSlot(reinterpret_cast<void**>(object), static_cast<I3DShObject*>(fOwner.get()));
    return MC_S_OK;
  }

 private:
  TMCCountedPtr<SceneObject> fOwner;
  uint32 fCount = 1;
};

// A copy of `primitive` made by its bundle under `outer`, through its stored block (all a
// scene document keeps of it).
TMCCountedPtr<IExStreamIO> Aggregated(const SceneDocument::Primitive& primitive, const LoadedBundles& bundles,
                                      IMCUnknown* outer) {
  TMCCountedPtr<IMCUnknown> inner;
  // The document does not say which bundle owns the class, so each is asked in turn until one
  // makes the object.
  for (Bundle* bundle : bundles.fBundles)
    if (bundle->CreateComponent(primitive.fClassId, IID_IMCUnknown, inner.AsSlot(), outer) == MC_S_OK && inner) break;
  TMCCountedPtr<IExStreamIO> made;
  if (!inner || inner->QueryInterface(IID_IExStreamIO, made.AsSlot()) != MC_S_OK || !made) return nullptr;
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
  // The original writes itself into a block in memory and the new component reads that text back,
  // which copies the state without either knowing the other's type.
  if (stream->BeginBlock(MakeFourCC("Data")) != MC_S_OK || primitive.fComponent->Write(stream) != MC_S_OK ||
      stream->EndBlock() != MC_S_OK)
    return nullptr;
  TMCCountedPtr<MemoryTokenStream> in = MemoryTokenStream::CreateFromText(stream->GetText());
  // The reader is moved onto the first token of the block before Read is called. A failure here
  // returns null and leaves the original primitive untouched.
  if (in->NextToken() != MC_S_OK || made->Read(in) != MC_S_OK) return nullptr;
  made->FinishRead(nullptr);
  return made;
}

struct EditRequest {
  std::string fScene;
  std::string fOutput;
  std::vector<std::string> fVerbs;
  bool fStatus = false;
};

int RunEdit(const HostOptions& options, const EditRequest& request) {
  const std::string dataFolder = DataFolderFor(options);
  HostEnvironment environment(dataFolder);
  environment.Parts().SetEcho(false);
  CommandWarnings warnings("edit", options, dataFolder);
  const LoadedBundles bundles = LoadDefaultBundles(environment);
  SceneDocument document;
  if (!ReadSceneForCommand("edit", request.fScene, bundles, document, warnings)) return 1;

  TMCCountedPtr<HostSceneDocument> host = HostSceneDocument::Make();
  environment.Shell3D().SetSceneDocument(host);
  std::vector<std::unique_ptr<ScenePrimitive>> shown;
  IMCUnknown* aggregatedBuilding = nullptr;  // held by its host, ScenePrimitive
  // These copies keep the components alive while the document is emptied, and let the building be
  // replaced before the document is filled again in the same order.
  std::vector<SceneDocument::Primitive> primitives = document.GetPrimitives();
  document.Clear();
  TMCCountedPtr<IBuildingEditor> editor;
  int exitCode = 0;
  for (SceneDocument::Primitive& primitive : primitives) {
    TBBox3D box;
    TMCCountedPtr<I3DExGeometricPrimitive> geometry;
    // A primitive without this interface keeps the default box and is still shown.
    if (primitive.fComponent->QueryInterface(IID_I3DExGeometricPrimitive, geometry.AsSlot()) == MC_S_OK && geometry)
      geometry->GetBoundingBox(box);
    TMCCountedPtr<SceneObject> object =
        SceneObject::Make(primitive.fName, box, SceneObject::EKind::kExternalPrimitive);
    host->GetSceneObject().AddMasterObject(object);
    host->GetSceneObject().AddInstance(object, SceneInstance::EKind::kStandard);
    TMCCountedPtr<IBuildingEditor> building;
    // Only the first building is edited. Once the editor is set, later primitives are shown in the
    // scene but not aggregated.
    if (editor || primitive.fComponent->QueryInterface(IID_IBuildingEditor, building.AsSlot()) != MC_S_OK || !building)
      continue;
    // The component keeps its outer as a plain pointer, so this object must stay at its address
    // until the building is gone. The vector of owning pointers outlives the building for that
    // reason.
    shown.push_back(std::make_unique<ScenePrimitive>(object));
    TMCCountedPtr<IExStreamIO> aggregated = Aggregated(primitive, bundles, shown.back().get());
    if (!aggregated || aggregated->QueryInterface(IID_IBuildingEditor, editor.AsSlot()) != MC_S_OK) {
      std::fprintf(stderr, "plughost edit: the building \"%s\" cannot be shown in the scene\n",
                   primitive.fName.c_str());
      exitCode = 1;
      break;
    }
    // From here the edited copy stands in the original's place, so the document written at the end
    // carries the edits.
    primitive.fComponent = aggregated;
    aggregatedBuilding = aggregated.get();
  }
  if (!editor && exitCode == 0) {
    std::fprintf(stderr, "plughost edit: %s holds no building\n", request.fScene.c_str());
    exitCode = 1;
  }
  // The first verb that fails ends the loop. Verbs before it are not undone, but the non-zero exit
  // code also prevents writing, so the output file does not receive a half-edited building.
  for (std::size_t i = 0; exitCode == 0 && i < request.fVerbs.size(); ++i) {
    TMCDynamicString output;
    const int32 result = editor->RunEditVerb(request.fVerbs[i].c_str(), output);
    // Text from a verb that was not done goes to stderr, which keeps stdout to the results of
    // successful verbs.
    std::fputs(output.StrGet(), result == kEditVerbDone ? stdout : stderr);
    if (result == kEditVerbUnparsed) exitCode = kUsageExit;
    if (result == kEditVerbRefused) {
      std::fprintf(stderr, "plughost edit: the document refuses \"%s\"\n", request.fVerbs[i].c_str());
      exitCode = 1;
    }
  }
  if (exitCode == 0 && request.fStatus) {
    TMCDynamicString status;
    editor->DescribeStatus(status);
    std::fputs(status.StrGet(), stdout);
  }
  // The teardown order matters: the editor reference goes first, then the primitives move back
  // into the document for writing. Clearing the document drops the remaining references, and only
  // then can Destroy find the host's hold alone.
  editor = nullptr;
  for (SceneDocument::Primitive& primitive : primitives) document.AddPrimitive(std::move(primitive));
  primitives.clear();
  if (exitCode == 0) {
    std::string error;
    if (WriteSceneFile(request.fOutput, document, error) != MC_S_OK) {
      std::fprintf(stderr, "plughost edit: %s\n", error.c_str());
      exitCode = 1;
    } else {
      // The number of requested verbs is also the number applied, as this point is reached only
      // when none failed. With no verbs the document is still written.
      std::printf("%zu verb(s) applied, written to %s\n", request.fVerbs.size(), request.fOutput.c_str());
    }
  }
  document.Clear();
  if (!shown.empty()) shown.back()->Destroy(aggregatedBuilding);
  environment.Shell3D().SetSceneDocument(nullptr);
  return exitCode;
}

const CommandRegistration kEdit([](CLI::App& app, const HostOptions& options, int* exitCode) {
  // Shared ownership keeps the request alive after this function returns, because the options
  // store into its fields during parsing and the callback reads them afterwards. The host options
  // are captured by reference and must outlive the parse.
  auto request = std::make_shared<EditRequest>();
  CLI::App* command = app.add_subcommand("edit", "run edit verbs on a scene document's building and write it");
  command->add_option("scene", request->fScene, "scene document to read")->required();
  // Each --do takes a single argument, so a scene path that follows a verb is not swallowed as
  // another verb. Repeating the option adds verbs in order.
  command->add_option("--do", request->fVerbs, "an edit verb with its arguments, such as \"offset 0.5,0\"")
      ->allow_extra_args(false);
  command->add_flag("--status", request->fStatus, "print the selection summary after the verbs");
  command->add_option("-o,--output", request->fOutput, "scene document to write")->required();
  command->callback([&options, request, exitCode] {
    try {
      *exitCode = RunEdit(options, *request);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plughost edit: %s\n", e.what());
      *exitCode = 1;
    }
  });
});

}  // namespace
