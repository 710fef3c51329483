#pragma once
// What the shader commands (swatch, panel) share: the Velmora bundle, its shaders by
// name and the --set settings of their records.

#include <string>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DExShader.h"
#include "host/interfaces/IShParameterComponent.h"
#include "runtime/Bundle.h"

// The Velmora bundle beside plughost; throws std::runtime_error.
std::string VelmoraPath();
// A shader of the bundle by its class name, at its defaults; throws std::runtime_error.
TMCCountedPtr<I3DExShader> MakeShader(Bundle& bundle, const std::string& name);
// "color:R,G,B[,A]", "value:V" or "shader:NAME" (a shader of the bundle at its
// defaults); throws std::invalid_argument.
IShParameterComponent* MakeSubShader(Bundle& bundle, const std::string& text);
// FIELD=VALUE written into the shader's record, and the shader told of the change;
// throws std::invalid_argument or std::runtime_error.
void ApplySetting(Bundle& bundle, I3DExShader& shader, const std::string& shaderName, const std::string& setting);
