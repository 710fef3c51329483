/*
 * Makes named outline points and copies lists of them, with CreatePoint finishing a point through
 * Init before the caller's old one is released, and CopyPointArray calling it once per source
 * point.
 */
#include "building/primitive/POutlinePoint.h"

#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/ResourceContext.h"

void OutlinePoint::CreatePoint(OutlinePoint** out, BuildingPrimData* data, const TVector2& position,
                               SubObject* owner) {
  TMCCountedPtr<OutlinePoint> point;
  TMCCountedCreateHelper<OutlinePoint> made(&point);
  made = new OutlinePoint(position, owner);
  point->Init(data);
  if (*out) (*out)->Release();
  *out = point.Detach();
}

void OutlinePoint::Init(BuildingPrimData* data) {
  SetData(data);
  if (!data) return;
  const ResourceContext context;
  TMCString255 text;
  context.LoadString(text, 147, 15);
  SetNameObject(data->GetNames().GetOrAdd(text));
}

void CopyPointArray(const TMCCountedPtrArray<OutlinePoint>& source, TMCCountedPtrArray<OutlinePoint>& target) {
  // The target is emptied before the source is read, so the two must not be the same array.
  target.ArrayFree();
  for (OutlinePoint* from : source) {
    TMCCountedPtr<OutlinePoint> copy;
    OutlinePoint::CreatePoint(&copy, from->GetData(), from->GetPosition(), from->GetOwner());
    copy->Copy(from);
    target.AddElem(copy);
  }
}
