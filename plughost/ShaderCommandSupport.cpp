// What the shader commands share: the Velmora bundle, its shaders by name and settings
// of their records.

#include "plughost/ShaderCommandSupport.h"

#include <stdexcept>
#include <vector>

#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/InterfaceIds.h"
#include "plughost/Commands.h"
#include "runtime/ConstantColorShader.h"
#include "runtime/ConstantValueShader.h"
#include "runtime/ShaderRecordFields.h"
#include "runtime/SubShaderAdapter.h"

// Takes the first default path whose last 13 characters are the library's file name. The size test
// has to come first: for a shorter path, path.size() - 13 would wrap around and compare would
// throw std::out_of_range.
std::string VelmoraPath() {
  for (const std::string& path : DefaultBundlePaths())
    if (path.size() >= 13 && path.compare(path.size() - 13, 13, "libVelmora.so") == 0) return path;
  throw std::runtime_error("no Velmora bundle beside plughost");
}

// Finds the class id under the name in the bundle's resource list, then has the bundle create the
// component. The first entry with exactly that name decides; if it cannot be made, later entries
// are not tried.
TMCCountedPtr<I3DExShader> MakeShader(Bundle& bundle, const std::string& name) {
  for (const RegisteredComponent& component : bundle.GetResources().GetComponents()) {
    if (component.fName != name) continue;
    TMCCountedPtr<I3DExShader> shader;
    const MCResult result = bundle.CreateComponent(component.fClassId, IID_I3DExShader, shader.AsSlot());
    if (result != MC_S_OK || !shader) throw std::runtime_error(name + " is no shader the bundle makes");
    return shader;
  }
  throw std::runtime_error("no shader named " + name);
}

namespace {

// Cuts the text at its commas and converts each item, so "1,0.5" gives 1 and 0.5. Empty text
// counts as one empty item and is refused, so a returned list holds at least one number.
std::vector<float> ParseNumbers(const std::string& text) {
  std::vector<float> numbers;
  std::size_t start = 0;
  // The bound includes text.size() so that the empty item after a trailing comma is still read and
  // refused: for "1," start becomes 2, which equals the size.
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::size_t used = 0;
    float value = 0;
    try {
      value = std::stof(item, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // std::stof stops at the first character it cannot use, so "0.5x" converts with used at 3 of 4
    // characters and is refused here.
    if (used == 0 || used != item.size()) throw std::invalid_argument("\"" + text + "\" is not a list of numbers");
    numbers.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return numbers;
}

}  // namespace

IShParameterComponent* MakeSubShader(Bundle& bundle, const std::string& text) {
  const std::size_t colon = text.find(':');
  const std::string kind = text.substr(0, colon), rest = colon == std::string::npos ? "" : text.substr(colon + 1);
  if (kind == "color") {
    const std::vector<float> c = ParseNumbers(rest);
    if (c.size() != 3 && c.size() != 4) throw std::invalid_argument("a colour has three or four channels");
    // Alpha defaults to 1 when only three channels are given: "color:1,0,0" becomes 1, 0, 0, 1.
    return (new ConstantColorShader(TMCColorRGBA{c[0], c[1], c[2], c.size() == 4 ? c[3] : 1}))->AsParameterComponent();
  }
  if (kind == "value") {
    const std::vector<float> v = ParseNumbers(rest);
    if (v.size() != 1) throw std::invalid_argument("a value is one number");
    return (new ConstantValueShader(v[0]))->AsParameterComponent();
  }
  // A name the bundle does not list leaves here as MakeShader's std::runtime_error, not as
  // std::invalid_argument.
  if (kind == "shader") return (new SubShaderAdapter(MakeShader(bundle, rest)))->AsParameterComponent();
  throw std::invalid_argument("sub-shader \"" + text + "\" is not color:R,G,B[,A], value:V or shader:NAME");
}

void ApplySetting(Bundle& bundle, I3DExShader& shader, const std::string& shaderName, const std::string& setting) {
  // Only the first equals sign splits the setting, so the value may contain others.
  const std::size_t equals = setting.find('=');
  if (equals == std::string::npos) throw std::invalid_argument("setting \"" + setting + "\" is not FIELD=VALUE");
  const std::string name = setting.substr(0, equals), value = setting.substr(equals + 1);
  const ShaderRecordDescription* description = FindRecordDescription(shaderName);
  if (!description) throw std::invalid_argument(shaderName + " has no fields to set");
  for (const RecordField& field : description->fFields) {
    if (name != field.fName) continue;
    TMCCountedPtr<IExDataExchanger> exchanger;
    if (shader.QueryInterface(IID_IExDataExchanger, exchanger.AsSlot()) != MC_S_OK || !exchanger)
      throw std::runtime_error(shaderName + " hands out no parameter record");
    SetRecordField(exchanger->GetExtensionDataBuffer(), exchanger->GetParamsBufferSize(), field, value,
                   [&bundle](const std::string& text) { return MakeSubShader(bundle, text); });
    // The shader is told only after the record holds the new value; a setting that throws earlier
    // sends no notice.
    exchanger->ExtensionDataChanged();
    return;
  }
  throw std::invalid_argument(shaderName + " has no field " + name);
}

