#pragma once
// A square grid of about a given number of cells over a box, for finding links and nodes
// near each other in about linear time (the clearance check and the corner index): a
// link lists the cells that a point near it may lie in, and only what shares a cell with
// it is compared.

#include <cmath>
#include <utility>

#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

// A link as the grid covers it: its two nodes and its box.
struct GridSegment {
  const Node* a;
  const Node* b;
  B_INT xLow, xHigh, yLow, yHigh;
};

class CellGrid {
 public:
  // Square cells over the box: about `cells` of them, or smaller ones of side `finer` when
  // that is given and smaller (no more than 2^20 along either axis).
  CellGrid(B_INT xMin, B_INT yMin, B_INT xMax, B_INT yMax, uint32 cells, double finer = 0)
      : fXMin(xMin), fYMin(yMin) {
    const double width = static_cast<double>(xMax - xMin) + 1;
    const double height = static_cast<double>(yMax - yMin) + 1;
    double side = std::ceil(std::sqrt(width * height / cells));
    side = std::fmax(side, std::fmax(std::ceil(width / cells), std::ceil(height / cells)));
    if (finer > 0 && finer < side)
      side = std::fmax(std::ceil(finer), std::ceil(std::ldexp(std::fmax(width, height), -20)));
    fSide = std::fmax(side, 1.0);
    fPerSide = 1.0 / fSide;
    fColumns = static_cast<uint32>(width / fSide) + 1;
    fRows = static_cast<uint32>(height / fSide) + 1;
    fLastColumn = fColumns - 1.0;
    fLastRow = fRows - 1.0;
  }
  uint32 Columns() const { return fColumns; }
  uint32 Rows() const { return fRows; }
  uint64 Cells() const { return static_cast<uint64>(fColumns) * fRows; }
  // The cell of a point (the same as Cover computes for it).
  uint64 CellOf(B_INT x, B_INT y) const {
    return static_cast<uint64>(Row(static_cast<double>(y))) * fColumns + Column(static_cast<double>(x));
  }

  // Calls visit(cell) for every cell that a point within `reach` (along each axis) of the
  // link may lie in; `reach` includes the rounding of the cell bounds (the cell of a
  // coordinate only grows with it, whatever the rounding).
  template <class Visit>
  void Cover(const GridSegment& s, double reach, Visit visit) const {
    CoverRows(s, reach, [&](uint32 row, uint32 first, uint32 last) {
      for (uint32 column = first; column <= last; ++column) visit(static_cast<uint64>(row) * fColumns + column);
      return true;
    });
  }

  // The cells of Cover row by row, in the same order: visit(row, first, last) for the
  // columns first to last of each row, as long as it returns true (the answer is whether
  // every row was visited). A row's cells are neighbours in the order of the cell numbers.
  template <class VisitRow>
  bool CoverRows(const GridSegment& s, double reach, VisitRow visit) const {
    const uint32 rowFirst = Row(static_cast<double>(s.yLow) - reach);
    const uint32 rowLast = Row(static_cast<double>(s.yHigh) + reach);
    if (rowFirst != rowLast) {
      const double ax = static_cast<double>(s.a->GetX()), ay = static_cast<double>(s.a->GetY());
      const double dx = static_cast<double>(s.b->GetX()) - ax, dy = static_cast<double>(s.b->GetY()) - ay;
      if (dx != 0 && dy != 0) {
        const double perDy = 1.0 / dy;
        for (uint32 row = rowFirst; row <= rowLast; ++row) {
          // The part of the link whose y lies within reach of the row.
          const double low = static_cast<double>(fYMin) + row * fSide - reach;
          const double high = static_cast<double>(fYMin) + (row + 1.0) * fSide + reach;
          double t0 = (low - ay) * perDy, t1 = (high - ay) * perDy;
          if (t0 > t1) std::swap(t0, t1);
          // (Comparisons rather than fmin and fmax, which are calls here; nothing is NaN.)
          t0 = t0 > 0.0 ? t0 : 0.0;
          t1 = t1 < 1.0 ? t1 : 1.0;
          if (t0 > t1) continue;
          const double x0 = ax + t0 * dx, x1 = ax + t1 * dx;
          if (!visit(row, Column((x0 < x1 ? x0 : x1) - reach), Column((x0 < x1 ? x1 : x0) + reach))) return false;
        }
        return true;
      }
    }
    // Within one row, or along an axis: the whole box, row by row.
    const uint32 first = Column(static_cast<double>(s.xLow) - reach);
    const uint32 last = Column(static_cast<double>(s.xHigh) + reach);
    for (uint32 row = rowFirst; row <= rowLast; ++row)
      if (!visit(row, first, last)) return false;
    return true;
  }

 private:
  uint32 Column(double x) const { return Clamp((x - static_cast<double>(fXMin)) * fPerSide, fLastColumn); }
  uint32 Row(double y) const { return Clamp((y - static_cast<double>(fYMin)) * fPerSide, fLastRow); }
  // The cell's index between 0 and `last` (a whole number): comparisons that compile to a
  // minimum and a maximum, not branches, which go either way unpredictably (nothing is NaN).
  static uint32 Clamp(double cell, double last) {
    cell = cell > 0.0 ? cell : 0.0;
    cell = cell < last ? cell : last;
    return static_cast<uint32>(cell);
  }

  B_INT fXMin, fYMin;
  double fSide = 1;
  double fPerSide = 1;
  uint32 fColumns = 1, fRows = 1;
  double fLastColumn = 0, fLastRow = 0;
};

}  // namespace kbool
