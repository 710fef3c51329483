#pragma once
// Graphs of closed outlines in steps, for the tests of the crossing passes' checks and
// sweeps.

#include <random>
#include <utility>
#include <vector>

#include "building/kernels/KBoolGraph.h"
#include "tests/kernels/KBoolTestEngine.h"

namespace kbool_test {

inline constexpr kbool::B_INT kMarge = 10000;  // the internal marge of StepEngine

struct Point {
  kbool::B_INT x;
  kbool::B_INT y;
};
using Outline = std::vector<Point>;

inline Outline Box(kbool::B_INT x0, kbool::B_INT y0, kbool::B_INT x1, kbool::B_INT y1) {
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

// A graph of closed outlines; corners at one point share one node (as after the merge
// that precedes the checks).
inline kbool::Graph* MakeGraph(StepEngine& engine, const std::vector<Outline>& outlines) {
  kbool::Graph* graph = new (engine.GetPool()) kbool::Graph(&engine);
  std::vector<std::pair<Point, kbool::Node*>> nodes;
  auto nodeAt = [&](Point p) {
    for (const auto& known : nodes)
      if (known.first.x == p.x && known.first.y == p.y) return known.second;
    nodes.push_back({p, MakeNode(engine, p.x, p.y)});
    return nodes.back().second;
  };
  for (const Outline& outline : outlines)
    for (std::size_t i = 0; i < outline.size(); ++i)
      graph->AddLink(nodeAt(outline[i]), nodeAt(outline[(i + 1) % outline.size()]));
  return graph;
}

// Boxes and triangles on a coarse grid of `spread` cells a side whose corners are moved by
// up to a little more than the marge, so that corners often fall near other outlines'
// links and links often cross.
inline std::vector<Outline> Scatter(std::mt19937& random, int count, int spread) {
  const kbool::B_INT cell = 100000;
  std::uniform_int_distribution<int> at(0, spread), size(1, 3), shift(-4, 4), kind(0, 3);
  std::vector<Outline> outlines;
  for (int i = 0; i < count; ++i) {
    auto jitter = [&] { return static_cast<kbool::B_INT>(shift(random)) * 3000; };
    const kbool::B_INT x0 = at(random) * cell + jitter(), y0 = at(random) * cell + jitter();
    const kbool::B_INT x1 = x0 + size(random) * cell + jitter(), y1 = y0 + size(random) * cell + jitter();
    if (kind(random) == 0)
      outlines.push_back({{x0, y0}, {(x0 + x1) / 2, y1}, {x1, y0}});
    else
      outlines.push_back(Box(x0, y0, x1, y1));
  }
  return outlines;
}

}  // namespace kbool_test
