// plughost plan: the plan overlay of one level of a scene's building, as a modeler plan
// pane draws it (wall outlines, points, object boxes or hole outlines, roof eave and
// spine lines, dimension labels), written as SVG. The SVG's pixels are the plan pane's
// points, so `plughost pick` takes them as they are. Edit verbs given with --do run
// first, so that a selection shows in its colours.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "plughost/Commands.h"
#include "plughost/ModelerPanes.h"
#include "plughost/ModelerSession.h"
#include "plughost/PlanOptions.h"

namespace {

// Darker than every display colour, so that lines, points and labels all stand out.
constexpr const char* kPaneBackground = "rgb(28,32,40)";
// Both sizes are in pane pixels, because the SVG's viewBox has the same width and height as the
// image.
constexpr float kPointRadius = 2.5f;
constexpr float kLabelOffset = 6.0f;

// Appends a colour to a tag that is still open, hence the leading space. Alpha goes into a
// separate opacity attribute and is left out at 255, since SVG paints opaque by default; alpha 128
// is written as 128/255, which prints as 0.502.
void WriteColor(std::FILE* file, const char* attribute, const TMCColorRGBA8& c) {
  std::fprintf(file, " %s=\"rgb(%d,%d,%d)\"", attribute, c.red, c.green, c.blue);
  if (c.alpha != 255) std::fprintf(file, " %s-opacity=\"%.3g\"", attribute, c.alpha / 255.0);
}

// Draws three groups in turn: wall lines, then points, then labels. SVG paints in document order,
// so points cover line ends and text lies on top of both. Positions go through TopViewPixel with
// the same layout, which keeps the groups aligned, and z is dropped because this is a view from
// above.
void WritePlanSvg(std::FILE* file, const TopViewLayout& layout, const TSegmentMesh& segments, const TPointMesh& points,
                  const Quotation& labels, const TMCColorRGBA8& labelColor) {
  std::fprintf(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
               layout.fWidth, layout.fHeight, layout.fWidth, layout.fHeight);
  std::fprintf(file, "<rect width=\"100%%\" height=\"100%%\" fill=\"%s\"/>\n", kPaneBackground);
  std::fprintf(file, "<g stroke-width=\"1.5\" stroke-linecap=\"round\">\n");
  const uint32 vertexCount = segments.fVertices.GetElemCount();
  for (uint32 i = 0; i < segments.fSegments.GetElemCount(); ++i) {
    const TIndex2& s = segments.fSegments[i];
    // An index past the vertex array skips the segment instead of reading out of bounds. The
    // counts RunPlan prints come from the mesh itself, so they still include a skipped segment.
    if (s.a >= vertexCount || s.b >= vertexCount) continue;
    const TVector3& a3 = segments.fVertices[s.a];
    const TVector3& b3 = segments.fVertices[s.b];
    const TVector2 a = TopViewPixel(layout, TVector2(a3.x, a3.y));
    const TVector2 b = TopViewPixel(layout, TVector2(b3.x, b3.y));
    std::fprintf(file, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"", a.x, a.y, b.x, b.y);
    // Line colours run parallel to the segments, so they are looked up by i and not by a vertex
    // index.
    if (i < segments.fColors.GetElemCount()) WriteColor(file, "stroke", segments.fColors[i]);
    std::fprintf(file, "/>\n");
  }
  std::fprintf(file, "</g>\n<g>\n");
  for (uint32 i = 0; i < points.fIndices.GetElemCount(); ++i) {
    const uint32 index = points.fIndices[i];
    if (index >= points.fVertices.GetElemCount()) continue;
    const TVector3& p3 = points.fVertices[index];
    const TVector2 p = TopViewPixel(layout, TVector2(p3.x, p3.y));
    std::fprintf(file, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\"", p.x, p.y, kPointRadius);
    // Point colours run parallel to the vertices, so the lookup uses the vertex index and not i. A
    // point without a colour falls back to SVG's black fill.
    if (index < points.fColors.GetElemCount()) WriteColor(file, "fill", points.fColors[index]);
    std::fprintf(file, "/>\n");
  }
  std::fprintf(file, "</g>\n<g font-family=\"sans-serif\" font-size=\"11\" text-anchor=\"middle\"");
  WriteColor(file, "fill", labelColor);
  std::fprintf(file, ">\n");
  for (const Dimension& label : labels) {
    // SVG's y grows downwards, so taking the offset from y lifts the text. For a label at (100,
    // 50) a horizontal one is written at (100, 44); a vertical one is written at (94, 50) and
    // turned about that same spot, so the turn does not move its anchor.
    const TVector2 p = TopViewPixel(layout, label.fPosition);
    // A label sits beside its wall, read along it: turned for walls that run more
    // along y than along x.
    if (label.fHorizontal)
      std::fprintf(file, "<text x=\"%.2f\" y=\"%.2f\">%.2f</text>\n", p.x, p.y - kLabelOffset, label.fValue);
    else
      std::fprintf(file, "<text x=\"%.2f\" y=\"%.2f\" transform=\"rotate(-90 %.2f %.2f)\">%.2f</text>\n",
                   p.x - kLabelOffset, p.y, p.x - kLabelOffset, p.y, label.fValue);
  }
  std::fprintf(file, "</g>\n</svg>\n");
}

// Returns the exit code: 0 once the file is closed, 1 for a failure found here, or the non-zero
// code of RunVerbs passed on. The overlay pointers are borrowed, as nothing here releases them,
// and they are read up to the last printf, so the session has to stay in scope until then.
int RunPlan(const HostOptions& options, const PlanOptions& plan, const std::vector<std::string>& verbs) {
  ModelerSession session(options);
  if (!session.Open("plan", plan.fScene)) return 1;
  // The verbs come before the level count, so that --level is checked against the building as
  // edited.
  if (const int refused = session.RunVerbs("plan", verbs)) return refused;
  const int32 levels = session.View().GetLevelCount();
  if (plan.fLevel < 0 || plan.fLevel >= levels) {
    std::fprintf(stderr, "plughost plan: the building has no level %d (it has %d)\n", plan.fLevel, levels);
    return 1;
  }
  // The mode has to be set before the overlay is asked for, since it decides whether objects come
  // out as boxes or as hole outlines.
  session.SetHoleEdition(plan.fHoleEdition);
  const TSegmentMesh* segments = nullptr;
  const TPointMesh* points = nullptr;
  const Quotation* labels = nullptr;
  if (session.View().GetPlanOverlay(plan.fLevel, plan.fUnits, &segments, &points, &labels) != MC_S_OK) {
    std::fprintf(stderr, "plughost plan: the building gave no plan overlay\n");
    return 1;
  }
  const TopViewLayout layout = CentredTopView(session.Box(), plan.fWidth, plan.fHeight);
  std::FILE* file = std::fopen(plan.fOutput.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "plughost plan: cannot create %s\n", plan.fOutput.c_str());
    return 1;
  }
  WritePlanSvg(file, layout, *segments, *points, *labels, session.Colors()[0]);
  // Output is buffered, so a full disk may show up no earlier than here; success is reported after
  // this check.
  if (std::fclose(file) != 0) {
    std::fprintf(stderr, "plughost plan: cannot write %s\n", plan.fOutput.c_str());
    return 1;
  }
  std::printf("plan of level %d (of %d levels): %u segment(s), %u point(s), %u label(s) written to %s\n", plan.fLevel,
              levels, segments->fSegments.GetElemCount(), points->fIndices.GetElemCount(), labels->GetElemCount(),
              plan.fOutput.c_str());
  return 0;
}

// CLI11 stores the parsed values through references when the command line is read, after this
// lambda has returned. The shared pointers captured by the callback keep those targets alive until
// then.
const CommandRegistration kPlan([](CLI::App& app, const HostOptions& options, int* exitCode) {
  auto plan = std::make_shared<PlanOptions>();
  auto verbs = std::make_shared<std::vector<std::string>>();
  CLI::App* command = app.add_subcommand("plan", "write the plan overlay of one level of a scene's building as SVG");
  AddPlanOptions(*command, *plan);
  command->add_option("-o,--output", plan->fOutput, "SVG file to write")->required();
  // Without this limit a vector option would go on taking the words after it, the scene path among
  // them. With it a --do takes one verb, and repeating --do appends further verbs in order.
  command->add_option("--do", *verbs, "an edit verb of plughost edit, run before the plan is drawn")
      ->allow_extra_args(false);
  command->callback([&options, plan, verbs, exitCode] {
    try {
      // The size is still text after parsing, so it is turned into width and height before RunPlan
      // lays out the pane. A bad size throws and ends in the handler below with exit code 1.
      ParsePlanSize(*plan);
      *exitCode = RunPlan(options, *plan, *verbs);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plughost plan: %s\n", e.what());
      *exitCode = 1;
    }
  });
});

}  // namespace
