/*
 * Roof plan points are created, selected, deleted and raised to their 3D height here, with the
 * spine flag deciding which roof height and which section slot a point uses. Changes go on to the
 * roof held in fRoof: a selection change is passed to it, and a deletion takes a section out of
 * its zone and then deletes the roof or marks its mesh stale. The neighbour lookups treat the
 * zone's sections as a closed ring.
 */
#include "building/elements/PRoofPoint.h"

#include "building/elements/PRoof.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/ResourceContext.h"

namespace {

constexpr int32 kRoofPointNameList = 147;
constexpr int32 kRoofPointNameIndex = 13;

}  // namespace

RoofPoint::RoofPoint(BuildingPrimData* data, const TVector2& position, Roof* roof)
    : CommonPoint(position, data), fRoof(roof) {}

void RoofPoint::CreateRoofPoint(RoofPoint** out, BuildingPrimData* data, const TVector2& position, Roof* roof,
                                bool spine) {
  TMCCountedCreateHelper<RoofPoint> helper(out);
  helper = new RoofPoint(data, position, roof);
  RoofPoint* point = *out;
  if (spine) point->SetFlag(kSpinePointFlag);
  // A point made without data gets no name object.
  if (data) {
    const ResourceContext context;
    TMCString255 text;
    context.LoadString(text, kRoofPointNameList, kRoofPointNameIndex);
    point->SetNameObject(data->GetNames().GetOrAdd(text));
  }
}

void RoofPoint::DeleteRoofPoint() {
  // Removing the section releases this point, and deleting the roof the roof.
  const TMCCountedPtr<RoofPoint> keep(this);
  const TMCCountedPtr<Roof> roof = fRoof;
  if (!roof) return;
  RoofZone& zone = roof->GetZone();
  // This search accepts either slot, so deleting an eave point or a spine point takes out the
  // whole section, its partner included.
  const int32 index = zone.FindSection(this);
  if (index < 0) return;
  zone.GetSections().RemoveElem(static_cast<std::size_t>(index));
  if (zone.GetSectionCount() <= 2)
    roof->DeleteRoof();
  else
    roof->InvalidateTessellation();
}

TVector3 RoofPoint::Get3DPos() const {
  const TVector2& p = GetPosition();
  float z = 0;
  // On a roof from 3 to 5, an eave point at (1, 2) stands at (1, 2, 3) and a spine point there at
  // (1, 2, 5); without a roof the height is 0.
  if (fRoof) z = IsSpine() ? fRoof->GetMaxToGround() : fRoof->GetMinToGround();
  return TVector3(p.x, p.y, z);
}

void RoofPoint::SetSelection(uint8 select) {
  // An unchanged selection ends here, before the roof is touched or the status is marked invalid.
  if (HasFlag(kSelectedFlag) == (select != 0)) return;
  if (select) {
    SetFlag(kSelectedFlag);
    if (fRoof) fRoof->SelectIfPossible();
  } else {
    ClearFlag(kSelectedFlag);
    if (fRoof) fRoof->ClearFlag(kSelectedFlag);
  }
  if (GetData()) GetData()->fStatusValid = 0;
}

bool RoofPoint::SetMarquee(const TMCArray<Plane>& planes, int32) {
  if (HasFlag(kHiddenFlag)) return false;
  const TVector3d p(Get3DPos());
  for (const Plane& plane : planes) {
    // A point exactly on a plane counts as inside. The first plane that has the point behind it
    // settles the result, and an empty plane list selects the point.
    if (DotProduct(p - TVector3d(plane.fPoint), TVector3d(plane.fNormal)) >= 0) continue;
    const auto restore = [](CommonBase* element) {
      if (element->HasFlag(kSavedSelectionFlag))
        element->SetFlag(kSelectedFlag);
      else
        element->ClearFlag(kSelectedFlag);
    };
    restore(this);
    if (fRoof) restore(fRoof);
    return true;
  }
  SetSelection(true);
  return true;
}

int32 RoofPoint::FindSection() const {
  if (!fRoof) return -1;
  const TMCClassArray<ZoneSection>& sections = fRoof->GetZone().GetSections();
  for (uint32 i = 0; i < sections.GetElemCount(); ++i)
    if ((IsSpine() ? sections[i].fTop : sections[i].fBottom) == this) return static_cast<int32>(i);
  return -1;
}

void RoofPoint::GetSurroundingPoints(TMCCountedPtrArray<CommonPoint>& points) {
  const int32 index = FindSection();
  if (index < 0) return;
  const TMCClassArray<ZoneSection>& sections = fRoof->GetZone().GetSections();
  const uint32 n = sections.GetElemCount();
  // Adding n before taking 1 away keeps the unsigned index from wrapping: with n = 4, section 0
  // gives (0 + 4 - 1) % 4 = 3. The index found above guarantees that n is at least 1.
  const ZoneSection& previous = sections[(static_cast<uint32>(index) + n - 1) % n];
  const ZoneSection& next = sections[(static_cast<uint32>(index) + 1) % n];
  points.AddElem(IsSpine() ? previous.fTop : previous.fBottom);
  points.AddElem(IsSpine() ? next.fTop : next.fBottom);
}

void RoofPoint::GetSurroundingPoints(TMCClassArray<TVector2>& positions) {
  if (!fRoof) return;
  const TMCClassArray<ZoneSection>& sections = fRoof->GetZone().GetSections();
  const uint32 n = sections.GetElemCount();
  const TVector2& own = GetPosition();
  for (uint32 i = 0; i < n; ++i) {
    if ((IsSpine() ? sections[i].fTop : sections[i].fBottom) != this) continue;
    for (const uint32 neighbour : {(i + n - 1) % n, (i + 1) % n}) {
      const RoofPoint* point = IsSpine() ? sections[neighbour].fTop : sections[neighbour].fBottom;
      if (point && point->GetPosition() != own) positions.AddElem(point->GetPosition());
    }
  }
}

void RoofPoint::InvalidateTessellation(uint8) {
  if (fRoof) fRoof->InvalidateTessellation();
}
