/*
 * Binds the options of the plan pane to a PlanOptions and turns its size text into pixel sides.
 * CLI11 fills fSize while it parses, so ParsePlanSize has to run after parsing and before the
 * width and height are used.
 */
#include "plughost/PlanOptions.h"

#include <CLI/CLI.hpp>
#include <stdexcept>

namespace {
constexpr int32 kMaxPaneSide = 16384;

// stoi stops at the first character that is no digit, so the count it used is compared with the
// length: "400px" gives 400 with 3 of 5 characters used and is refused.
int32 Side(const std::string& text) {
  std::size_t used = 0;
  const int value = std::stoi(text, &used);
  if (used != text.size() || value <= 0 || value > kMaxPaneSide)
    throw std::invalid_argument("--size takes W or WxH, sides from 1 to 16384 pixels");
  return value;
}
}  // namespace

void AddPlanOptions(CLI::App& command, PlanOptions& options) {
  command.add_option("scene", options.fScene, "scene document to read")->required();
  command.add_option("--level", options.fLevel, "the level shown")->required();
  command.add_option("--units", options.fUnits, "length unit of the labels (the host's unit code, 0 plain lengths)");
  command.add_option("--size", options.fSize, "pane size in pixels, W or WxH (20 pixels a unit, centred on the building)");
  command.add_flag("--hole-edition", options.fHoleEdition, "the modeler's hole-edition mode: objects as hole outlines");
}

// "400x300" splits at index 3 into 400 and 300. Without an x the whole text is one side and the
// pane is square; "400x" leaves an empty second side, on which stoi throws.
void ParsePlanSize(PlanOptions& options) {
  const std::size_t x = options.fSize.find('x');
  try {
    options.fWidth = Side(options.fSize.substr(0, x));
    options.fHeight = x == std::string::npos ? options.fWidth : Side(options.fSize.substr(x + 1));
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("--size takes W or WxH, sides from 1 to 16384 pixels");
  } catch (const std::out_of_range&) {
    throw std::invalid_argument("--size takes W or WxH, sides from 1 to 16384 pixels");
  }
}
