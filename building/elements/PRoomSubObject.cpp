/*
 * Implements an opening in a room: its creation, streaming, movement, 3D box and the fitting of an
 * object into it. Room and opening hold references to each other, a cycle that lasts until the
 * opening is taken out of the room's list. Checked moves and scales go to the room, which calls
 * back unchecked to change the outline. The box is computed on demand from the outline and the
 * slab thicknesses, and changes mark the meshes of the rooms on both sides of the ceiling as
 * stale.
 */
#include "building/elements/PRoomSubObject.h"

#include <cmath>

#include "building/elements/PRoom.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

// Offset and rotation reset, and these uniform scales, for placement types 1 to 4.
const TVector3 kRoomPresetScales[4] = {TVector3(0.8f, 0.8f, 0.8f), TVector3(0.95f, 0.95f, 0.95f),
                                       TVector3(1.2f, 1.2f, 1.2f), TVector3(1.05f, 1.05f, 1.05f)};

}  // namespace

RoomSubObject::RoomSubObject(Room* room) : fRoom(room) {
  if (room) room->AddObjectReference(this);
}

RoomSubObject::~RoomSubObject() { UnlinkQuietly("RoomSubObject::~RoomSubObject"); }

void RoomSubObject::CreateRoomSubObject(RoomSubObject** out, Room* room, BuildingPrim* building) {
  TMCCountedCreateHelper<RoomSubObject> made(out);
  // The constructor enters the object in the room's list, so afterwards both the room and `*out`
  // hold it; with a null room only `*out` does.
  made = new RoomSubObject(room);
  (*out)->SetBuilding(building);
}

void RoomSubObject::Clone(RoomSubObject** out, Room* room, ECloneChildrenMode mode) {
  Level* target = room ? room->GetLevel() : nullptr;
  CreateRoomSubObject(out, room, GetBuildingFor(target));
  RoomSubObject* copy = *out;
  // The source's own level is preferred; the target's serves a source that has no room or whose
  // room has no level.
  Level* level = fRoom && fRoom->GetLevel() ? fRoom->GetLevel() : target;
  try {
    copy->Copy(this, level, mode);
  } catch (...) {
    // The copy is in the room's list from its creation, so a failed copy must leave it or a
    // half-filled opening would remain there.
    if (room) room->RemoveObjectReference(copy);
    throw;
  }
}

MCResult RoomSubObject::Write(IShTokenStream* stream) { return WriteBlock(stream, MakeFourCC("RObj")); }

MCResult RoomSubObject::Read(IShTokenStream* stream) { return ReadBlock(stream); }

Level* RoomSubObject::GetLevel() const { return fRoom ? fRoom->GetLevel() : nullptr; }

float RoomSubObject::GetThickness() const {
  if (!fRoom) return 0;
  return fRoom->GetRoomHeight() - fRoom->GetEffectiveFloorThickness() - fRoom->GetEffectiveCeilingThickness();
}

bool RoomSubObject::OffsetPolyline(const TVector2& offset, bool check) {
  // The room may alter the move to fit, and puts the outline back when it returns false. It calls
  // back with `check` false, which ends the recursion; without a room the check has no effect.
  if (check && fRoom) return fRoom->OffsetThisObject(this, offset);
  return SubObject::OffsetPolyline(offset, false);
}

bool RoomSubObject::ScalePolyline(const TVector2& factors, bool check) {
  if (check && fRoom) return fRoom->ScaleThisObject(this, factors);
  return SubObject::ScalePolyline(factors, false);
}

bool RoomSubObject::SetCenter(const TVector3& position, bool check) {
  Validate();
  // A centre at (2, 3) sent to (5, 1) gives the offset (3, -2); the height in `position` is
  // ignored.
  return OffsetPolyline(TVector2(position.x, position.y) - GetCenter2D(), check);
}

void RoomSubObject::InvalidateTessellation() {
  if (fRoom) fRoom->ClearFlag(kRoomMeshValidFlag);
  InvalidateTessellationOver();
}

// Looks the room up by the present level and centre, so a change of either needs one call before
// it and one after, as in SetInRoom.
void RoomSubObject::InvalidateTessellationOver() {
  Level* level = GetLevel();
  Level* above = level ? level->GetAbove() : nullptr;
  if (!above) return;
  if (Room* over = above->GetPlan().PosInRoom(GetCenter2D())) over->ClearFlag(kRoomMeshValidFlag);
}

void RoomSubObject::GetBase(TVector3& origin, TVector3& u, TVector3& v, TVector3& n) {
  const Level* level = GetLevel();
  origin = TVector3(0, 0, level ? level->GetElevation() : 0.0f);
  u = TVector3(1, 0, 0);
  v = TVector3(0, 1, 0);
  n = TVector3(0, 0, 1);
}

void RoomSubObject::Validate() {
  if (!HasFlag(kObject3DValidFlag)) {
    TVector3 o;
    TVector3 u;
    TVector3 v;
    TVector3 n;
    GetBase(o, u, v, n);
    TVector2 low;
    TVector2 high;
    MinCorner(low);
    MaxCorner(high);
    // With elevation 3, room height 2.75 and slabs of 0.25 each, the clear height is 2.25 and the
    // box runs from 3.25 to 5.5.
    const float floor = fRoom ? fRoom->GetEffectiveFloorThickness() : 0.0f;
    const float height = GetThickness();
    // The box stands on the floor slab's top and reaches up to the ceiling slab's bottom.
    SetBoxes(o + u * low.x + v * low.y + n * floor, v * (high.y - low.y), u * (high.x - low.x), n * height);
    Compute3DOutlines(n * height);
    SetFlag(kObject3DValidFlag);
  }
  // Runs on every call, even when the box was still valid.
  UpdateInstanceTransform();
}

void RoomSubObject::ComputeTreeTransform(TTreeTransform& transform, const TBBox3D& objectBox) {
  // Has to come before scale, offset and rotation are read below, since a preset replaces them.
  ApplyPlacementPreset(kRoomPresetScales);
  const TVector2 hole = GetOutlineBox().GetSize();
  const float w = std::fabs(hole.x);
  const float d = std::fabs(hole.y);
  const float h = GetThickness();
  const TVector3 extent = objectBox.GetSize();
  // An object of 2 by 1 in a hole of 1 by 3 is swapped; equal sides on both also swap.
  bool swap = false;
  // The object's longer horizontal side goes along the hole's longer side.
  if (HasFlag(kObjectAutoFlipFlag)) swap = extent.x <= extent.y ? d <= w : w <= d;

  const TVector3& scale = GetScale();
  const TVector3& offset = GetOffset();
  const TVector3& rotation = GetRotation();
  // The scales belong to the hole's axes, so after a swap scale.y acts on the object's x side.
  const float targetX = scale.x * w;
  const float targetY = scale.y * d;
  const float height = h * scale.z;
  const float phi = (swap ? kQuarterTurn : 0.0f) + rotation.z * kDegreesToRadians;
  const float c = static_cast<float>(std::cos(static_cast<double>(phi)));
  const float s = static_cast<float>(std::sin(static_cast<double>(phi)));
  const TVector2 shift = swap ? TVector2(s * offset.x - c * offset.y, c * offset.x + s * offset.y)
                              : TVector2(c * offset.x + s * offset.y, s * offset.x - c * offset.y);

  const TVector3& center = GetBoxCenter();
  transform.fTranslation = TVector3(center.x + shift.x, center.y + shift.y, center.z + offset.z);
  transform.fHotPoint = objectBox.IsEmpty() ? TVector3() : objectBox.GetCenter();
  // A swapped object's x side lies along the hole's y: in a hole of 1 by 3 at scale 1, x is fitted
  // to 3 and y to 1.
  transform.fScale = TVector3(AxisScale(swap ? targetY : targetX, extent.x),
                              AxisScale(swap ? targetX : targetY, extent.y), AxisScale(height, extent.z));
  const float theta = (swap ? rotation.y : rotation.x) * kDegreesToRadians;
  const float psi = (swap ? rotation.x : rotation.y) * kDegreesToRadians;
  SetPhiThetaPsi(transform, phi, theta, psi);
}

void RoomSubObject::SetInRoom(Room* room) {
  if (room == fRoom) return;
  // Leaving the old room may drop the last reference to this object.
  const TMCCountedPtr<RoomSubObject> keep(this);
  // The floor above the old room loses the opening, the floor above the new one gets it.
  InvalidateTessellationOver();
  // Adding and removing also mark both rooms' own meshes stale. `fRoom` changes only afterwards,
  // as it may hold the last reference to the old room.
  if (room) room->AddObjectReference(this);
  if (fRoom) fRoom->RemoveObjectReference(this);
  fRoom = room;
  Invalidate();
  InvalidateTessellationOver();
}

// Without a room, the object lives on only while something else holds it.
void RoomSubObject::LeaveHost() { SetInRoom(nullptr); }
