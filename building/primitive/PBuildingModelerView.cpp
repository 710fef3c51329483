/*
 * Answers a host's requests for plan overlays, facet meshes and picks of one building from a
 * display cache that the view owns. The view remembers the level of its last plan overlay and
 * clears the cache's flag when another is asked for, because the cache itself does not compare
 * levels. A pick brings the overlay up to date first, since that pass also refills the building's
 * handle lists, then turns the pane point into a ray and names what the building finds. Exceptions
 * in these three requests are logged and answered with MC_S_FALSE.
 */
#include "building/primitive/PBuildingModelerView.h"

#include "building/elements/PRoof.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoofProfile.h"
#include "building/elements/PRoofZone.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/POutlinePoint.h"
#include "building/primitive/PPickRay.h"
#include "building/primitive/PPoint.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

template <class List, class T>
int32 IndexIn(const List& list, const T* element) {
  for (uint32 i = 0; i < list.GetElemCount(); ++i)
    if (list[i] == element) return static_cast<int32>(i);
  return -1;
}

// Where an inserted object sits: "wall object 0 of wall 3" or "room object 1 of room 0".
bool DescribeObject(Plan& plan, const CommonBase* object, TMCString& text) {
  for (uint32 w = 0; w < plan.GetWalls().GetElemCount(); ++w) {
    const int32 k = IndexIn(plan.GetWalls()[w]->GetObjects(), object);
    if (k >= 0) {
      text.Format("wall object %d of wall %u", k, w);
      return true;
    }
  }
  for (uint32 r = 0; r < plan.GetRooms().GetElemCount(); ++r) {
    const int32 k = IndexIn(plan.GetRooms()[r]->GetObjects(), object);
    if (k >= 0) {
      text.Format("room object %d of room %u", k, r);
      return true;
    }
  }
  return false;
}

// `type` alone decides which lists are searched and how `element` is cast. A false answer leaves
// `text` as it was and sends the caller on to the next level.
bool DescribeInPlan(Plan& plan, CommonBase* element, int32 type, TMCString& text) {
  switch (type) {
    case kPickedWall:
    case kPickedWallHandle: {
      const int32 i = IndexIn(plan.GetWalls(), element);
      if (i >= 0) text.Format(type == kPickedWall ? "wall %d" : "handle of wall %d", i);
      return i >= 0;
    }
    case kPickedRoom: {
      const int32 i = IndexIn(plan.GetRooms(), element);
      if (i >= 0) text.Format("room %d", i);
      return i >= 0;
    }
    case kPickedRoof: {
      const int32 i = IndexIn(plan.GetRoofs(), element);
      if (i >= 0) text.Format("roof %d", i);
      return i >= 0;
    }
    case kPickedPlanPoint: {
      const int32 i = IndexIn(plan.GetPoints(), element);
      if (i >= 0) text.Format("point %d", i);
      return i >= 0;
    }
    case kPickedWallObject:
    case kPickedRoomObject:
      return DescribeObject(plan, element, text);
    case kPickedWallHolePoint:
    case kPickedRoomHolePoint: {
      // The cast is unchecked: both hole-point kinds must come with an OutlinePoint.
      const OutlinePoint* point = static_cast<OutlinePoint*>(element);
      TMCString255 object;
      if (!point->GetOwner() || !DescribeObject(plan, point->GetOwner(), object)) return false;
      text.Format("hole point %d of %s", IndexIn(point->GetOwner()->GetOutline(), point), object.StrGet());
      return true;
    }
    case kPickedRoofPoint:
      for (uint32 r = 0; r < plan.GetRoofs().GetElemCount(); ++r) {
        const TMCClassArray<ZoneSection>& sections = plan.GetRoofs()[r]->GetZone().GetSections();
        for (uint32 k = 0; k < sections.GetElemCount(); ++k) {
          // The bottom point of a section is named eave and the top one spine, so the top of
          // section 2 in roof 0 reads "spine point of section 2 of roof 0".
          if (sections[k].fBottom == element || sections[k].fTop == element) {
            text.Format("%s point of section %u of roof %u", sections[k].fBottom == element ? "eave" : "spine", k, r);
            return true;
          }
        }
      }
      return false;
    case kPickedProfilePoint:
      for (uint32 r = 0; r < plan.GetRoofs().GetElemCount(); ++r) {
        const RoofProfile& profile = plan.GetRoofs()[r]->GetProfile();
        for (int32 list = 0; list < kProfileListCount; ++list) {
          const int32 k = IndexIn(profile.GetList(static_cast<EProfileList>(list)), element);
          if (k < 0) continue;
          // The keyword packs four characters, the first in the highest byte: 0x41424344 would
          // print as ABCD.
          const uint32 code = RoofProfile::GetKeyword(static_cast<EProfileList>(list));
          text.Format("profile point %d (%c%c%c%c) of roof %u", k, static_cast<char>(code >> 24),
                      static_cast<char>(code >> 16), static_cast<char>(code >> 8), static_cast<char>(code), r);
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

void DescribePickedElement(BuildingPrim& building, CommonBase* element, int32 type, TMCString& text) {
  // Reset first, so a null element or one found on no level does not leave an earlier name behind.
  text = "";
  if (!element) return;
  for (uint32 i = 0; i < building.GetLevelCount(); ++i) {
    Level* level = building.GetLevel(i);
    // For the two half kinds the picked element is the level itself, so its plan is not searched.
    if (type == kPickedLevelUpperHalf || type == kPickedLevelLowerHalf) {
      if (level != element) continue;
      text.Format("level %u (%s half)", i, type == kPickedLevelUpperHalf ? "upper" : "lower");
      return;
    }
    TMCString255 inPlan;
    if (!DescribeInPlan(level->GetPlan(), element, type, inPlan)) continue;
    text.Format("%s of level %u", inPlan.StrGet(), i);
    return;
  }
}

MCResult BuildingModelerView::Create(BuildingPrim* building, void** out) {
  if (!out) return MC_E_INVALIDARG;
  BuildingModelerView* view = new BuildingModelerView(building);
  if (!view) return MC_E_OUTOFMEMORY;
  // The slot must hold null or a counted interface on entry, since its content is released once
  // the new view is stored. The view's creation reference passes to the slot without an AddRef.
  IMCUnknown* old = static_cast<IMCUnknown*>(*out);
  *out = static_cast<IBuildingModelerView*>(view);
  if (old) old->Release();
  return MC_S_OK;
}

void* BuildingModelerView::GetInterface(const MCGUID& riid) {
  // Converted to the interface before becoming a void pointer: with two base classes the addresses
  // can differ.
  if (riid == IID_IBuildingModelerView) return static_cast<IBuildingModelerView*>(this);
  return TBasicUnknown::GetInterface(riid);
}

MCResult BuildingModelerView::GetPlanOverlay(int32 level, int32 units, const TSegmentMesh** segments,
                                             const TPointMesh** points, const Quotation** labels) {
  if (!segments || !points || !labels) return MC_E_INVALIDARG;
  try {
    // Compared before SetLengthUnit overwrites the old unit. The labels depend on the unit and the
    // overlay on the level, so a change of either needs a refill.
    if (!fPlanFilled || level != fPlanLevel || units != fCache.GetLengthUnit()) fCache.Invalidate2DData();
    fCache.SetLengthUnit(units);
    fCache.ValidateCache();
    fCache.Validate2DData(level);
    fPlanFilled = true;
    fPlanLevel = level;
    *segments = &fCache.GetPlanSegments();
    *points = &fCache.GetPlanPoints();
    *labels = &fCache.GetDimensions();
    return MC_S_OK;
  } catch (...) {
    HandleCurrentException("BuildingModelerView::GetPlanOverlay");
    return MC_S_FALSE;
  }
}

MCResult BuildingModelerView::Pick(int32 mask, I3DEditorHostPanePart* pane, const TMCPoint& point, int32 level,
                                   uint8 plan, PickAnswer& answer) {
  BuildingPrim* building = fCache.GetPrimitive();
  if (!building) return MC_E_INVALIDARG;
  try {
    fCache.ValidateCache();
    if (plan) {
      // The unit is not compared, as a pick keeps whatever unit the cache has.
      if (!fPlanFilled || level != fPlanLevel) fCache.Invalidate2DData();
      fCache.Validate2DData(level);
      fPlanFilled = true;
      fPlanLevel = level;
    } else {
      // This is the level selector -1, not the cache's private slot of that name. The 3D overlay
      // is filled for the whole building, whatever `level` says.
      fCache.Validate3DData(kAllLevels);
    }
    FatRay ray;
    if (!MakePickRay(pane, point, ray)) return MC_E_INVALIDARG;
    TMCCountedPtr<CommonBase> element;
    answer.fType = building->Pick(&element, mask, ray, answer.fPosition, level, plan);
    DescribePickedElement(*building, element, answer.fType, answer.fElement);
    return MC_S_OK;
  } catch (...) {
    HandleCurrentException("BuildingModelerView::Pick");
    return MC_S_FALSE;
  }
}

int32 BuildingModelerView::GetLevelCount() {
  BuildingPrim* building = fCache.GetPrimitive();
  return building ? static_cast<int32>(building->GetLevelCount()) : 0;
}

MCResult BuildingModelerView::GetModelerMesh(uint8 flat, uint8 activeLevel, FacetMesh** out) {
  if (!out) return MC_E_INVALIDARG;
  try {
    FacetMesh* mesh = flat ? fCache.GetFlatFacetMesh(activeLevel, 0) : fCache.GetFacetMesh(activeLevel, 0);
    // Referenced before the old content is released, in case the slot already holds this very
    // mesh. The caller shares it with the cache, so a later repaint changes its colours too.
    if (mesh) mesh->AddRef();
    if (*out) (*out)->Release();
    *out = mesh;
    // Without a building the slot has become null and the answer is MC_S_FALSE.
    return mesh ? MC_S_OK : MC_S_FALSE;
  } catch (...) {
    HandleCurrentException("BuildingModelerView::GetModelerMesh");
    return MC_S_FALSE;
  }
}
