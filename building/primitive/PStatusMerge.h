#pragma once
// How one selected element's value joins a summary field: the first element's value is
// stored, a later one that differs turns the field into the field's marker.

#include "building/primitive/BuildingConstants.h"
#include "building/primitive/PCommonBase.h"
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

// Merges the names of a run of elements into one field. Names are shared objects of
// fixed text, and a text merged once leaves the field as it is when merged again (the
// field holds it or the marker): an element with the name object (or, like it, none) of
// the last one merged here compares no text.
class NameRun {
 public:
  void Merge(bool first, TMCDynamicString& field, const CommonBase& element) {
    const Name* name = element.GetNameObject();
    if (!first && name == fLast) return;
    fLast = name;
    MergeName(first, field, element.GetName());
  }

 private:
  const Name* fLast = nullptr;
};
