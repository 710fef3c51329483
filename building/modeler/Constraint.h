#pragma once
// What a snapped point is held to: nothing, one line (the point is projected onto it) or
// two crossing lines (the point goes to their crossing).

#include "host/MCTypes.h"
#include "host/TVector.h"

class Constraint {
 public:
  int32 GetLineCount() const { return fLineCount; }
  const TVector2& GetPoint(int32 line) const { return line == 0 ? fPoint0 : fPoint1; }
  const TVector2& GetDirection(int32 line) const { return line == 0 ? fDirection0 : fDirection1; }

  // Adds the line while there are fewer than two, the second only when it crosses the
  // first; answers whether it was added.
  bool AddLine(const TVector2& point, const TVector2& direction);
  // Whether a line along `direction` would cross the first one.
  bool CrossesFirst(const TVector2& direction) const;

  // `position` held to the lines: unchanged without a line, its orthogonal projection on a
  // single line, the crossing of two.
  TVector2 Apply(const TVector2& position) const;

 private:
  TVector2 fPoint0;
  TVector2 fDirection0;
  TVector2 fPoint1;
  TVector2 fDirection1;
  int32 fLineCount = 0;
};
