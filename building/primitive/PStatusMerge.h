#pragma once
// How one selected element's value joins a summary field: the first element's value is
// stored, a later one that differs turns the field into the field's marker.

#include "building/primitive/BuildingConstants.h"
#include "host/TMCString.h"
#include "host/TVector.h"

template <typename T>
void MergeValue(bool first, T& field, const T& value, const T& differing) {
  if (first)
    field = value;
  else if (field != value)
    field = differing;
}

// Per component, with -2^31 for a differing one.
inline void MergeComponents(bool first, TVector2& field, const TVector2& value) {
  MergeValue(first, field.x, value.x, kMultiVector.x);
  MergeValue(first, field.y, value.y, kMultiVector.y);
}

inline void MergeComponents(bool first, TVector3& field, const TVector3& value) {
  MergeValue(first, field.x, value.x, kMultiVector.x);
  MergeValue(first, field.y, value.y, kMultiVector.y);
  MergeValue(first, field.z, value.z, kMultiVector.z);
}

inline void MergeName(bool first, TMCDynamicString& field, const TMCString& value) {
  if (first)
    field = value;
  else if (!(field == value))
    field = kMultiName;
}
