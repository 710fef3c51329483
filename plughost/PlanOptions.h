#pragma once
// The options plan and pick share: which level of which scene, and the plan pane.

#include <string>

#include "host/MCTypes.h"

namespace CLI {
class App;
}

struct PlanOptions {
  std::string fScene;
  std::string fOutput;
  int32 fLevel = 0;
  int32 fUnits = 0;
  std::string fSize = "400";
  int32 fWidth = 400;
  int32 fHeight = 400;
  bool fHoleEdition = false;
};

// SCENE, --level N, --units U, --size W[xH], --hole-edition.
void AddPlanOptions(CLI::App& command, PlanOptions& options);
// Reads --size into the width and height; throws std::invalid_argument when it is no
// positive size.
void ParsePlanSize(PlanOptions& options);
