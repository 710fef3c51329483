/*
 * Holds a roof's heights, edge profiles, face domains and selection, and hands out its mesh. The
 * shape comes from two sets of points: the zone's sections, each with a bottom and a top point,
 * and four profile lists that can be filled from the preset tables. Edits make the mesh stale, and
 * the readers call ValidateTessellation before they touch vertices or triangles. Roof, points and
 * level refer to one another, so DeleteRoof or ReleaseLinks has to undo those links.
 */
#include "building/elements/PRoof.h"

#include "building/elements/PFacetColor.h"
#include "building/elements/PLevel.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/ResourceContext.h"

namespace {

constexpr int32 kRoofNameList = 147;
constexpr int32 kRoofNameIndex = 10;

// One profile preset: up to six points (x across, y up), in units of the scene magnitude.
struct ProfilePreset {
  // Only the first count points are read, so count has to match the points listed; 0 leaves a list
  // empty.
  int32 count;
  float points[6][2];
};

// Indexed by ERoofProfileID; entry 0 is never used.
constexpr ProfilePreset kRidgeOutsidePresets[11] = {
    {0, {}},
    {0, {}},
    {1, {{-0.5f, -0.2f}}},
    {2, {{-0.5f, -0.1f}, {-0.5f, -0.2f}}},
    {3, {{-0.6f, -0.1f}, {-0.7f, -0.2f}, {-0.6f, -0.3f}}},
    {3, {{0, 0.2f}, {-0.7f, -0.2f}, {-0.6f, -0.3f}}},
    {4, {{0, 0.3f}, {-0.4f, 0.1f}, {-0.7f, -0.2f}, {-0.6f, -0.3f}}},
    {4, {{0, 0.3f}, {-0.05f, 0.15f}, {-0.6f, -0.15f}, {-0.6f, -0.3f}}},
    {5, {{0, 0.3f}, {-0.2f, 0.27f}, {-0.32f, 0.2f}, {-0.4f, 0.1f}, {-0.44f, 0}}},
    {5, {{0, 0.3f}, {-0.04f, 0.2f}, {-0.11f, 0.1f}, {-0.19f, 0.04f}, {-0.3f, 0}}},
    {0, {}},
};

constexpr ProfilePreset kEaveOutsidePresets[11] = {
    {0, {}},
    {0, {}},
    {3, {{-0.3f, 0}, {-0.3f, 0.2f}, {0, 0.2f}}},
    {3, {{-0.25f, 0}, {-0.3f, 0.05f}, {0, 0.2f}}},
    {3, {{-0.4f, -0.5f}, {-0.4f, -0.4f}, {-0.05f, 0}}},
    {4, {{-0.37f, -0.46f}, {-0.42f, -0.45f}, {-0.4f, -0.4f}, {-0.05f, 0}}},
    {5, {{-0.2f, 0}, {-0.3f, 0.2f}, {-0.2f, 0.1f}, {-0.1f, 0.1f}, {0, 0.2f}}},
    {5, {{-0.25f, -0.05f}, {-0.15f, 0.05f}, {-0.2f, 0.2f}, {-0.1f, 0.1f}, {0, 0.2f}}},
    {5, {{-0.05f, -0.1f}, {-0.15f, -0.05f}, {-0.25f, 0.2f}, {-0.15f, 0.05f}, {0, 0.2f}}},
    {6, {{-0.52f, -0.6f}, {-0.5f, -0.5f}, {-0.35f, -0.2f}, {-0.4f, -0.05f}, {-0.3f, -0.1f}, {-0.1f, 0.1f}}},
    {3, {{0, 0.5f}, {0.2f, 0.5f}, {0.2f, 0}}},
};

// Entries 6 to 10 are empty but must exist, because ApplyPreset accepts ids up to 10 for this
// table.
constexpr ProfilePreset kRidgeInsidePresets[11] = {
    {0, {}},
    {0, {}},
    {1, {{0, -0.1f}}},
    {1, {{-0.3f, -0.5f}}},
    {3, {{0, -0.1f}, {-0.1f, -0.15f}, {-0.15f, -0.2f}}},
    {3, {{-0.05f, -0.1f}, {-0.1f, -0.15f}, {-0.2f, -0.2f}}},
    {0, {}},
    {0, {}},
    {0, {}},
    {0, {}},
    {0, {}},
};

// This table ends at id 5, and ApplyPreset lowers its limit to match. Extending one without the
// other would either read past the end or leave entries out of reach.
constexpr ProfilePreset kEaveInsidePresets[6] = {
    {0, {}},
    {0, {}},
    {1, {{0.1f, 0}}},
    {1, {{0.5f, 0.3f}}},
    {3, {{0.1f, 0}, {0.18f, 0.01f}, {0.25f, 0.05f}}},
    {3, {{0.1f, 0.07f}, {0.18f, 0.1f}, {0.25f, 0.1f}}},
};

// Takes the rotation as a (cosine, sine) pair: with (0, 1) about the origin, (3, 1) goes to (-1,
// 3).
TVector2 Rotated(const TVector2& p, const TVector2& cosSin, const TVector2& centre) {
  const TVector2 d = p - centre;
  return TVector2(centre.x + (cosSin.x * d.x - cosSin.y * d.y), centre.y + (cosSin.x * d.y + cosSin.y * d.x));
}

}  // namespace

Roof::Roof(BuildingPrimData* data, Level* level) : fData(data), fLevel(level) {
  RoofProfile::CreateProfile(&fProfile);
  if (fData) {
    const ResourceContext context;
    TMCString255 text;
    context.LoadString(text, kRoofNameList, kRoofNameIndex);
    SetNameObject(fData->GetNames().GetOrAdd(text));
  }
}

// Only a roof made with a level joins a plan; otherwise the caller has to keep it through *out.
void Roof::CreateRoof(Roof** out, BuildingPrimData* data, Level* level) {
  TMCCountedCreateHelper<Roof> helper(out);
  helper = new Roof(data, level);
  if (level) level->GetPlan().AddRoof(*out);
}

void Roof::DeleteRoof() {
  // The plan may hold the last reference; the points hold theirs to this roof.
  const TMCCountedPtr<Roof> keep(this);
  fProfile->Clear();
  fZone.Clear();
  // A local reference keeps the level usable after fLevel is cleared. By the time the plan drops
  // the roof, the roof no longer points to any level.
  const TMCCountedPtr<Level> level = fLevel;
  fLevel = nullptr;
  if (level) level->GetPlan().RemoveRoofReference(this);
}

// Undoes the same links as DeleteRoof but does not tell the plan. Nor does it hold the roof
// itself, so the caller needs a reference in case the points had the last ones.
void Roof::ReleaseLinks() {
  fProfile->Clear();
  fZone.Clear();
  fLevel = nullptr;
}

// CreateRoof already adds the copy to the given level's plan. The points are copied with the new
// roof as their owner, so none of them refers back to this one.
void Roof::Clone(Roof** out, Level* level) {
  TMCCountedPtr<Roof> copy;
  CreateRoof(&copy, level ? level->GetData() : fData, level);
  copy->fZone.Copy(fZone, copy);
  copy->fProfile->Copy(*fProfile, copy);
  copy->fBase = fBase;
  copy->fHeight = fHeight;
  copy->CopyBase(*this);
  copy->fOutsideTopDomain = fOutsideTopDomain;
  copy->fOutsideMiddleDomain = fOutsideMiddleDomain;
  copy->fOutsideBottomDomain = fOutsideBottomDomain;
  copy->fInsideDomain = fInsideDomain;
  // CopyBase brings over this roof's flags, and the valid-mesh flag would be untrue for a copy
  // that has no mesh of its own yet.
  copy->ClearFlag(kRoofMeshValidFlag | kExtendedSelectionFlag);
  // The old *out is released only after the last read of this roof, so it may even be this roof.
  if (*out) (*out)->Release();
  *out = copy.Detach();
}

// Looks in the outside list and then the inside list of the point's kind, and removes it at most
// once. The caller must hold the point, since the list may have the last reference.
void Roof::RemoveProfilePointReferences(ProfilePoint* point) {
  InvalidateTessellation();
  const EProfileList first = point->IsRidge() ? kRidgeOutsideProfile : kEaveOutsideProfile;
  const EProfileList second = point->IsRidge() ? kRidgeInsideProfile : kEaveInsideProfile;
  for (const EProfileList list : {first, second}) {
    TMCCountedPtrArray<ProfilePoint>& points = fProfile->GetList(list);
    const int32 index = points.FindElem(point);
    if (index >= 0) {
      points.RemoveElem(static_cast<std::size_t>(index));
      return;
    }
  }
}

// A stored -1 means the height follows the default in the building data. Without data the -1
// itself is returned.
float Roof::GetEffectiveMin() const {
  if (fBase != -1.0f || !fData) return fBase;
  return fData->fDefaultRoofMin;
}

float Roof::GetEffectiveMax() const {
  if (fHeight != -1.0f || !fData) return fHeight;
  return fData->fDefaultRoofMax;
}

// Reports whether the field changed, so that callers rebuild only when needed. A value equal to
// the default is stored as -1 and then follows later changes of the default: with default 250 and
// field 300, setting 250 stores -1 and returns true, and setting 250 again returns false.
bool Roof::StoreHeight(float& field, float value, float byDefault) const {
  if (value == field) return false;
  if (value == byDefault || value == -1.0f) {
    if (field == -1.0f) return false;
    field = -1;
  } else {
    field = value;
  }
  return true;
}

void Roof::SetRoofMin(float base) {
  // The limit is checked against the height that -1 stands for, not against -1 itself. Since a
  // minimum above the current maximum is ignored, moving a roof from 200-300 to 400-500 needs
  // SetRoofMax first.
  const float byDefault = fData ? fData->fDefaultRoofMin : base;
  // Eaves above the spine would turn every slope inside out.
  if ((base == -1.0f ? byDefault : base) > GetEffectiveMax()) return;
  if (StoreHeight(fBase, base, byDefault)) InvalidateTessellation();
}

// The mirror image of SetRoofMin: a maximum below the current minimum is ignored, so when lowering
// a roof past its old minimum, set the minimum first. Equal heights are accepted.
void Roof::SetRoofMax(float height) {
  const float byDefault = fData ? fData->fDefaultRoofMax : height;
  if ((height == -1.0f ? byDefault : height) < GetEffectiveMin()) return;
  if (StoreHeight(fHeight, height, byDefault)) InvalidateTessellation();
}

float Roof::GetMinToGround() const { return (fLevel ? fLevel->GetElevation() : 0.0f) + GetEffectiveMin(); }

float Roof::GetMaxToGround() const { return (fLevel ? fLevel->GetElevation() : 0.0f) + GetEffectiveMax(); }

void Roof::ApplyPreset(EProfileList list, int32 id) {
  TMCCountedPtrArray<ProfilePoint>& points = fProfile->GetList(list);
  // The list is emptied before the id is checked, so an id out of range clears the profile and
  // adds nothing.
  points.ArrayFree();
  const ProfilePreset* presets = nullptr;
  int32 last = 10;
  switch (list) {
    case kRidgeOutsideProfile:
      presets = kRidgeOutsidePresets;
      break;
    case kEaveOutsideProfile:
      presets = kEaveOutsidePresets;
      break;
    case kRidgeInsideProfile:
      presets = kRidgeInsidePresets;
      break;
    default:
      presets = kEaveInsidePresets;
      last = 5;
      break;
  }
  if (id < 1 || id > last) return;
  const ProfilePreset& preset = presets[id];
  // Presets scale with the scene magnitude: at 100, entry 2 of the outer eave table gives (-30,
  // 0), (-30, 20) and (0, 20). Without data the factor is 1.
  const float s = fData ? fData->fSceneMagnitude : 1.0f;
  for (int32 i = 0; i < preset.count; ++i) {
    TMCCountedPtr<ProfilePoint> point;
    ProfilePoint::CreateProfilePoint(&point, fData, TVector2(preset.points[i][0] * s, preset.points[i][1] * s), this,
                                     RoofProfile::IsRidgeList(list), RoofProfile::IsOutsideList(list));
    points.AddElem(point);
  }
}

// The flag and the points are set separately: an id outside the range from kEmptyProfile to
// kRimProfile leaves the flag alone but still empties the list.
void Roof::SetTopProfile(ERoofProfileID id) {
  if (id == kRimProfile)
    SetFlag(kRoofNoSlopeFlag);
  else if (id >= kEmptyProfile && id < kRimProfile)
    ClearFlag(kRoofNoSlopeFlag);
  ApplyPreset(kRidgeOutsideProfile, id);
}

void Roof::SetBotProfile(ERoofProfileID id) { ApplyPreset(kEaveOutsideProfile, id); }

void Roof::SetTopInside(ERoofProfileID id) {
  // Ids 3 to 5 leave the no-slope flag as it was.
  if (id == 1 || id == 2 || (id >= 6 && id <= kRimProfile)) ClearFlag(kRoofNoSlopeFlag);
  ApplyPreset(kRidgeInsideProfile, id);
}

void Roof::SetBotInside(ERoofProfileID id) { ApplyPreset(kEaveInsideProfile, id); }

// Only adds points to the box, so the caller has to start it off. With tessellated set,
// selectionOnly has no effect and the whole mesh counts.
void Roof::GetBoundingBox(TBBox3D& box, bool tessellated, bool selectionOnly) {
  if (tessellated) {
    ValidateTessellation();
    for (const Vertex& v : fVertices) box.AddPoint(v.fPosition);
    return;
  }
  if (selectionOnly && HasFlag(kHiddenFlag)) return;
  bool all = !selectionOnly;
  // Profile points are offsets, not places in the plan, so they cannot be added to the box. One
  // selected profile point counts for the whole roof instead, as its profile runs along every
  // edge.
  if (selectionOnly) {
    for (int32 list = 0; list < kProfileListCount && !all; ++list)
      for (ProfilePoint* point : fProfile->GetList(static_cast<EProfileList>(list)))
        if (point->HasFlag(kSelectedFlag)) all = true;
  }
  for (const ZoneSection& section : fZone.GetSections())
    for (RoofPoint* point : {section.fBottom.get(), section.fTop.get()})
      if (point && (all || point->HasFlag(kSelectedFlag))) box.AddPoint(point->Get3DPos());
}

void Roof::SetSelection(uint8 select) {
  // Only selecting may stop early. Deselecting always goes through, because single points can be
  // selected while the roof's own flag is clear.
  if (select && HasFlag(kSelectedFlag)) return;
  // Sets the flags directly instead of calling each point's SetSelection, so fStatusValid is
  // cleared once at the end.
  const auto apply = [select](CommonBase* element) {
    if (select)
      element->SetFlag(kSelectedFlag);
    else
      element->ClearFlag(kSelectedFlag);
  };
  apply(this);
  for (const ZoneSection& section : fZone.GetSections()) {
    if (section.fBottom) apply(section.fBottom);
    if (section.fTop) apply(section.fTop);
  }
  for (int32 list = 0; list < kProfileListCount; ++list)
    for (ProfilePoint* point : fProfile->GetList(static_cast<EProfileList>(list))) apply(point);
  if (fData) fData->fStatusValid = 0;
}

// Selects the roof once all its zone points are selected; profile points have no say, and a zone
// without points passes as well.
void Roof::SelectIfPossible() {
  if (HasFlag(kHiddenFlag)) return;
  for (const ZoneSection& section : fZone.GetSections())
    for (RoofPoint* point : {section.fBottom.get(), section.fTop.get()})
      if (point && !point->HasFlag(kSelectedFlag)) return;
  SetFlag(kSelectedFlag);
}

void Roof::SetDomains(int32 outsideTop, int32 outsideMiddle, int32 outsideBottom, int32 inside) {
  fOutsideTopDomain = outsideTop;
  fOutsideMiddleDomain = outsideMiddle;
  fOutsideBottomDomain = outsideBottom;
  fInsideDomain = inside;
  InvalidateTessellation();
}

void Roof::SetUVOffsetV(float v) {
  fUVOffset.y = v;
  InvalidateTessellation();
}

void Roof::ShowRoof() { ClearFlag(kHiddenFlag); }

// Hiding also deselects the roof and all its points, so later moves of the selection find nothing
// here. ShowRoof does not bring the selection back.
void Roof::HideRoof() {
  if (HasFlag(kHiddenFlag)) return;
  SetFlag(kHiddenFlag);
  ClearFlag(kSelectedFlag);
  for (const ZoneSection& section : fZone.GetSections()) {
    if (section.fBottom) section.fBottom->SetSelection(false);
    if (section.fTop) section.fTop->SetSelection(false);
  }
  for (int32 list = 0; list < kProfileListCount; ++list)
    for (ProfilePoint* point : fProfile->GetList(static_cast<EProfileList>(list))) point->SetSelection(false);
}

void Roof::OffsetSelection(const TVector2& offset) {
  if (HasFlag(kHiddenFlag)) return;
  bool moved = false;
  for (const ZoneSection& section : fZone.GetSections()) {
    for (RoofPoint* point : {section.fBottom.get(), section.fTop.get()}) {
      if (!point || !point->HasFlag(kSelectedFlag)) continue;
      point->SetPosition(point->GetPosition() + offset);
      moved = true;
    }
  }
  // Profile points move only if no zone point did. SetSelection marks both kinds, and shifting the
  // profile offsets along with a wholly selected roof would change its edge shape as well as its
  // place.
  if (moved) return;
  for (int32 list = 0; list < kProfileListCount; ++list)
    for (ProfilePoint* point : fProfile->GetList(static_cast<EProfileList>(list)))
      if (point->HasFlag(kSelectedFlag)) point->SetPosition(point->GetPosition() + offset);
}

// In any mode but kScaleAboutCentre, a bottom point scales about the top point of its section and
// the top stays put: with top (2, 0) and scale (2, 2), bottom (4, 2) goes to (6, 4).
void Roof::ScaleSelection(const TVector2& scale, const TVector2& centre, EOptionMode mode) {
  if (HasFlag(kHiddenFlag)) return;
  const auto scaled = [&scale](const TVector2& p, const TVector2& about) {
    return TVector2(scale.x * (p.x - about.x) + about.x, scale.y * (p.y - about.y) + about.y);
  };
  bool counted = false;
  for (const ZoneSection& section : fZone.GetSections()) {
    if (section.fBottom && section.fBottom->HasFlag(kSelectedFlag)) {
      const TVector2 about = mode == kScaleAboutCentre || !section.fTop ? centre : section.fTop->GetPosition();
      section.fBottom->SetPosition(scaled(section.fBottom->GetPosition(), about));
      counted = true;
    }
    if (section.fTop && section.fTop->HasFlag(kSelectedFlag)) {
      if (mode == kScaleAboutCentre) section.fTop->SetPosition(scaled(section.fTop->GetPosition(), centre));
      // Counts even when the top point is not moved, so the profile points below are still left
      // alone.
      counted = true;
    }
  }
  if (counted) return;
  // Profile points are offsets from the edge, so they scale about zero and not about the centre in
  // the plan.
  for (int32 list = 0; list < kProfileListCount; ++list)
    for (ProfilePoint* point : fProfile->GetList(static_cast<EProfileList>(list)))
      if (point->HasFlag(kSelectedFlag)) point->SetPosition(scaled(point->GetPosition(), TVector2()));
}

void Roof::RotateSelection(const TVector2& cosSin, const TVector2& centre) {
  if (HasFlag(kHiddenFlag)) return;
  bool moved = false;
  for (const ZoneSection& section : fZone.GetSections()) {
    for (RoofPoint* point : {section.fBottom.get(), section.fTop.get()}) {
      if (!point || !point->HasFlag(kSelectedFlag)) continue;
      point->SetPosition(Rotated(point->GetPosition(), cosSin, centre));
      moved = true;
    }
  }
  // As in OffsetSelection, profile points turn only when no zone point was selected.
  if (moved) return;
  for (int32 list = 0; list < kProfileListCount; ++list)
    for (ProfilePoint* point : fProfile->GetList(static_cast<EProfileList>(list)))
      if (point->HasFlag(kSelectedFlag)) point->SetPosition(Rotated(point->GetPosition(), cosSin, centre));
}

void Roof::FlagsChanged(uint32 before) {
  // NoteMeshChange has to come first in the condition, so that it also runs for a roof without a
  // level.
  if (NoteMeshChange(before, kRoofMeshValidFlag) && fLevel) fLevel->NoteMeshChange(*this);
}

// Replaces *out before it is known whether there is anything to show, so on false the caller holds
// an empty mesh, not the old one.
bool Roof::GetRoofFacetMesh(FacetMesh** out, uint32, int32 meshFlags) {
  if (*out) (*out)->Release();
  *out = FacetMesh::Create().Detach();
  FacetMesh* mesh = *out;
  ValidateTessellation();
  if (fTriangles.IsEmpty()) return false;
  const uint32 vertices = fVertices.GetElemCount();
  const uint32 facets = fTriangles.GetElemCount();
  AddMeshVertices(*mesh, fVertices, vertices);
  mesh->fFacets.Reserve(facets);
  mesh->fDomains.Reserve(facets);
  for (uint32 i = 0; i < facets; ++i) {
    const Triangle& t = fTriangles[i];
    mesh->fFacets.AddElem({static_cast<uint32>(t.a), static_cast<uint32>(t.b), static_cast<uint32>(t.c)});
    // fTriangleDomains runs parallel to fTriangles, one entry per triangle under the same index.
    mesh->fDomains.AddElem(static_cast<uint32>(fTriangleDomains[i]));
  }
  // Colours are added for display only; a mesh for rendering carries just its domains.
  if (!(meshFlags & kMeshForRendering) && fData) {
    const EDisplayColor which = FacetColor(kRoofFacets, GetFlags(), meshFlags);
    AddFacetColors(*mesh, fData->fColors[which], fTriangles, facets, fVertices, meshFlags & kMeshFlatShading);
  }
  return true;
}

void Roof::GetInsideTriangleVertices(TMCArray<TriangleVertices>& out) {
  ValidateTessellation();
  // Inside triangles must come first in fTriangles, because the first fInsideCount are taken. When
  // that count is 0, all triangles are returned.
  const uint32 count = fInsideCount > 0 ? static_cast<uint32>(fInsideCount) : fTriangles.GetElemCount();
  out.SetElemCount(count);
  for (uint32 i = 0; i < count; ++i) {
    const Triangle& t = fTriangles[i];
    out[i].fCorners[0] = TVector3d(fVertices[t.a].fPosition);
    out[i].fCorners[1] = TVector3d(fVertices[t.b].fPosition);
    out[i].fCorners[2] = TVector3d(fVertices[t.c].fPosition);
  }
}
