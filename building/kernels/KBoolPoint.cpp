/*
 * Copies a point given by pointer, throwing a Bool_Engine_Error on null before any of the source's
 * fields are read.
 */
#include "building/kernels/KBoolPoint.h"

#include "building/kernels/KBoolError.h"

namespace kbool {

LPoint::LPoint(const LPoint* other) : fX(0), fY(0), fElevation(0) {
  if (!other)
    throw Bool_Engine_Error("Cannot copy a NULL Point Object.\n\nCould not create a LPoint Object.",
                            "Fatal Creation Error", 0, 1);
  fX = other->fX;
  fY = other->fY;
  fElevation = other->fElevation;
}

}  // namespace kbool
