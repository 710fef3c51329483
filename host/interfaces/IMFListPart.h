#pragma once
// A list part: rows of text with one current row. The part's "str " value is the current
// row's text (read and written); "in32" is the current row (-1 when none).

#include "host/IMCUnknown.h"

struct IMFListPart : public IMCUnknown {
  virtual MCResult DeleteAllRows() = 0;
  // `count` empty rows at `row` (0 the top); MC_E_INVALIDARG beyond the end.
  virtual MCResult InsertRows(int32 row, int32 count) = 0;
  // -1 makes no row current; MC_E_INVALIDARG for another row outside the list.
  virtual MCResult SetCurrentRow(int32 row) = 0;
  virtual int32 GetCurrentRow() = 0;
  virtual int32 GetRowCount() = 0;

 protected:
  ~IMFListPart() = default;
};
