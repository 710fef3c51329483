#pragma once
// BoxGrid: a uniform grid over numbered plan boxes that answers which boxes may overlap a
// query box, so that a search over every wall or point of a plan reads only those near
// the place asked about. The answer is a superset, in ascending order: a caller that
// tests its candidates as it tested every element finds the same first element.

#include "host/MCTypes.h"
#include "host/TBBox.h"
#include "host/TMCArray.h"

class BoxGrid {
 public:
  // Files box i under every cell it covers. A box that is empty, not finite or spread over
  // many cells is a candidate of every query instead.
  void Build(const TMCArray<TBBox2D>& boxes);
  // Replaces `candidates` by the indices, ascending, of the boxes that may overlap `query`
  // (edges included): every box that does, and a few that do not. A query that is not
  // finite gets every index.
  void Query(const TBBox2D& query, TMCArray<uint32>& candidates) const;

 private:
  // The cell column (row) of a coordinate, clamped into the grid.
  uint32 Column(float x) const;
  uint32 Row(float y) const;

  uint32 fCount = 0;
  uint32 fColumns = 0;
  uint32 fRows = 0;
  double fOriginX = 0;
  double fOriginY = 0;
  double fColumnsPerUnit = 0;
  double fRowsPerUnit = 0;
  TMCArray<uint32> fCellStarts;  // fColumns * fRows + 1 offsets into fCellItems
  TMCArray<uint32> fCellItems;
  TMCArray<uint32> fEverywhere;  // ascending
};
