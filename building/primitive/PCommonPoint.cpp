/*
 * Copies a point's state and gives plain points empty defaults for the hooks that other kinds
 * override.
 */
#include "building/primitive/PCommonPoint.h"

void CommonPoint::Copy(CommonPoint* source) {
  CopyBase(*source);
  fPosition = source->fPosition;
  fData = source->fData;
}

void CommonPoint::GetSurroundingPoints(TMCClassArray<TVector2>&) {}

void CommonPoint::GetSurroundingPoints(TMCCountedPtrArray<CommonPoint>&) {}

void CommonPoint::InvalidateTessellation(uint8) {}
