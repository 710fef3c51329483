/*
 * Keeps one storey in step with its neighbours and its plan: it links and unlinks the level in the
 * stack, carries floor altitudes from storey to storey, and passes selection, visibility, bounding
 * boxes, copying and the token stream on to the plan's elements. Altitudes spread from the ground
 * level, where SetDistanceToGround(0) starts Restack both ways; SetLevelHeight later shifts only
 * floors on the side away from the ground. Neighbours hold counted links to each other, so
 * ReleaseLinks has to break those rings before the levels can be freed.
 */
#include "building/elements/PLevel.h"

#include <cmath>

#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PPoint.h"
#include "building/primitive/ResourceContext.h"
#include "host/FacetMesh.h"
#include "host/interfaces/IShTokenStream.h"

// The plan receives a pointer to a level whose other fields are not set yet, so its constructor
// may keep the pointer but must not read them. A level made without a building has no record
// either, which is why the methods test fData.
Level::Level(BuildingPrim* building)
    : fPlan(this), fData(building ? &building->GetData() : nullptr), fBuilding(building) {}

// Both directions of each link are set here, but the altitude and the index stay 0 whatever the
// neighbours hold.
void Level::CreateLevel(Level** out, BuildingPrim* building, Level* below, Level* above) {
  TMCCountedPtr<Level> level;
  TMCCountedCreateHelper<Level> made(&level);
  made = new Level(building);
  level->fBelow = below;
  level->fAbove = above;
  if (below) below->fAbove = level;
  if (above) above->fBelow = level;
  // The old content goes only once the new level is linked, so a throw before this leaves the
  // caller's slot as it was.
  if (*out) (*out)->Release();
  *out = level.Detach();
}

void Level::DeleteLevel() {
  // Leaving the building's array may drop the last reference to this level.
  const TMCCountedPtr<Level> keep(this);
  const TMCCountedPtr<Level> below = fBelow;
  const TMCCountedPtr<Level> above = fAbove;
  // With A, B and C stacked, deleting B leaves A and C linked to each other. Their altitudes are
  // not recomputed here.
  if (below) below->fAbove = above;
  if (above) above->fBelow = below;
  ReleaseLinks();
  fPlan.DeletePlan();
  // Removal goes by position, so fIndex must still match the level's place in the building's
  // array.
  if (BuildingPrim* building = fBuilding) building->RemoveLevelFromArray(fIndex, 1);
  fBuilding = nullptr;
}

// Clears this level's side only; the neighbours' links back to it are left, which is why
// DeleteLevel joins the neighbours first.
void Level::ReleaseLinks() {
  fBelow = nullptr;
  fAbove = nullptr;
  fPlan.ReleaseLinks();
}

void Level::InvalidateTessellation() {
  fPlan.InvalidateTessellation();
  InvalidateBuildingBox();
}

void Level::InvalidateBuildingBox() {
  if (fBuilding) fBuilding->InvalidateBoundingBox();
}

// A level without a record has no default to look up and gives back the -1 itself.
float Level::GetEffectiveHeight() const {
  if (fHeight != -1.0f || !fData) return fHeight;
  return fData->fDefaultLevelHeight;
}

void Level::SetDistanceToGround(float elevation) {
  // Any other altitude travels one way only: upwards when positive, downwards when negative.
  if (elevation != 0) {
    Restack(elevation);
    return;
  }
  // The ground level: its own meshes stay valid, both neighbours restack from it.
  fElevation = 0;
  if (fAbove) fAbove->Restack(GetEffectiveHeight());
  // A floor below ground lies its own storey's height under the floor above it: 2.5 high gives
  // -2.5.
  if (fBelow) fBelow->Restack(-fBelow->GetEffectiveHeight());
}

// Going up adds the height of the level being left, going down subtracts that of the level being
// entered, because altitudes are taken at the floor. With storeys 3 high, Restack(3) on the one
// above the ground level gives 3, 6, 9.
void Level::Restack(float elevation) {
  // Walks the links instead of recursing: a building may have many storeys.
  Level* level = this;
  // A level already at its altitude ends the walk, on the assumption that those beyond it are in
  // place too. A caller must therefore start at the first floor that really moves.
  while (level && elevation != level->fElevation) {
    level->fElevation = elevation;
    level->InvalidateTessellation();
    if (elevation >= 0 && level->fAbove) {
      elevation += level->GetEffectiveHeight();
      level = level->fAbove;
    } else if (elevation < 0 && level->fBelow) {
      level = level->fBelow;
      elevation -= level->GetEffectiveHeight();
    } else {
      level = nullptr;
    }
  }
}

void Level::MoveFloorTo(float elevation) {
  if (elevation == fElevation) return;
  fElevation = elevation;
  InvalidateTessellation();
}

void Level::SetLevelHeight(float height) {
  // Both effective heights are worked out before fHeight changes, since the shift of the other
  // floors is their difference.
  const float byDefault = fData ? fData->fDefaultLevelHeight : height;
  const float newHeight = height == -1.0f ? byDefault : height;
  const float oldHeight = fHeight == -1.0f ? byDefault : fHeight;
  if (height == fHeight) return;
  // A height equal to the default is stored as -1, so the storey follows the default from then on.
  // With a default of 2.5 and 3 stored, asking for 2.5 stores -1 and gives a shift of -0.5.
  if (height == byDefault) {
    if (fHeight == -1.0f) return;
    height = -1.0f;
  }
  fHeight = height;
  InvalidateTessellation();
  const float delta = newHeight - oldHeight;
  // At or above ground the floor stays and the storeys over it move; below ground the ceiling
  // stays and the level's own floor moves. Growing from 3 to 4, a level at 0 sends the next floor
  // from 3 to 4, and a level at -3 drops to -4.
  if (fElevation >= 0 && fAbove)
    fAbove->Restack(fAbove->fElevation + delta);
  else if (fElevation < 0)
    Restack(fElevation - delta);
}

void Level::SetDefaultName() {
  if (!fData || !fBuilding) return;
  const int32 ground = fBuilding->GetGroundLevelIndex();
  TMCString255 text;
  {
    const ResourceContext context;
    context.LoadString(text, 157, fIndex < ground ? 12 : 11);
  }
  TMCString15 number;
  // Both directions count from 1. With the ground level at index 2, indices 2 and 3 give 1 and 2,
  // while indices 1 and 0 give 1 and 2 after the other string.
  number.Format("%d", static_cast<int>(fIndex < ground ? ground - fIndex : fIndex - ground + 1));
  text += number;
  SetNameObject(fData->GetNames().GetOrAdd(text));
}

void Level::SetSelection(uint8 select) {
  // Only selecting returns early. Deselecting runs through every time, since elements can be
  // selected while the level itself is not.
  if (select) {
    if (HasFlag(kSelectedFlag)) return;
    SetFlag(kSelectedFlag);
  } else {
    ClearFlag(kSelectedFlag);
  }
  auto apply = [select](CommonBase* element) {
    if (select)
      element->SetFlag(kSelectedFlag);
    else
      element->ClearFlag(kSelectedFlag);
  };
  // An object whose outline is being edited is selected by its points.
  auto applyToObject = [select, &apply](SubObject* object) {
    if (!object->HasFlag(kHiddenFlag))
      apply(object);
    else if (select)
      object->SetOutlineFlag(kSelectedFlag);
    else
      object->ClearOutlineFlag(kSelectedFlag);
  };
  for (VPoint* point : fPlan.GetPoints())
    if (!point->HasFlag(kHiddenFlag)) apply(point);
  for (Wall* wall : fPlan.GetWalls()) {
    // A hidden wall is passed over with its objects, so their selection stays as it was.
    if (wall->HasFlag(kHiddenFlag)) continue;
    apply(wall);
    for (WallSubObject* object : wall->GetObjects()) applyToObject(object);
  }
  for (Room* room : fPlan.GetRooms()) {
    if (room->HasFlag(kHiddenFlag)) continue;
    apply(room);
    for (RoomSubObject* object : room->GetObjects()) applyToObject(object);
  }
  for (Roof* roof : fPlan.GetRoofs())
    if (!roof->HasFlag(kHiddenFlag)) roof->SetSelection(select);
  if (fData) fData->fStatusValid = 0;
}

// Options 0 to 3 also unhide the level itself, while 6 to 8 hide one kind of element and leave the
// level's own flag alone. An unknown option changes nothing.
void Level::ShowHide(int32 option) {
  switch (option) {
    case 0:
      ClearFlag(kHiddenFlag);
      fPlan.ShowRooms();
      fPlan.ShowWalls();
      fPlan.ShowRoofs();
      // Walls and rooms show their own points; a point without a wall has only this.
      fPlan.ShowFreePoints();
      break;
    case 1:
      ClearFlag(kHiddenFlag);
      fPlan.ShowWalls();
      break;
    case 2:
      ClearFlag(kHiddenFlag);
      fPlan.ShowRooms();
      break;
    case 3:
      ClearFlag(kHiddenFlag);
      fPlan.ShowRoofs();
      break;
    case 4:
      fPlan.ShowHolePoints();
      break;
    case 5:
      // A hidden level does not stay selected.
      ClearFlag(kSelectedFlag);
      SetFlag(kHiddenFlag);
      fPlan.HidePoints();
      fPlan.HideRooms();
      fPlan.HideWalls();
      fPlan.HideRoofs();
      break;
    case 6:
      fPlan.HideWalls();
      break;
    case 7:
      fPlan.HideRooms();
      break;
    case 8:
      fPlan.HideRoofs();
      break;
    case 9:
      fPlan.HideHolePoints();
      break;
    case 10:
      HideSelection();
      if (fData) fData->fStatusValid = 0;
      break;
    default:
      break;
  }
}

// Inserted objects are not looked at: one that is selected in an unselected wall or room is not
// hidden by this.
void Level::HideSelection() {
  for (Roof* roof : fPlan.GetRoofs())
    if (roof->HasFlag(kSelectedFlag)) roof->HideRoof();
  for (Room* room : fPlan.GetRooms())
    if (room->HasFlag(kSelectedFlag)) room->HideRoom();
  for (Wall* wall : fPlan.GetWalls())
    if (wall->HasFlag(kSelectedFlag)) wall->HideWall();
  for (VPoint* point : fPlan.GetPoints())
    if (point->HasFlag(kSelectedFlag)) point->HidePoint();
}

void Level::GetLevelFacetMesh(FacetMesh** out, uint32 lod, int32 flags) {
  // Released before the request: if the caller hands back the last mesh it got, the cache may be
  // its sole holder again and can rewrite it in place instead of assembling a new one.
  if (*out) (*out)->Release();
  *out = nullptr;
  FacetMesh* mesh = fMesh.Get(*this, lod, flags);
  mesh->AddRef();
  *out = mesh;
}

void Level::GetBoundingBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly) {
  GetFrameBoundingBox(box, tessellated, selectionOnly);
  if (tessellated) {
    for (Room* room : fPlan.GetRooms()) {
      if (selectionOnly && !room->HasFlag(kSelectedFlag)) continue;
      box.AddBox(room->GetBoundingBox());
    }
  }
  if (selectionOnly) AddSelectedObjectsBox(box, true, true);
}

void Level::AddSelectedObjectsBox(TBBox3D& box, bool walls, bool rooms) {
  constexpr uint32 kSelectedOrHidden = uint32{kSelectedFlag} | kHiddenFlag;
  if (walls)
    for (Wall* wall : fPlan.GetWalls())
      if (!(wall->GetFlags() & kSelectedOrHidden))
        for (WallSubObject* object : wall->GetObjects()) CompleteBBox(box, object);
  if (rooms)
    for (Room* room : fPlan.GetRooms())
      if (!(room->GetFlags() & kSelectedOrHidden))
        for (RoomSubObject* object : room->GetObjects()) CompleteBBox(box, object);
}

void CompleteBBox(TBBox3D& box, SubObject* object) {
  if (!object) return;
  if (object->HasFlag(kHiddenFlag)) {
    TMCClassArray<TVector3> first;
    TMCClassArray<TVector3> second;
    TMCClassArray<TVector3> normals;
    object->Get3DOutlines(first, second, normals);
    const TMCCountedPtrArray<OutlinePoint>& outline = object->GetOutline();
    // Entry j of both 3D outlines belongs to outline point j; the shortest of the three arrays
    // sets the limit.
    for (uint32 j = 0; j < outline.GetElemCount() && j < first.GetElemCount() && j < second.GetElemCount(); ++j) {
      if (!outline[j]->HasFlag(kSelectedFlag)) continue;
      box.AddPoint(first[j]);
      box.AddPoint(second[j]);
    }
  } else if (object->HasFlag(kSelectedFlag)) {
    TVector3 center;
    object->GetCenter(center);
    box.AddPoint(center);
  }
}

void Level::GetFrameBoundingBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly) {
  TBBox3D walls;
  // This assigns instead of merging, so it has to come before the points and roofs are added.
  if (fPlan.GetWallBBox(walls, tessellated, selectionOnly)) box = walls;
  for (VPoint* point : fPlan.GetPoints())
    if (point->GetWallCount() == 0) box.AddPoint(point->Get3DPos());
  for (Roof* roof : fPlan.GetRoofs()) {
    TBBox3D roofBox;
    roof->GetBoundingBox(roofBox, tessellated, selectionOnly);
    box.AddBox(roofBox);
  }
}

void Level::Clone(Level** out, BuildingPrim* building, ECloneChildrenMode mode) {
  TMCCountedPtr<Level> copy;
  CreateLevel(&copy, building, nullptr, nullptr);
  copy->SetLevelHeight(fHeight);
  copy->CopyBase(*this);
  copy->fIndex = fIndex;
  try {
    const TMCCountedPtrArray<VPoint>& points = fPlan.GetPoints();
    for (uint32 i = 0; i < points.GetElemCount(); ++i) {
      TMCCountedPtr<VPoint> point;
      points[i]->Clone(&point, copy);
      // The write index records the point's place in the source plan, and the walls find their
      // copied ends by it: ends numbered 4 and 7 become copiedPoints[4] and copiedPoints[7]. This
      // relies on the copies standing in the new plan in the same order.
      points[i]->SetWriteIndex(static_cast<int32>(i));
      point->SetWriteIndex(static_cast<int32>(i));
    }
    const TMCCountedPtrArray<VPoint>& copiedPoints = copy->fPlan.GetPoints();
    for (Wall* wall : fPlan.GetWalls()) {
      // A wall without both ends has no pair of indices to look up and is left out of the copy.
      if (!wall->HasTwoEnds()) continue;
      TMCCountedPtr<Wall> copiedWall;
      wall->Clone(&copiedWall, copy, copiedPoints[wall->GetStartPoint()->GetWriteIndex()],
                  copiedPoints[wall->GetEndPoint()->GetWriteIndex()], mode);
    }
    for (Room* room : fPlan.GetRooms()) {
      TMCCountedPtr<Room> copiedRoom;
      room->Clone(&copiedRoom, copy, copiedPoints, mode);
    }
    for (Roof* roof : fPlan.GetRoofs()) {
      TMCCountedPtr<Roof> copiedRoof;
      roof->Clone(&copiedRoof, copy);
    }
  } catch (...) {
    // The elements of a half-made copy hold one another: the rings go before the copy.
    copy->ReleaseLinks();
    throw;
  }
  copy->ClearFlag(kExtendedSelectionFlag);
  // Reached only when every element was copied; after a failure the caller's slot still holds its
  // old level.
  if (*out) (*out)->Release();
  *out = copy.Detach();
}

MCResult Level::Write(IShTokenStream* stream) const {
  MCResult result = stream->BeginBlock(MakeFourCC("Leve"));
  if (result == MC_S_OK) result = stream->WriteKeyword(MakeFourCC("LevH"));
  // The stored value goes out, not the effective one, so -1 keeps its meaning when read back.
  if (result == MC_S_OK) result = stream->WriteFloat(fHeight);
  if (result == MC_S_OK) result = fPlan.Write(stream);
  if (result != MC_S_OK) return result;
  CommonBase::Write(stream, kLevelTransientFlags);
  return stream->EndBlock();
}

// Entries may come in any order. The first result other than MC_S_OK ends the loop and is
// returned, with what was read so far left in the level.
MCResult Level::Read(IShTokenStream* stream) {
  MCResult result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    switch (stream->TokenKeyword()) {
      case MakeFourCC("Plan"):
        result = fPlan.Read(stream);
        // A "Plan" without its block is passed over; its reader may already stand on the
        // end of this level's block.
        if (result == MC_S_FALSE) {
          result = MC_S_OK;
          // Going back to the loop test ends the loop here; fetching another token would run past
          // the end of the block.
          if (stream->IsBlockEnd()) continue;
        }
        break;
      case MakeFourCC("LevH"): {
        float height = -1;
        result = stream->ReadFloat(height);
        // A height that is no number would make every altitude above or below it none.
        if (result == MC_S_OK) fHeight = std::isfinite(height) ? height : -1.0f;
        break;
      }
      default:
        CommonBase::Read(stream, fData);
        break;
    }
    if (result == MC_S_OK) result = stream->NextToken();
  }
  // Done after a failed read as well, so flags from the stream cannot bring a transient state
  // back.
  ClearFlag(kLevelTransientFlags);
  return result;
}
