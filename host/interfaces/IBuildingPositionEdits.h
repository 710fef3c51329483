#pragma once
// The typed position edits of the building modeler's properties panel, for our headless
// host (IID_IBuildingPositionEdits, answered by the modeler): each goes through the same
// menu handler as the panel's field, so it posts an undoable command or is refused; each
// answers 1 when a command was posted.

#include "host/IMCUnknown.h"
#include "host/TVector.h"

struct IBuildingPositionEdits : public IMCUnknown {
  // Moves the selection by `offset` (the panel's "OffX" and "OffY" at once).
  virtual uint8 OffsetSelection(const TVector2& offset) = 0;
  // Scales the selection about its box centre (the panel's "ScaX" and "ScaY" at once, as
  // factors rather than percentages).
  virtual uint8 ScaleSelection(const TVector2& factors) = 0;
  // Turns the selection about its box centre (the panel's "Angl", in degrees).
  virtual uint8 RotateSelection(float degrees) = 0;

 protected:
  ~IBuildingPositionEdits() = default;
};
