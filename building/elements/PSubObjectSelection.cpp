// The marquee and the inverted selection of an inserted object and its outline points.

#include "building/elements/PSubObject.h"

namespace {

void RestoreSaved(CommonBase* element) {
  if (element->HasFlag(kSavedSelectionFlag))
    element->SetFlag(kSelectedFlag);
  else
    element->ClearFlag(kSelectedFlag);
}

}  // namespace

// One plane with the point on its negative side is enough. A point exactly on a plane counts as
// inside, and an empty list leaves nothing outside.
bool IsOutside(const TVector3& p, const TMCArray<Plane>& planes) {
  for (const Plane& plane : planes) {
    const double side = (static_cast<double>(p.x) - plane.fPoint.x) * plane.fNormal.x +
                        (static_cast<double>(p.y) - plane.fPoint.y) * plane.fNormal.y +
                        (static_cast<double>(p.z) - plane.fPoint.z) * plane.fNormal.z;
    if (side < 0) return true;
  }
  return false;
}

// Takes the snapshot that the marquee calls and InvertSelection start from, so it must run before
// them.
void SubObject::InitMarqueeSelection(bool points) {
  const auto save = [](CommonBase* element) {
    if (element->HasFlag(kSelectedFlag))
      element->SetFlag(kSavedSelectionFlag);
    else
      element->ClearFlag(kSavedSelectionFlag);
  };
  if (!points) {
    save(this);
    return;
  }
  for (OutlinePoint* point : GetOutline()) save(point);
}

// Toggles against the saved state, not the current one: an object saved as selected is deselected
// while its box centre is inside, and repeating the call with the same planes gives the same
// result.
bool SubObject::SetMarqueeOnObject(const TMCArray<Plane>& planes, int32) {
  if (HasFlag(kHiddenFlag)) return false;
  if (IsOutside(GetBoxCenter(), planes))
    RestoreSaved(this);
  else
    SetSelection(!HasFlag(kSavedSelectionFlag));
  return true;
}

bool SubObject::SetMarqueeOnPoints(const TMCArray<Plane>& planes, int32) {
  Validate();
  TMCClassArray<TVector3> first;
  TMCClassArray<TVector3> second;
  TMCClassArray<TVector3> normals;
  Get3DOutlines(first, second, normals);
  const TMCCountedPtrArray<OutlinePoint>& outline = GetOutline();
  for (uint32 i = 0; i < outline.GetElemCount(); ++i) {
    // The 3D outlines follow the outline point by point; a point they miss counts as out.
    const bool firstOut = i >= first.GetElemCount() || IsOutside(first[i], planes);
    const bool secondOut = i >= second.GetElemCount() || IsOutside(second[i], planes);
    // One of the two positions inside is enough. Points inside are selected outright, not toggled
    // as the object is.
    if (firstOut && secondOut)
      RestoreSaved(outline[i]);
    else
      outline[i]->SetSelection(true);
  }
  return true;
}

// Inverts the snapshot, so a second call without a new one asks for the same state again.
void SubObject::InvertSelection() { SetSelection(!HasFlag(kSavedSelectionFlag)); }
