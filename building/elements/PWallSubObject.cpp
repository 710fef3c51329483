/*
 * Ties an outlined object to the wall that hosts it. The wall supplies the base frame, the
 * thickness and the checks on moves and scales; without one the code falls back on SubObject and
 * the building's default. Validate builds the 3D box and outlines from the flat outline in that
 * frame, and ComputeTreeTransform fits a model into the hole. The link has two ends, fWall here
 * and the wall's object list, so code that joins or changes walls must keep both in step.
 */
#include "building/elements/PWallSubObject.h"

#include <cmath>

#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

// Offset and rotation reset, and these scales (along the wall, up, through the wall),
// for placement types 1 to 4.
const TVector3 kWallPresetScales[4] = {TVector3(1, 1, 0.5f), TVector3(1, 1, 0.8f), TVector3(1, 1, 2.0f),
                                       TVector3(1, 1, 1.2f)};

}  // namespace

WallSubObject::WallSubObject(Wall* wall) : fWall(wall) {
  if (wall) wall->AddObjectReference(this);
}

WallSubObject::~WallSubObject() { UnlinkQuietly("WallSubObject::~WallSubObject"); }

void WallSubObject::CreateWallSubObject(WallSubObject** out, Wall* wall, BuildingPrim* building) {
  TMCCountedCreateHelper<WallSubObject> made(out);
  made = new WallSubObject(wall);
  (*out)->SetBuilding(building);
}

void WallSubObject::Clone(WallSubObject** out, Wall* wall, ECloneChildrenMode mode) {
  Level* target = wall ? wall->GetLevel() : nullptr;
  CreateWallSubObject(out, wall, GetBuildingFor(target));
  WallSubObject* copy = *out;
  copy->fLeft = fLeft;
  // The copy is made against the source's own level; an object without a wall uses the target's.
  Level* level = fWall ? fWall->GetLevel() : target;
  try {
    copy->Copy(this, level, mode);
  } catch (...) {
    // The constructor has already put the copy in the wall's list, so a failed Copy must take it
    // out again or the wall would keep a half-filled object.
    if (wall) wall->RemoveObjectReference(copy);
    throw;
  }
}

MCResult WallSubObject::Write(IShTokenStream* stream) { return WriteBlock(stream, MakeFourCC("WObj")); }

void WallSubObject::WriteOwnEntries(IShTokenStream* stream) {
  stream->WriteInt32Entry(MakeFourCC("Left"), fLeft ? 1 : 0);
}

MCResult WallSubObject::Read(IShTokenStream* stream) { return ReadBlock(stream); }

void WallSubObject::ReadEntry(IShTokenStream* stream) {
  if (stream->TokenKeyword() != MakeFourCC("Left")) {
    SubObject::Read(stream);
    return;
  }
  int32 left = 1;
  // A failed read leaves fLeft as it was; any value but 0 counts as left.
  if (stream->ReadInt32(left) == MC_S_OK) fLeft = left != 0;
}

float WallSubObject::GetThickness() const {
  if (fWall) return fWall->GetEffectiveThickness();
  return GetBuilding() ? GetBuilding()->GetData().fDefaultWallThickness : 0.0f;
}

bool WallSubObject::OffsetPolyline(const TVector2& offset, bool check) {
  // The wall is asked only for a checked move; otherwise the outline moves directly, with no
  // fitting.
  if (check && fWall) return fWall->OffsetThisObject(this, offset);
  return SubObject::OffsetPolyline(offset, false);
}

bool WallSubObject::ScalePolyline(const TVector2& factors, bool check) {
  if (check && fWall) return fWall->ScaleThisObject(this, factors);
  return SubObject::ScalePolyline(factors, false);
}

bool WallSubObject::SetCenter(const TVector3& position, bool check) {
  Validate();
  TVector3 o;
  TVector3 u;
  TVector3 v;
  TVector3 n;
  GetBase(o, u, v, n);
  // Differences are taken in double before projecting, to lose less precision far from the origin.
  // The part along n is dropped: with origin (10,0,0), u = (1,0,0) and v = (0,0,1), position
  // (13,5,1) gives target (3,1).
  const TVector3d d(static_cast<double>(position.x) - o.x, static_cast<double>(position.y) - o.y,
                    static_cast<double>(position.z) - o.z);
  const TVector2 target(static_cast<float>(d.x * u.x + d.y * u.y + d.z * u.z),
                        static_cast<float>(d.x * v.x + d.y * v.y + d.z * v.z));
  return OffsetPolyline(target - GetCenter2D(), check);
}

void WallSubObject::InvalidateTessellation() {
  // Clearing the bit is enough: the wall cuts its holes anew at its next ValidateTessellation,
  // which returns early while the bit is set.
  if (fWall) fWall->ClearFlag(kWallMeshValidFlag);
}

void WallSubObject::GetBase(TVector3& origin, TVector3& u, TVector3& v, TVector3& n) {
  if (fWall)
    fWall->GetBase(origin, u, v, n);
  else
    SubObject::GetBase(origin, u, v, n);
}

void WallSubObject::Validate() {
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
    const float t = GetThickness();
    // The box starts on the left face and reaches through the wall to the right one.
    SetBoxes(o + u * low.x + v * low.y - n * (t / 2), n * t, u * (high.x - low.x), v * (high.y - low.y));
    Compute3DOutlines(n * t);
    SetFlag(kObject3DValidFlag);
  }
  // Outside the flag test, so it runs even when the box is still valid.
  UpdateInstanceTransform();
}

void WallSubObject::ComputeTreeTransform(TTreeTransform& transform, const TBBox3D& objectBox) {
  ApplyPlacementPreset(kWallPresetScales);
  const TVector2 hole = GetOutlineBox().GetSize();
  const float w = std::fabs(hole.x);
  const float h = std::fabs(hole.y);
  const float t = std::fabs(GetThickness());
  const TVector3 extent = objectBox.GetSize();
  // With swap the model's x axis goes through the wall. A model 0.1 by 0.9 in a hole 0.9 wide and
  // 0.2 thick swaps, since 0.2 <= 0.9; one 0.9 by 0.1 does not.
  bool swap = false;
  // The object's thinner horizontal side goes across the hole's thinner side.
  if (HasFlag(kObjectAutoFlipFlag)) swap = extent.x <= extent.y ? t <= w : w <= t;

  const TVector3& scale = GetScale();
  const TVector3& offset = GetOffset();
  const TVector3& rotation = GetRotation();
  const float width = scale.x * w;
  const float depth = scale.z * t;
  const float height = h * scale.y;
  const TVector3& center = GetBoxCenter();
  TVector2 along(1, 0);
  TVector2 middle(center.x, center.y);
  if (fWall) {
    const ThickCircleArc::PosAround at = fWall->GetWallData(TVector2(center.x, center.y), true);
    middle = at.fCenter;
    // The wall's direction is its normal turned a quarter: normal (0,-1) gives (1,0), the same as
    // the default without a wall.
    along = TVector2(-at.fNormal.y, at.fNormal.x);
  }
  double degrees = std::atan2(static_cast<double>(along.y), static_cast<double>(along.x)) * 180.0 / M_PI;
  if (degrees < 0) degrees += 360.0;
  const float phi = (swap ? kQuarterTurn : 0.0f) + static_cast<float>(degrees) * kDegreesToRadians +
                    rotation.y * kDegreesToRadians;
  const float c = static_cast<float>(std::cos(static_cast<double>(phi)));
  const float s = static_cast<float>(std::sin(static_cast<double>(phi)));
  const TVector2 shift = swap ? TVector2(s * offset.x - c * offset.z, c * offset.x + s * offset.z)
                              : TVector2(c * offset.x + s * offset.z, s * offset.x - c * offset.z);

  transform.fTranslation = TVector3(middle.x + shift.x, middle.y + shift.y, center.z + offset.y);
  transform.fHotPoint = objectBox.IsEmpty() ? TVector3() : objectBox.GetCenter();
  // Width and depth trade places with the axes: for width 0.9 and depth 0.1, a swapped model is
  // fitted to 0.1 in x and 0.9 in y.
  transform.fScale = TVector3(AxisScale(swap ? depth : width, extent.x), AxisScale(swap ? width : depth, extent.y),
                              AxisScale(height, extent.z));
  const float theta = (swap ? rotation.x : rotation.z) * kDegreesToRadians;
  const float psi = (swap ? rotation.z : rotation.x) * kDegreesToRadians;
  SetPhiThetaPsi(transform, phi, theta, psi);
}

void WallSubObject::SetOnWall(Wall* wall) {
  if (wall == fWall) return;
  // Leaving the old wall may drop the last reference to this object.
  const TMCCountedPtr<WallSubObject> keep(this);
  // Joins the new list before leaving the old one; Invalidate comes last because frame and
  // thickness now come from the new wall.
  if (wall) wall->AddObjectReference(this);
  if (fWall) fWall->RemoveObjectReference(this);
  fWall = wall;
  Invalidate();
}

void WallSubObject::LeaveHost() {
  // Leaves fWall itself untouched, and may drop the list's reference to this object.
  if (fWall) fWall->RemoveObjectReference(this);
}
