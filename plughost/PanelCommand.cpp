// plughost panel: builds a Velmora shader's panel from the bundle's resources, as the
// host's shader editor does, fills it from the shader's record, draws it once and
// prints which parts it shows.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <stdexcept>

#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/IMFExPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "plughost/Commands.h"
#include "plughost/ShaderCommandSupport.h"
#include "runtime/HostPart.h"
#include "runtime/ResourceFile.h"
#include "runtime/ShaderRecordFields.h"

namespace {

// Bound to the command line's options; fSettings keeps each FIELD=VALUE as typed until
// ApplySetting reads it.
struct PanelOptions {
  std::string fShader;
  std::vector<std::string> fSettings;
};

// The part resource type of shader panels.
constexpr const char* kPanelType = "Panl";

// Depth first, a part before its children. The tree must not be changed by the visitor, as the
// walk goes by child index.
template <class Visit>
void EachPart(IMFPart* part, const Visit& visit) {
  visit(part);
  for (uint32 k = 0; k < part->GetChildCount(); ++k) EachPart(part->GetChildNoAddRef(k), visit);
}

// Every part that edits a record field shows the field's value, as the editor fills a
// panel before it opens it.
void FillFromRecord(HostPart& panel, const ShaderRecordDescription& description, const void* record) {
  EachPart(&panel, [&](IMFPart* part) {
    // The cast needs every part in the tree to be a HostPart; the panel passed in comes from
    // HostPart::Build.
    HostPart* own = static_cast<HostPart*>(part);
    if (own->GetField().empty()) return;
    // Parts and fields are matched by name. A field name the description lacks leaves the part as
    // it was, while a value the part refuses ends the command through the exception.
    for (const RecordField& field : description.fFields)
      if (own->GetField() == field.fName && !own->SetFromText(FieldValueText(record, field)))
        throw std::runtime_error("panel part " + PartIdText(own->GetIMFPartID()) + " takes no value of field " +
                                 field.fName);
  });
}

void Draw(HostPart& panel) {
  EachPart(&panel, [](IMFPart* part) {
    TMCCountedPtr<IMCUnknown> extension;
    TMCCountedPtr<IMFExPart> extended;
    // A part without an extension, or whose extension is no IMFExPart, is passed over and its
    // children are still visited.
    if (part->GetExtension(&extension) == MC_S_OK && extension &&
        extension->QueryInterface(IID_IMFExPart, extended.AsSlot()) == MC_S_OK && extended) {
      TMCRect bounds;
      part->GetBounds(bounds);
      extended->SelfDraw(nullptr, bounds);
    }
  });
}

int RunPanel(const HostOptions& options, const PanelOptions& panelOptions) {
  // Locals are destroyed in reverse order, so the panel, its context and the shader go before the
  // bundle, and the bundle before the environment it was loaded into.
  HostEnvironment environment(DataFolderFor(options));
  environment.Parts().SetEcho(false);
  std::unique_ptr<Bundle> bundle = Bundle::Load(VelmoraPath(), environment);
  const ResourceFile& resources = bundle->GetResources();
  // 0 stands for no panel. It remains when no component has the shader's name, and the layout is
  // then not looked up at all.
  int32 panelId = 0;
  for (const RegisteredComponent& component : resources.GetComponents())
    if (component.fName == panelOptions.fShader) panelId = component.fPanelId;
  TMCCountedPtr<I3DExShader> shader = MakeShader(*bundle, panelOptions.fShader);
  const ShaderRecordDescription* description = FindRecordDescription(panelOptions.fShader);
  const PartTemplate* layout = panelId ? resources.FindPart(ParseFourCC(kPanelType), panelId) : nullptr;
  // Both are needed further on: the layout to build the parts and the description to fill them.
  if (!layout || !description) throw std::runtime_error(panelOptions.fShader + " has no panel");
  // Settings go into the shader before its record is read below, so the panel is filled with the
  // changed values.
  for (const std::string& setting : panelOptions.fSettings)
    ApplySetting(*bundle, *shader, panelOptions.fShader, setting);
  TMCCountedPtr<IExDataExchanger> exchanger;
  if (shader->QueryInterface(IID_IExDataExchanger, exchanger.AsSlot()) != MC_S_OK || !exchanger)
    throw std::runtime_error(panelOptions.fShader + " hands out no parameter record");

  PartContextPtr context = environment.MakePartContext(&resources);
  // Makes the extension object a part names by its class; an unknown name answers
  // MC_E_CANNOTCREATE. Bundle and resources are captured by reference, so the context must not be
  // used after this function returns.
  context->fMakeExtension = [&bundle, &resources](const std::string& className, IMCUnknown** made) -> MCResult {
    const MCGUID* id = resources.FindComponent(className);
    return id ? bundle->CreateComponent(*id, IID_IMCUnknown, reinterpret_cast<void**>(made)) : MC_E_CANNOTCREATE;
  };
  TMCCountedPtr<HostPart> panel = HostPart::Build(*layout, context, panelId);
  FillFromRecord(*panel, *description, exchanger->GetExtensionDataBuffer());
  // Drawn before the listing, so the states printed are those the parts have after drawing.
  Draw(*panel);
  std::printf("%s: panel %d (PART FIELD SHOWN)\n", panelOptions.fShader.c_str(), panelId);
  EachPart(panel.get(), [](IMFPart* part) {
    HostPart* own = static_cast<HostPart*>(part);
    // The root, which has no parent, and parts with ID 0 are left out of the list.
    if (part == nullptr || own->GetIMFPartID() == 0 || own->GetParent() == nullptr) return;
    std::printf("  %-5s %-14s %s\n", PartIdText(own->GetIMFPartID()).c_str(),
                own->GetField().empty() ? "-" : own->GetField().c_str(), own->IsShown() ? "shown" : "hidden");
  });
  // Runs while the context and the bundle that made the extensions still exist.
  panel->PrepareToDestroy();
  return 0;
}

// A namespace-scope object whose constructor takes the lambda; the subcommand is added when that
// lambda is called with the app.
const CommandRegistration kPanel([](CLI::App& app, const HostOptions& options, int* exitCode) {
  // The options are bound by reference and filled during parsing, after this lambda has returned;
  // the callback's copy of the pointer keeps them alive.
  auto panel = std::make_shared<PanelOptions>();
  CLI::App* command = app.add_subcommand("panel", "print which parameter parts a shader's panel shows for its record");
  command->add_option("shader", panel->fShader, "shader class name, as plughost info lists it")->required();
  command->add_option("--set", panel->fSettings, "FIELD=VALUE of the shader's record, as swatch takes it");
  command->callback([&options, panel, exitCode] {
    try {
      *exitCode = RunPanel(options, *panel);
    } catch (const CLI::ParseError&) {
      // ParseError is itself a std::exception, so without this clause the next one would swallow
      // it; rethrown, it reaches CLI11's own handling.
      throw;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plughost panel: %s\n", e.what());
      *exitCode = 1;
    }
  });
});

}  // namespace
