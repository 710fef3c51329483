/*
 * Edits an inserted object's closed hole outline and derives its 2D boxes, centre and 3D outlines
 * on demand. Edits change the outline points and then clear the cached-data flags; the 2D getters
 * recompute a value only when its flag is down, the centre drawing on the outline box. The 3D data
 * goes through the virtual Validate of the kinds, and Compute3DOutlines builds on the corner that
 * SetBoxes stored, so SetBoxes has to run first. Re-fitting into a host also goes through virtual
 * moves, whose answer decides between keeping, shrinking and leaving.
 */
#include "building/elements/PSubObject.h"

#include <cmath>

#include "building/elements/PLinkedPaths.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/ReadReports.h"
#include "building/primitive/PBuildingPrim.h"

namespace {

// Attempts of a re-fit, each after shrinking the outline once more.
constexpr int32 kFitAttempts = 11;
// CheckObjectPosition shrinks between attempts only, so at most ten times: the last try has about
// 0.9^10 = 0.35 of the original width and height.
constexpr float kFitShrink = 0.9f;

// The centre is the fixed point: with p.x = 5, center.x = 3 and a factor of 0.5 the result is 3 +
// 2 * 0.5 = 4. Factors of (1, 1) make this step neutral, which the pure moves and rotations rely
// on.
TVector2 Scaled(const TVector2& p, const TVector2& center, const TVector2& factors) {
  return TVector2(center.x + (p.x - center.x) * factors.x, center.y + (p.y - center.y) * factors.y);
}

// `rotation` holds (cos a, sin a) and must have length 1, or the points are scaled as well. The
// turn is from x towards y: (0, 1) takes the offset (1, 0) to (0, 1).
TVector2 Rotated(const TVector2& p, const TVector2& center, const TVector2& rotation) {
  const TVector2 d = p - center;
  return center + TVector2(rotation.x * d.x - rotation.y * d.y, rotation.y * d.x + rotation.x * d.y);
}

// The signed area of (a, b, p): which side of the line through a and b the point lies on.
double Side(const TVector2& a, const TVector2& b, const TVector2& p) {
  // Widening to double before subtracting keeps the sign reliable for points close to the line.
  // For a = (0, 0), b = (2, 0), p = (0, 1) the value is 2, positive to the left of the direction
  // from a to b; zero means on the line.
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(p.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(p.x) - a.x);
}

// A zero counts as neither side, so edges that merely touch or run along each other do not cross.
bool OppositeSides(double first, double second) {
  return first != 0 && second != 0 && (first < 0) != (second < 0);
}

// Needs a and b strictly on opposite sides of the line through c and d; otherwise sa - sb can be
// zero. The side values grow linearly along a to b, so sa = 3 and sb = -1 put the crossing at t =
// 3 / 4 of the way.
TVector2 LineCrossing(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d) {
  const double sa = Side(c, d, a);
  const double sb = Side(c, d, b);
  const double t = sa / (sa - sb);
  return TVector2(static_cast<float>(a.x + t * (static_cast<double>(b.x) - a.x)),
                  static_cast<float>(a.y + t * (static_cast<double>(b.y) - a.y)));
}

TVector3 UnitOrZero3(const TVector3& v) {
  TVector3 unit = v;
  unit.Normalize();
  return unit;
}

}  // namespace

SubObject::SubObject() {
  // A path that starts with id 0 names no instance, so a new object counts as unlinked.
  fChildPath.fIds.AddElem(0);
  SetFlags(kObjectAutoFlipFlag);
}

SubObject::~SubObject() {
  if (HasChildLink()) ReleaseLinkedPath(fChildPath);
  // Overlay handles may keep an outline point after its object has gone; it must not
  // answer an owner that no longer exists.
  for (OutlinePoint* point : fOutline) point->SetOwner(nullptr);
}

void SubObject::SetSelection(uint8 select) {
  if (select)
    SetFlag(kSelectedFlag);
  else
    ClearFlag(kSelectedFlag);
}

// The first outline point's record takes precedence over the building's. The answer is null for an
// object with neither points nor a building.
BuildingPrimData* SubObject::GetPointData() const {
  if (!fOutline.IsEmpty()) return fOutline[0]->GetData();
  return fBuilding ? &fBuilding->GetData() : nullptr;
}

// The copies are finished before the swap, so the argument may be this object's own outline.
void SubObject::SetOutline(const TMCCountedPtrArray<OutlinePoint>& outline) {
  TMCCountedPtrArray<OutlinePoint> copies;
  CopyPointArray(outline, copies);
  for (OutlinePoint* point : copies) point->SetOwner(this);
  fOutline.SwapWith(copies);
  Invalidate();
}

// Takes the given point itself into the outline, where SetOutline would copy it, so the point must
// not belong to another object's outline.
void SubObject::AddOutlinePoint(OutlinePoint* point) {
  point->SetOwner(this);
  fOutline.AddElem(point);
  Invalidate();
}

// Applies scale, then rotation, both about `center`, then the offset. Callers pass neutral values
// for the steps they don't need. The cached data goes stale only if a point was moved, and the
// host's mesh is not marked here.
void SubObject::TransformPoints(bool selectedOnly, const TVector2& center, const TVector2& factors,
                                const TVector2* rotation, const TVector2& offset) {
  bool moved = false;
  for (OutlinePoint* point : fOutline) {
    if (selectedOnly && !point->HasFlag(kSelectedFlag)) continue;
    TVector2 p = Scaled(point->GetPosition(), center, factors);
    if (rotation) p = Rotated(p, center, *rotation);
    point->SetPosition(p + offset);
    moved = true;
  }
  if (moved) Invalidate();
}

// Without `aboutCenter` and with nothing selected, the box holds just the first outline point, so
// that point is the centre.
TVector2 SubObject::GetPointCenter(bool aboutCenter) {
  if (aboutCenter) return GetCenter2D();
  ValidateSelectionBBox();
  return fSelectionBox.GetCenter();
}

bool SubObject::OffsetPolylinePoints(const TVector2& offset) {
  TransformPoints(true, TVector2(), TVector2(1, 1), nullptr, offset);
  return true;
}

bool SubObject::ScalePolylinePoints(const TVector2& factors, bool aboutCenter) {
  TransformPoints(true, GetPointCenter(aboutCenter), factors, nullptr, TVector2());
  return true;
}

bool SubObject::RotatePolylinePoints(const TVector2& rotation, bool aboutCenter) {
  TransformPoints(true, GetPointCenter(aboutCenter), TVector2(1, 1), &rotation, TVector2());
  return true;
}

bool SubObject::SmoothPolylinePoints(bool smooth) {
  bool any = false;
  for (OutlinePoint* point : fOutline) {
    if (!point->HasFlag(kSelectedFlag)) continue;
    if (smooth)
      point->SetFlag(kOutlineSmoothFlag);
    else
      point->ClearFlag(kOutlineSmoothFlag);
    any = true;
  }
  if (any) {
    Invalidate();
    InvalidateTessellation();
  }
  return any;
}

bool SubObject::OffsetPolyline(const TVector2& offset, bool) {
  TransformPoints(false, TVector2(), TVector2(1, 1), nullptr, offset);
  return true;
}

bool SubObject::ScalePolyline(const TVector2& factors, bool) {
  TransformPoints(false, GetCenter2D(), factors, nullptr, TVector2());
  return true;
}

bool SubObject::RotatePolyline(const TVector2& rotation, bool) {
  TransformPoints(false, GetCenter2D(), TVector2(1, 1), &rotation, TVector2());
  return true;
}

// The default frame is the identity, with the hole running along z. Kinds in another frame
// override this, and Compute3DOutlines takes its axes from here.
void SubObject::GetBase(TVector3& origin, TVector3& u, TVector3& v, TVector3& n) {
  origin = TVector3(0, 0, 0);
  u = TVector3(1, 0, 0);
  v = TVector3(0, 1, 0);
  n = TVector3(0, 0, 1);
}

// Goes through the virtual OffsetPolyline, so with `check` set a kind can fit the move into its
// host and refuse it.
bool SubObject::SetPolylineCenter(const TVector2& center, bool check) {
  return OffsetPolyline(center - GetCenter2D(), check);
}

void SubObject::Split() {
  const uint32 n = fOutline.GetElemCount();
  if (n < 2) return;
  // The pairs are those of the outline before the split: the new point of the pair
  // (last, first) becomes the first point, every other one goes between its pair.
  TMCCountedPtrArray<OutlinePoint> before = fOutline;
  BuildingPrimData* data = GetPointData();
  uint32 inserted = 0;
  for (uint32 i = 0; i < n; ++i) {
    OutlinePoint* a = before[i];
    OutlinePoint* b = before[(i + 1) % n];
    if (!a->HasFlag(kSelectedFlag) || !b->HasFlag(kSelectedFlag)) continue;
    TMCCountedPtr<OutlinePoint> middle;
    OutlinePoint::CreatePoint(&middle, data, (a->GetPosition() + b->GetPosition()) * 0.5f, this);
    // The wrap-around pair is handled last, so inserting at 0 cannot upset the indices before it.
    // With A, B, C all selected, AB goes to index 1, BC to 2 + 1 = 3 and CA to 0, giving CA, A,
    // AB, B, BC, C.
    if (i + 1 == n)
      fOutline.InsertElem(0, middle);
    else
      fOutline.InsertElem(i + 1 + inserted, middle);
    ++inserted;
    Invalidate();
  }
}

void SubObject::DeleteSelectedPoints() {
  // Going backwards keeps the indices still to be visited valid after a removal. With five points,
  // all selected, indices 4 and 3 go and the loop stops at the three that remain.
  for (uint32 i = fOutline.GetElemCount(); i-- > 0 && fOutline.GetElemCount() > 3;) {
    if (!fOutline[i]->HasFlag(kSelectedFlag)) continue;
    fOutline.RemoveElem(i);
    Invalidate();
    InvalidateTessellation();
  }
}

bool SubObject::HasSelectedHolePoint() const {
  for (const OutlinePoint* point : fOutline)
    if (point->HasFlag(kSelectedFlag)) return true;
  return false;
}

void SubObject::SetOutlineFlag(uint32 bits) {
  for (OutlinePoint* point : fOutline) point->SetFlag(bits);
}

void SubObject::ClearOutlineFlag(uint32 bits) {
  for (OutlinePoint* point : fOutline) point->ClearFlag(bits);
}

void SubObject::ValidateBBox() {
  if (HasFlag(kObjectBoxValidFlag)) return;
  fOutlineBox.SetEmpty();
  for (const OutlinePoint* point : fOutline) fOutlineBox.AddPoint(point->GetPosition());
  SetFlag(kObjectBoxValidFlag);
}

void SubObject::ValidateSelectionBBox() {
  if (HasFlag(kObjectSelectionBoxValidFlag)) return;
  fSelectionBox.SetEmpty();
  for (const OutlinePoint* point : fOutline)
    if (point->HasFlag(kSelectedFlag)) fSelectionBox.AddPoint(point->GetPosition());
  // The fallback gives scaling and rotation a real centre when nothing is selected; the box stays
  // empty only for an object without outline.
  if (fSelectionBox.IsEmpty() && !fOutline.IsEmpty()) fSelectionBox.AddPoint(fOutline[0]->GetPosition());
  SetFlag(kObjectSelectionBoxValidFlag);
}

const TBBox2D& SubObject::GetOutlineBox() {
  ValidateBBox();
  return fOutlineBox;
}

const TBBox2D& SubObject::GetSelectionBox() {
  ValidateSelectionBBox();
  return fSelectionBox;
}

void SubObject::ValidateCenter() {
  if (HasFlag(kObjectCenterValidFlag)) return;
  ValidateBBox();
  // An object without outline sits at its frame's origin rather than at the middle of
  // the empty box's sentinels.
  fCenter = fOutlineBox.IsEmpty() ? TVector2() : fOutlineBox.GetCenter();
  SetFlag(kObjectCenterValidFlag);
}

const TVector2& SubObject::GetCenter2D() {
  ValidateCenter();
  return fCenter;
}

void SubObject::MinCorner(TVector2& corner) {
  ValidateBBox();
  corner = fOutlineBox.IsEmpty() ? TVector2() : fOutlineBox.fMin;
}

void SubObject::MaxCorner(TVector2& corner) {
  ValidateBBox();
  corner = fOutlineBox.IsEmpty() ? TVector2() : fOutlineBox.fMax;
}

// Validates first, unlike GetBoxCenter, which returns whatever the last validation left.
void SubObject::GetCenter(TVector3& center) {
  Validate();
  center = fBoxCenter;
}

void SubObject::GetBox(TMCClassArray<TVector3>& corners) {
  Validate();
  const TVector3 c = fBoxCorner;
  corners.SetElemCount(8);
  corners[0] = c + fBoxEdge1;
  corners[1] = c + fBoxEdge1 + fBoxEdge2;
  corners[2] = c + fBoxEdge2;
  corners[3] = c;
  for (int32 i = 0; i < 4; ++i) corners[i + 4] = corners[i] + fBoxEdge3;
}

void SubObject::Get3DOutlines(TMCClassArray<TVector3>& first, TMCClassArray<TVector3>& second,
                              TMCClassArray<TVector3>& normals) {
  Validate();
  first = fFirstOutline;
  second = fSecondOutline;
  normals = fEdgeNormals;
}

void SubObject::SetBoxes(const TVector3& corner, const TVector3& edge1, const TVector3& edge2,
                         const TVector3& edge3) {
  fBoxCorner = corner;
  fBoxEdge1 = edge1;
  fBoxEdge2 = edge2;
  fBoxEdge3 = edge3;
  fBoxCenter = corner + edge1 * 0.5f + edge2 * 0.5f + edge3 * 0.5f;
}

// Expects fBoxCorner to be current. Each point gets two normals, at 2 * i for the edge arriving
// from the previous point and at 2 * i + 1 for the edge leaving to the next, so a corner can stay
// sharp. The arrays are sized before the early return so that an empty outline also empties them.
void SubObject::Compute3DOutlines(const TVector3& extrusion) {
  const uint32 n = fOutline.GetElemCount();
  fFirstOutline.SetElemCount(n);
  fSecondOutline.SetElemCount(n);
  fEdgeNormals.SetElemCount(2 * n);
  if (n == 0) return;
  TVector2 m;
  MinCorner(m);
  TVector3 o;
  TVector3 u;
  TVector3 v;
  TVector3 normal;
  GetBase(o, u, v, normal);
  for (uint32 i = 0; i < n; ++i) {
    const TVector2 p = fOutline[i]->GetPosition();
    // The outline's minimum corner lands on fBoxCorner: with m.x = 2, a point at p.x = 5 lies 3
    // along u from it.
    fFirstOutline[i] = fBoxCorner + u * (p.x - m.x) + v * (p.y - m.y);
    fSecondOutline[i] = fFirstOutline[i] + extrusion;
  }
  for (uint32 i = 0; i < n; ++i) {
    const TVector3& q = fFirstOutline[i];
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: for n = 4
    // and i = 0 it gives 3.
    const TVector3& previous = fFirstOutline[(i + n - 1) % n];
    const TVector3& next = fFirstOutline[(i + 1) % n];
    // For a counterclockwise outline in a right-handed frame the normals point into the hole. At
    // the corner (0, 0) of a unit square the previous point is (0, 1), and (0, 1, 0) x (0, 0, 1) =
    // (1, 0, 0).
    TVector3 in = CrossProduct(UnitOrZero3(previous - q), normal);
    TVector3 out = CrossProduct(UnitOrZero3(q - next), normal);
    if (fOutline[i]->HasFlag(kOutlineSmoothFlag)) {
      in = UnitOrZero3(in + out);
      out = in;
    }
    fEdgeNormals[2 * i] = in;
    fEdgeNormals[2 * i + 1] = out;
  }
}

// Returns the first contact met, not the nearest or deepest. The point tests use the bounding
// boxes, so a point inside the other's box counts even where it lies outside the other's outline.
ECollision SubObject::Collide(SubObject* other, TVector2& point) {
  const TBBox2D& mine = GetOutlineBox();
  const TBBox2D& theirs = other->GetOutlineBox();
  const TMCCountedPtrArray<OutlinePoint>& a = fOutline;
  const TMCCountedPtrArray<OutlinePoint>& b = other->fOutline;
  const uint32 n = a.GetElemCount();
  const uint32 m = b.GetElemCount();
  for (uint32 i = 0; i < n; ++i) {
    const TVector2 p = a[i]->GetPosition();
    if (theirs.Contains(p)) {
      point = p;
      return kPointInOtherBox;
    }
    const TVector2 pNext = a[(i + 1) % n]->GetPosition();
    for (uint32 j = 0; j < m; ++j) {
      const TVector2 q = b[j]->GetPosition();
      if (mine.Contains(q)) {
        point = q;
        return kOtherPointInBox;
      }
      const TVector2 qNext = b[(j + 1) % m]->GetPosition();
      // Both tests are needed: one alone would accept an edge that meets only the extension of the
      // other. The first also ensures that LineCrossing does not divide by zero.
      if (OppositeSides(Side(q, qNext, p), Side(q, qNext, pNext)) &&
          OppositeSides(Side(p, pNext, q), Side(p, pNext, qNext))) {
        point = LineCrossing(p, pNext, q, qNext);
        return kEdgesCross;
      }
    }
  }
  return kNoCollision;
}

bool SubObject::CheckObjectPosition() {
  // Leaving the host may drop the last reference to this object.
  const TMCCountedPtr<SubObject> keep(this);
  // A copy, because GetCenter2D returns a reference to the cached centre, which changes as the
  // outline moves. Each attempt aims at this original centre.
  const TVector2 start = GetCenter2D();
  for (int32 attempt = 0; attempt < kFitAttempts; ++attempt) {
    if (OffsetPolyline(start - GetCenter2D(), true)) {
      InvalidateTessellation();
      return true;
    }
    // There is no shrink after the last attempt, as no fit would follow it. `check` is false
    // because the next offset does the fitting. An object that fits after shrinking keeps its
    // smaller size.
    if (attempt + 1 < kFitAttempts) ScalePolyline(TVector2(kFitShrink, kFitShrink), false);
  }
  LeaveHost();
  return false;
}

void SubObject::SetPlacementType(int32 type) {
  fPlacementType = type;
  Invalidate();
}

void SubObject::SetPlacement(const TVector3& offset, const TVector3& scale, const TVector3& rotation) {
  fOffset = offset;
  fScale = scale;
  fRotation = rotation;
  Invalidate();
}

// Types 1 to 4 pick presetScales[0] to [3], and fill uses unit scale; the user and keep-transform
// types return early with their values untouched. The fields are written directly because
// SetPlacement would mark the object stale again.
void SubObject::ApplyPlacementPreset(const TVector3 presetScales[4]) {
  if (fPlacementType < kPlacementFill || fPlacementType > kPlacementPreset4) return;
  fOffset = TVector3(0, 0, 0);
  fRotation = TVector3(0, 0, 0);
  fScale = fPlacementType == kPlacementFill ? TVector3(1, 1, 1) : presetScales[fPlacementType - kPlacementPreset1];
}

void SubObject::GetPositions(TMCClassArray<TVector2>& positions) const {
  positions.SetElemCount(0);
  for (const OutlinePoint* point : fOutline) positions.AddElem(point->GetPosition());
}

// Positions are matched by index, so no point may be inserted or removed between saving and
// restoring. If the counts differ, only the shared leading part is restored.
void SubObject::RestorePositions(const TMCClassArray<TVector2>& positions) {
  for (uint32 i = 0; i < fOutline.GetElemCount() && i < positions.GetElemCount(); ++i)
    fOutline[i]->SetPosition(positions[i]);
  Invalidate();
}

BuildingPrim* SubObject::GetBuildingFor(const Level* target) const {
  return target && target->GetBuilding() ? target->GetBuilding() : fBuilding;
}

// One NaN or infinite coordinate would spread into the boxes, the centre and the 3D outlines, so
// it rules out the whole outline.
bool SubObject::HasUsableOutline() const {
  if (fOutline.GetElemCount() < 3 || fUnfilledOutline > 0) return false;
  for (const OutlinePoint* point : fOutline)
    if (!std::isfinite(point->GetPosition().x) || !std::isfinite(point->GetPosition().y)) return false;
  return true;
}

bool SubObject::ReportIfUnusable(const char* context, uint32 line) const {
  if (HasUsableOutline()) return false;
  ReportDropped(context, line, "an inserted object without a usable outline");
  return true;
}

// A target of 3 and an extent of 2 give 1.5. A zero, negative, infinite or NaN extent gives 1,
// since NaN fails the comparison too.
float SubObject::AxisScale(float target, float extent) {
  return extent > 0 && std::isfinite(extent) ? target / extent : 1.0f;
}

void SubObject::SetPhiThetaPsi(TTreeTransform& transform, float phi, float theta, float psi) {
  // The angles are stored by axis, in the reverse of the parameter order: psi about x, theta about
  // y, phi about z.
  transform.fRotation = TVector3(psi, theta, phi);
}

void SubObject::Copy(SubObject* source, Level* level, ECloneChildrenMode mode) {
  SetOutline(source->fOutline);
  CopyBase(*source);
  fPlacementType = source->fPlacementType;
  fOffset = source->fOffset;
  fScale = source->fScale;
  fRotation = source->fRotation;
  SetChildPath(source->fChildPath);
  // Until here the copy names the same instance as the source. Cloning links a new instance of the
  // object instead; if the source's instance cannot be found, the shared path stays.
  if (mode == kCloneNewChildren && source->HasChildLink() && level) {
    if (I3DShInstance* instance = source->GetChildNoAddRef(fBuilding)) LinkObjectOf(instance);
  }
  // This has to come last: the flags copied from the source may call boxes and a centre valid that
  // this object has not computed.
  ClearFlag(kExtendedSelectionFlag | kObjectCachedFlags);
}
