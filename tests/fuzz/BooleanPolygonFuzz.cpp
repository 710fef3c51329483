// The outline difference on decoded polygons: kept outlines minus holes, every contour
// clockwise and of three points at least, whatever the outlines, and for simple outlines
// the area compared with an independent slab computation. That computation counts each
// outline by the even-odd rule of its own edges, which agrees with the engine only for
// simple outlines.

#include <cstdlib>
#include <vector>

#include "building/kernels/PBooleanPolygon.h"
#include "tests/fuzz/FuzzHost.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/kernels/ReferenceArea.h"

namespace {

using kernel_test::Pt;

int Orientation(const Pt& a, const Pt& b, const Pt& c) {
  // Coordinates are hundredths, so the products are exact in double.
  const double v = (b.first - a.first) * (c.second - a.second) - (b.second - a.second) * (c.first - a.first);
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool OnSegment(const Pt& a, const Pt& b, const Pt& p) {
  return std::min(a.first, b.first) <= p.first && p.first <= std::max(a.first, b.first) &&
         std::min(a.second, b.second) <= p.second && p.second <= std::max(a.second, b.second);
}

bool SegmentsMeet(const Pt& a, const Pt& b, const Pt& c, const Pt& d) {
  const int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d), o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) || (o3 == 0 && OnSegment(c, d, a)) ||
         (o4 == 0 && OnSegment(c, d, b));
}

// No edge meets another except where neighbours share their corner, no corner repeats and
// the outline has an area.
bool IsSimple(const std::vector<Pt>& outline) {
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (outline[i] == outline[j]) return false;
      const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
      const Pt &a = outline[i], &b = outline[(i + 1) % n], &c = outline[j], &d = outline[(j + 1) % n];
      if (neighbours) {
        const Pt& far = j == i + 1 ? d : b;
        const Pt& shared = j == i + 1 ? b : a;
        const Pt& near = j == i + 1 ? a : d;
        if (Orientation(near, shared, far) == 0 && !(OnSegment(near, far, shared) && near != far)) return false;
        if (Orientation(near, shared, far) == 0) continue;
      } else if (SegmentsMeet(a, b, c, d)) {
        return false;
      }
    }
  return true;
}

double SignedArea(const FlatPolygon& polygon) {
  const uint32 n = polygon.points.GetElemCount();
  double sum = 0;
  for (uint32 i = 0; i < n; ++i) {
    const auto& a = polygon.points[i];
    const auto& b = polygon.points[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum / 2;
}

FlatPolygon ToPolygon(const std::vector<Pt>& outline, bool hole) {
  FlatPolygon polygon;
  for (const Pt& p : outline)
    polygon.points.AddElem(TVector2Template<float>(static_cast<float>(p.first), static_cast<float>(p.second)));
  polygon.hole = hole;
  return polygon;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BoundFuzzHost("boolean");
  FuzzInput input(data, size);
  const int32 keptCount = input.Range(1, 3), holeCount = input.Range(0, 3);
  std::vector<std::vector<Pt>> kept, holes;
  bool simple = true;
  // Rounding to the engine's grid moves each edge of the input and of the result by
  // less than a thousandth, and the area by at most that times their length.
  double perimeter = 0;
  for (int32 k = 0; k < keptCount + holeCount; ++k) {
    std::vector<Pt> outline;
    const int32 corners = input.Range(3, 10);
    for (int32 i = 0; i < corners; ++i) outline.emplace_back(input.Coordinate(), input.Coordinate());
    simple = simple && IsSimple(outline);
    for (size_t i = 0; i < outline.size(); ++i) {
      const Pt &a = outline[i], &b = outline[(i + 1) % outline.size()];
      perimeter += std::hypot(b.first - a.first, b.second - a.second);
    }
    (k < keptCount ? kept : holes).push_back(outline);
  }
  BooleanPolygon boolean;
  for (const auto& outline : kept) boolean.AddPolygon(ToPolygon(outline, false));
  for (const auto& outline : holes) boolean.AddPolygon(ToPolygon(outline, true));
  TMCClassArray<FlatPolygon> out;
  FlatMesh mesh;
  if (!boolean.GetPolygons(out, false, mesh)) return 0;
  double area = 0;
  for (const FlatPolygon& polygon : out) {
    FUZZ_CHECK(polygon.points.GetElemCount() >= 3);
    area -= SignedArea(polygon);
    const uint32 n = polygon.points.GetElemCount();
    for (uint32 i = 0; i < n; ++i) perimeter += (polygon.points[(i + 1) % n] - polygon.points[i]).GetLength();
    FUZZ_CHECK(SignedArea(polygon) < 0);
  }
  if (simple) {
    const double expected = kernel_test::ReferenceDifferenceArea(kept, holes);
    if (std::getenv("FUZZ_DESCRIBE")) {
      for (const auto& outline : kept) {
        std::fprintf(stderr, "kept");
        for (const Pt& p : outline) std::fprintf(stderr, " (%g, %g)", p.first, p.second);
        std::fprintf(stderr, "\n");
      }
      for (const auto& outline : holes) {
        std::fprintf(stderr, "hole");
        for (const Pt& p : outline) std::fprintf(stderr, " (%g, %g)", p.first, p.second);
        std::fprintf(stderr, "\n");
      }
      std::fprintf(stderr, "area %g, independent %g, %u contours\n", area, expected, out.GetElemCount());
    }
    FUZZ_CHECK(std::fabs(area - expected) <= 0.001 * perimeter + 1e-3 + 1e-6 * expected);
  }
  return 0;
}
