#pragma once
// plughost mesh --modeler: the facet mesh of a scene's building as the modeler's display
// cache holds it, coloured by selection state, written as OBJ with one material a colour.

#include <string>

#include "plughost/Commands.h"

namespace CLI {
class App;
}

struct ModelerMeshOptions {
  bool fModeler = false;
  bool fFlat = false;
  bool fActiveLevel = false;
};

// --modeler, --flat, --active-level.
void AddModelerMeshOptions(CLI::App& command, ModelerMeshOptions& options);
// Writes OUTPUT and, beside it, its material library (OUTPUT with ".mtl" for its
// extension); answers the exit code.
int RunModelerMesh(const HostOptions& options, const std::string& scene, const std::string& output,
                   const ModelerMeshOptions& modeler);
