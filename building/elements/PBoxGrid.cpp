/*
 * Sorts boxes into the cells of a grid so that a search reads a few cells instead of the whole
 * list. Build lays the grid over the joint extent of the finite boxes and packs their indices cell
 * by cell into one array, with the start of each cell in another; boxes unfit for filing go to a
 * separate list. Query gathers that list and the cells under its box. Both use the same clamped
 * Column and Row, so a box and a query that overlap share a cell. Build must run before Query.
 */
#include "building/elements/PBoxGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// A box spread over more cells than this is cheaper to test on every query than to file.
constexpr uint32 kMaxCellsPerBox = 64;
constexpr uint32 kMaxCellsPerSide = 4096;

bool IsFiniteBox(const TBBox2D& box) {
  return !box.IsEmpty() && std::isfinite(box.fMin.x) && std::isfinite(box.fMin.y) && std::isfinite(box.fMax.x) &&
         std::isfinite(box.fMax.y);
}

// Cells along a side of `length` in a grid of about `cells` cells over `length` x `other`.
uint32 CellsAlong(double length, double other, uint32 cells) {
  if (!(length > 0)) return 1;
  // For 100 boxes over 40 by 10, sqrt(100 * 40 / 10) gives 20 columns; the rows then start from
  // 100 / 20 = 5 cells and come to ceil(sqrt(5 * 10 / 40)) = 2.
  const double wanted = other > 0 ? std::sqrt(cells * length / other) : cells;
  return static_cast<uint32>(std::clamp(std::ceil(wanted), 1.0, static_cast<double>(std::min(cells, kMaxCellsPerSide))));
}

// The cell of a place `units` cells from the grid's origin, clamped into [0, cells).
uint32 Cell(double units, uint32 cells) {
  if (!(units > 0)) return 0;
  // A coordinate on the far edge lands exactly on `cells` and belongs to the last cell: 4.0 of 4
  // cells gives cell 3.
  return units < cells ? static_cast<uint32>(units) : cells - 1;
}

}  // namespace

uint32 BoxGrid::Column(float x) const { return Cell((static_cast<double>(x) - fOriginX) * fColumnsPerUnit, fColumns); }

uint32 BoxGrid::Row(float y) const { return Cell((static_cast<double>(y) - fOriginY) * fRowsPerUnit, fRows); }

void BoxGrid::Build(const TMCArray<TBBox2D>& boxes) {
  fCount = boxes.GetElemCount();
  fEverywhere.SetElemCount(0);
  fCellItems.SetElemCount(0);
  TBBox2D extent;
  for (const TBBox2D& box : boxes)
    if (IsFiniteBox(box)) extent.AddBox(box);
  const double width = extent.IsEmpty() ? 0.0 : static_cast<double>(extent.fMax.x) - extent.fMin.x;
  const double height = extent.IsEmpty() ? 0.0 : static_cast<double>(extent.fMax.y) - extent.fMin.y;
  const uint32 cells = std::max<uint32>(fCount, 1);
  fColumns = CellsAlong(width, height, cells);
  fRows = CellsAlong(height, width, std::max<uint32>(cells / fColumns, 1));
  fOriginX = extent.IsEmpty() ? 0.0 : extent.fMin.x;
  fOriginY = extent.IsEmpty() ? 0.0 : extent.fMin.y;
  fColumnsPerUnit = width > 0 ? fColumns / width : 0.0;
  fRowsPerUnit = height > 0 ? fRows / height : 0.0;
  // Each box's cells, then a counting pass and a filing pass.
  struct Span {
    uint32 column0, column1, row0, row1;
    bool filed;
  };
  TMCArray<Span> spans;
  spans.SetElemCount(fCount);
  // Counts must start from zero on a rebuild too, hence the drop to no elements first. The extra
  // entry marks the end of the last cell.
  fCellStarts.SetElemCount(0);
  fCellStarts.SetElemCount(static_cast<std::size_t>(fColumns) * fRows + 1);
  for (uint32 i = 0; i < fCount; ++i) {
    const TBBox2D& box = boxes[i];
    Span& span = spans[i];
    span.filed = IsFiniteBox(box);
    if (span.filed) {
      span = {Column(box.fMin.x), Column(box.fMax.x), Row(box.fMin.y), Row(box.fMax.y), true};
      // A box over 8 by 8 cells is still filed; one over 9 by 8 covers 72 and joins fEverywhere.
      span.filed = static_cast<uint64>(span.column1 - span.column0 + 1) * (span.row1 - span.row0 + 1) <= kMaxCellsPerBox;
    }
    if (!span.filed) {
      fEverywhere.AddElem(i);
      continue;
    }
    for (uint32 row = span.row0; row <= span.row1; ++row)
      for (uint32 column = span.column0; column <= span.column1; ++column) ++fCellStarts[row * fColumns + column + 1];
  }
  // Counts sit one slot late, so the running sum turns them into starts: cell counts 2, 0, 3
  // stored as 0, 2, 0, 3 become 0, 2, 2, 5.
  for (uint32 cell = 1; cell < fCellStarts.GetElemCount(); ++cell) fCellStarts[cell] += fCellStarts[cell - 1];
  fCellItems.SetElemCount(fCellStarts.LastElem());
  // The filing pass advances a copy, because Query needs the starts unchanged.
  TMCArray<uint32> next(fCellStarts);
  for (uint32 i = 0; i < fCount; ++i) {
    const Span& span = spans[i];
    if (!span.filed) continue;
    for (uint32 row = span.row0; row <= span.row1; ++row)
      for (uint32 column = span.column0; column <= span.column1; ++column)
        fCellItems[next[row * fColumns + column]++] = i;
  }
}

void BoxGrid::Query(const TBBox2D& query, TMCArray<uint32>& candidates) const {
  candidates.SetElemCount(0);
  // An empty query fails this test as well and gets every index.
  if (!IsFiniteBox(query)) {
    candidates.SetElemCount(fCount);
    for (uint32 i = 0; i < fCount; ++i) candidates[i] = i;
    return;
  }
  for (uint32 i : fEverywhere) candidates.AddElem(i);
  for (uint32 row = Row(query.fMin.y); row <= Row(query.fMax.y); ++row)
    for (uint32 column = Column(query.fMin.x); column <= Column(query.fMax.x); ++column) {
      const uint32 cell = row * fColumns + column;
      for (uint32 k = fCellStarts[cell]; k < fCellStarts[cell + 1]; ++k) candidates.AddElem(fCellItems[k]);
    }
  // A box filed under several cells turns up several times, and std::unique drops neighbouring
  // repeats alone, so the sort has to come first.
  std::sort(candidates.begin(), candidates.end());
  candidates.SetElemCount(static_cast<std::size_t>(std::unique(candidates.begin(), candidates.end()) - candidates.begin()));
}
