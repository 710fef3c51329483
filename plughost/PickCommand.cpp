// plughost pick: what the building answers for a click at a pixel of a modeler pane: the
// plan pane of `plughost plan` (its SVG's pixels) or a perspective pane.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "plughost/Commands.h"
#include "plughost/ModelerPanes.h"
#include "plughost/ModelerSession.h"
#include "plughost/PlanOptions.h"

namespace {

// Every kind but the levels, which would take the answer over.
constexpr int32 kDefaultPickMask = 0x6f;

// fAt and fMask hold the text as typed; ParsePick turns them into fPoint and fMaskValue. An empty
// fMask leaves the default mask.
struct PickOptions {
  PlanOptions fPlan;
  std::string fAt;
  std::string fMask;
  std::string fView = "plan";
  TMCPoint fPoint;
  int32 fMaskValue = kDefaultPickMask;
};

// Only labels the output. A number not listed, such as 5, reads "nothing", but RunPick prints the
// number beside it.
const char* TypeName(int32 type) {
  switch (type) {
    case 2: return "wall";
    case 3: return "wall object";
    case 4: return "room";
    case 6: return "room object";
    case 7: return "roof";
    case 9: return "plan point";
    case 10: return "roof point";
    case 11: return "profile point";
    case 12: return "hole point of a wall object";
    case 13: return "hole point of a room object";
    case 14: return "wall handle";
    case 15: return "level, upper half";
    case 16: return "level, lower half";
    default: return "nothing";
  }
}

void ParsePick(PickOptions& pick) {
  ParsePlanSize(pick.fPlan);
  const std::size_t comma = pick.fAt.find(',');
  std::size_t usedX = 0;
  std::size_t usedY = 0;
  try {
    // A missing comma takes the same way out as a bad number: std::stoi reports no digits or
    // overflow with exceptions derived from logic_error, and the catch below gives them all one
    // message.
    if (comma == std::string::npos) throw std::invalid_argument("");
    const std::string x = pick.fAt.substr(0, comma);
    const std::string y = pick.fAt.substr(comma + 1);
    pick.fPoint.x = std::stoi(x, &usedX);
    pick.fPoint.y = std::stoi(y, &usedY);
    // std::stoi stops at the first character it cannot use, so the count is compared: "12,7"
    // passes, while "12,7px" uses one character of three and is refused.
    if (usedX != x.size() || usedY != y.size()) throw std::invalid_argument("");
  } catch (const std::logic_error&) {
    throw std::invalid_argument("--at takes PX,PY, two whole pixel coordinates");
  }
  if (!pick.fMask.empty()) {
    std::size_t used = 0;
    try {
      // Base 0 reads the prefix, so 0x6f, 111 and 0157 are the same mask.
      pick.fMaskValue = std::stoi(pick.fMask, &used, 0);
    } catch (const std::logic_error&) {
      // The text is not empty here, so a count of 0 can never equal its length and the check below
      // refuses it.
      used = 0;
    }
    if (used != pick.fMask.size() || pick.fMaskValue < 0 || pick.fMaskValue > 0x7f)
      throw std::invalid_argument("--mask takes a what-mask from 0 to 0x7f");
  }
  if (pick.fView != "plan" && pick.fView != "3d") throw std::invalid_argument("--view takes plan or 3d");
}

int RunPick(const HostOptions& options, const PickOptions& pick) {
  ModelerSession session(options);
  if (!session.Open("pick", pick.fPlan.fScene)) return 1;
  const int32 levels = session.View().GetLevelCount();
  // Levels count from 0: a building with three takes 0 to 2.
  if (pick.fPlan.fLevel < 0 || pick.fPlan.fLevel >= levels) {
    std::fprintf(stderr, "plughost pick: the building has no level %d (it has %d)\n", pick.fPlan.fLevel, levels);
    return 1;
  }
  session.SetHoleEdition(pick.fPlan.fHoleEdition);
  const bool plan = pick.fView == "plan";
  // Centred on the building's box, so in a 400 x 400 pane pixel (200, 200) is the middle of its
  // plan. Both panes are built, and the one chosen lives past the Pick call.
  TopViewPane top(CentredTopView(session.Box(), pick.fPlan.fWidth, pick.fPlan.fHeight));
  PerspectivePane perspective(session.Box(), pick.fPlan.fWidth, pick.fPlan.fHeight);
  // The two panes are different types, so one is cast to the common base to give the conditional a
  // single pointer type.
  I3DEditorHostPanePart* pane = plan ? static_cast<I3DEditorHostPanePart*>(&top) : &perspective;
  PickAnswer answer;
  if (session.View().Pick(pick.fMaskValue, pane, pick.fPoint, pick.fPlan.fLevel, plan ? 1 : 0, answer) != MC_S_OK) {
    std::fprintf(stderr, "plughost pick: the building could not pick\n");
    return 1;
  }
  // Hitting nothing is a valid answer, not a failure: the exit code is 0, and no element or
  // position is printed.
  if (answer.fType == 0) {
    std::printf("picked 0 (nothing)\n");
    return 0;
  }
  std::printf("picked %d (%s): %s at (%.9g, %.9g, %.9g)\n", answer.fType, TypeName(answer.fType),
              answer.fElement.StrGet(), answer.fPosition.x, answer.fPosition.y, answer.fPosition.z);
  return 0;
}

const CommandRegistration kPick([](CLI::App& app, const HostOptions& options, int* exitCode) {
  auto pick = std::make_shared<PickOptions>();
  CLI::App* command = app.add_subcommand("pick", "print what the building finds under a pixel of a modeler pane");
  AddPlanOptions(*command, pick->fPlan);
  command->add_option("--at", pick->fAt, "the pane pixel PX,PY (plan: the pixel of plughost plan's SVG)")->required();
  command->add_option("--mask", pick->fMask, "what-mask of the kinds searched (default 0x6f: all but levels)");
  command->add_option("--view", pick->fView, "plan (the top view of plughost plan) or 3d (a perspective view)");
  // The shared pointer is copied into the callback, as the options must outlive this lambda.
  // `options` and `exitCode` are only referred to and must stay valid until the callback has run.
  command->callback([&options, pick, exitCode] {
    try {
      // Malformed options throw here, before a session is made or a scene read; the handler below
      // prints the message and sets exit code 1.
      ParsePick(*pick);
      *exitCode = RunPick(options, *pick);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plughost pick: %s\n", e.what());
      *exitCode = 1;
    }
  });
});

}  // namespace
