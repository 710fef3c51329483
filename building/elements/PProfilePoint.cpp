/*
 * Makes, copies and detaches the points of a roof's edge profiles and passes their changes on. The
 * two kind flags set at creation steer the rest: the roof picks the lists to search by one, and
 * the reach of an invalidation depends on the other. A selection change clears fStatusValid in the
 * building data.
 */
#include "building/elements/PProfilePoint.h"

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/ResourceContext.h"

namespace {

constexpr int32 kProfilePointNameList = 147;
constexpr int32 kProfilePointNameIndex = 14;

}  // namespace

ProfilePoint::ProfilePoint(BuildingPrimData* data, const TVector2& position, Roof* roof)
    : CommonPoint(position, data), fRoof(roof) {}

void ProfilePoint::CreateProfilePoint(ProfilePoint** out, BuildingPrimData* data, const TVector2& position, Roof* roof,
                                      bool ridge, bool outside) {
  TMCCountedCreateHelper<ProfilePoint> helper(out);
  helper = new ProfilePoint(data, position, roof);
  ProfilePoint* point = *out;
  if (ridge) point->SetFlag(kRidgeProfileFlag);
  if (outside) point->SetFlag(kOutsideProfileFlag);
  if (data) {
    const ResourceContext context;
    TMCString255 text;
    context.LoadString(text, kProfilePointNameList, kProfilePointNameIndex);
    point->SetNameObject(data->GetNames().GetOrAdd(text));
  }
}

void ProfilePoint::DeleteProfilePoint() {
  // The list may hold the last reference to this point.
  const TMCCountedPtr<ProfilePoint> keep(this);
  // The roof is told while fRoof still refers to it. A second call finds fRoof null and does
  // nothing.
  if (fRoof) fRoof->RemoveProfilePointReferences(this);
  fRoof = nullptr;
}

void ProfilePoint::Clone(ProfilePoint** out, Roof* roof) {
  // Without a roof the copy takes this point's data. The extended-selection flag is cleared after
  // CopyBase, which would otherwise bring it back.
  CreateProfilePoint(out, roof ? roof->GetData() : GetData(), GetPosition(), roof, IsRidge(), IsOutside());
  (*out)->CopyBase(*this);
  (*out)->ClearFlag(kExtendedSelectionFlag);
}

void ProfilePoint::SetSelection(uint8 select) {
  if (HasFlag(kSelectedFlag) == (select != 0)) return;
  if (select)
    SetFlag(kSelectedFlag);
  else
    ClearFlag(kSelectedFlag);
  if (GetData()) GetData()->fStatusValid = 0;
}

// An inside point whose roof has no level falls back to the roof alone.
void ProfilePoint::InvalidateTessellation(uint8) {
  if (!fRoof) return;
  if (IsOutside())
    fRoof->InvalidateTessellation();
  else if (Level* level = fRoof->GetLevel())
    level->InvalidateTessellation();
  else
    fRoof->InvalidateTessellation();
}
