// plughost swatch: renders a shader of the Velmora bundle over UV [0, 1]^2 into a PNG.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <stdexcept>

#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/InterfaceIds.h"
#include "plughost/Commands.h"
#include "plughost/ShaderCommandSupport.h"
#include "runtime/Bundle.h"
#include "runtime/PngFile.h"
#include "runtime/ShaderRecordFields.h"
#include "runtime/SwatchRenderer.h"

namespace {

// The largest size still accepted; the check in RunSwatch includes both ends.
constexpr int kMaxSwatchSize = 4096;

// Values the command line fills in before RunSwatch reads them. The initialisers are the defaults
// when an option is absent, and an empty fOutput means that no file was named.
struct SwatchOptions {
  std::string fShader;
  std::vector<std::string> fSettings;
  int fSize = 256;
  std::string fChannel = "color";
  std::string fOutput;
  bool fList = false;
};

// The shader's record fields with their types, the values a fresh shader holds and the
// codes a code field accepts.
int ListFields(Bundle& bundle, const std::string& shaderName) {
  const ShaderRecordDescription* description = FindRecordDescription(shaderName);
  // The shader is made before the description is checked, so a misspelt name is reported as
  // unknown rather than as a shader without fields.
  TMCCountedPtr<I3DExShader> shader = MakeShader(bundle, shaderName);
  if (!description) throw std::invalid_argument(shaderName + " has no fields to set");
  TMCCountedPtr<IExDataExchanger> exchanger;
  // The tests run left to right, so the exchanger is used only once it is known to exist. The
  // record must be at least as large as its description, because the loop below reads each
  // described field from that buffer.
  if (shader->QueryInterface(IID_IExDataExchanger, exchanger.AsSlot()) != MC_S_OK || !exchanger ||
      !exchanger->GetExtensionDataBuffer() || exchanger->GetParamsBufferSize() < description->fSize)
    throw std::runtime_error(shaderName + " hands out no parameter record");
  std::printf("%s: %zu fields (FIELD TYPE DEFAULT [CODES])\n", shaderName.c_str(), description->fFields.size());
  for (const RecordField& field : description->fFields) {
    std::printf("  %-12s %-10s %s", field.fName, FieldTypeName(field.fType),
                FieldValueText(exchanger->GetExtensionDataBuffer(), field).c_str());
    const std::vector<const char*> codes = AcceptedCodes(*description, field);
    for (std::size_t i = 0; i < codes.size(); ++i) std::printf("%s%s", i == 0 ? "  codes: " : " ", codes[i]);
    if (field.fType == RecordFieldType::kSubShader) std::printf("  (color:R,G,B[,A], value:V, shader:NAME or none)");
    std::printf("\n");
  }
  return 0;
}

// Either lists the fields or renders, each with its own environment and bundle. The environment is
// declared before the bundle so that it is destroyed after it: the bundle holds a root made by
// that environment until it unloads.
int RunSwatch(const HostOptions& options, const SwatchOptions& swatch) {
  if (swatch.fList) {
    HostEnvironment environment(DataFolderFor(options));
    environment.Parts().SetEcho(false);
    std::unique_ptr<Bundle> bundle = Bundle::Load(VelmoraPath(), environment);
    return ListFields(*bundle, swatch.fShader);
  }
  // Thrown by hand because --output is needed only without --list, which a required() on the
  // option could not express. As a CLI11 parse error it ends in the usage exit code.
  if (swatch.fOutput.empty()) throw CLI::RequiredError("--output");
  if (swatch.fSize < 1 || swatch.fSize > kMaxSwatchSize)
    throw std::invalid_argument("the size lies outside 1 to " + std::to_string(kMaxSwatchSize));
  const SwatchChannel channel = ParseSwatchChannel(swatch.fChannel);
  HostEnvironment environment(DataFolderFor(options));
  environment.Parts().SetEcho(false);
  std::unique_ptr<Bundle> bundle = Bundle::Load(VelmoraPath(), environment);
  std::vector<uint8> pixels;
  {
    // The inner block releases the shader before the file is written and while the bundle's code
    // is still loaded; only the pixels outlive it.
    TMCCountedPtr<I3DExShader> shader = MakeShader(*bundle, swatch.fShader);
    // Settings are applied in the order given, and the first one that throws ends the run before
    // anything is rendered.
    for (const std::string& setting : swatch.fSettings) ApplySetting(*bundle, *shader, swatch.fShader, setting);
    pixels = RenderSwatch(*shader, swatch.fSize, channel);
  }
  WritePngFile(swatch.fOutput, swatch.fSize, swatch.fSize, pixels);
  return 0;
}

// Constructing this namespace-scope object registers the command before main runs. The options sit
// in a shared_ptr because CLI11 writes to them while parsing, long after this function has
// returned; the callback's copy keeps them alive.
const CommandRegistration kSwatch([](CLI::App& app, const HostOptions& options, int* exitCode) {
  auto swatch = std::make_shared<SwatchOptions>();
  CLI::App* command = app.add_subcommand("swatch", "render a shader swatch over UV [0,1]^2 into a PNG");
  command->add_option("shader", swatch->fShader, "shader class name, as plughost info lists it")->required();
  command->add_option("--set", swatch->fSettings,
                      "FIELD=VALUE of the shader's record; sub-shaders take color:R,G,B[,A], value:V, "
                      "shader:NAME or none");
  command->add_option("--size", swatch->fSize, "width and height in pixels (default 256)");
  command->add_option("--channel", swatch->fChannel, "color, value, bump (lit) or shade (complete shading) (default color)");
  command->add_option("-o,--output", swatch->fOutput, "PNG file to write (required unless --list)");
  command->add_flag("--list", swatch->fList, "list the shader's record fields: type, default and accepted codes");
  command->callback([&options, swatch, exitCode] {
    try {
      *exitCode = RunSwatch(options, *swatch);
    } catch (const CLI::ParseError&) {
      // CLI11's parse errors also derive from std::exception, so this handler must stand first.
      // Rethrowing lets main answer with exit code 2 instead of the 1 set below.
      throw;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plughost swatch: %s\n", e.what());
      *exitCode = 1;
    }
  });
});

}  // namespace
