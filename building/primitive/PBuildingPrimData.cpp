/*
 * Keeps the default sizes of a building's parts and derives four base outlines from them: window,
 * door, stairway and circle. Setters for sizes that an outline uses call Validate, which rebuilds
 * the four, and GetDefaultPolyline copies, scales or extends them into a requested shape without
 * altering the stored points. Setters with a clamp flag measure the new value against the other
 * sizes as they stand at that moment, so the order of calls can change the result. The checks at
 * the top pin the record to fixed offsets, and moving a field stops the build.
 */
#include "building/primitive/PBuildingPrimData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

// The host reads the record in place: its size and every offset are part of the contract.
static_assert(sizeof(BuildingPrimData) == 376);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(BuildingPrimData, fDefaultLevelHeight) == 0);
static_assert(offsetof(BuildingPrimData, fDefaultRoofMin) == 4);
static_assert(offsetof(BuildingPrimData, fDefaultRoofMax) == 8);
static_assert(offsetof(BuildingPrimData, fDefaultWallThickness) == 12);
static_assert(offsetof(BuildingPrimData, fDefaultFloorThickness) == 16);
static_assert(offsetof(BuildingPrimData, fDefaultCeilingThickness) == 20);
static_assert(offsetof(BuildingPrimData, fDefaultWindowHeight) == 24);
static_assert(offsetof(BuildingPrimData, fDefaultWindowLength) == 28);
static_assert(offsetof(BuildingPrimData, fDefaultWindowAltitude) == 32);
static_assert(offsetof(BuildingPrimData, fDefaultDoorHeight) == 36);
static_assert(offsetof(BuildingPrimData, fDefaultDoorLength) == 40);
static_assert(offsetof(BuildingPrimData, fDefaultStairwayWidth) == 44);
static_assert(offsetof(BuildingPrimData, fDefaultStairwayLength) == 48);
static_assert(offsetof(BuildingPrimData, fGridSpacing) == 52);
static_assert(offsetof(BuildingPrimData, fWorkingBoxX) == 56);
static_assert(offsetof(BuildingPrimData, fWorkingBoxY) == 60);
static_assert(offsetof(BuildingPrimData, fWorkingBoxZ) == 64);
static_assert(offsetof(BuildingPrimData, fSnapDistance) == 68);
static_assert(offsetof(BuildingPrimData, fAngleStep) == 72);
static_assert(offsetof(BuildingPrimData, fSnapping) == 76);
static_assert(offsetof(BuildingPrimData, fTakeModelerPreferences) == 77);
// The two one-byte switches before this field end at 78, and fPadding78 fills the gap up to 80.
// The constructor zeroes such gaps so that the bytes between fields are defined too.
static_assert(offsetof(BuildingPrimData, fViewArrangement) == 80);
static_assert(offsetof(BuildingPrimData, fRenderAllLevels) == 84);
static_assert(offsetof(BuildingPrimData, fRenderedLevel) == 88);
static_assert(offsetof(BuildingPrimData, fFrontBackImageShown) == 92);
static_assert(offsetof(BuildingPrimData, fLeftRightImageShown) == 93);
static_assert(offsetof(BuildingPrimData, fTopBottomImageShown) == 94);
// The three paths lie 32 bytes apart, so the size of their type is part of the layout as well.
static_assert(offsetof(BuildingPrimData, fFrontBackImagePath) == 96);
static_assert(offsetof(BuildingPrimData, fLeftRightImagePath) == 128);
static_assert(offsetof(BuildingPrimData, fTopBottomImagePath) == 160);
static_assert(offsetof(BuildingPrimData, fHoleEditionMode) == 192);
static_assert(offsetof(BuildingPrimData, fSceneMagnitude) == 196);
static_assert(offsetof(BuildingPrimData, fUVMode) == 200);
static_assert(offsetof(BuildingPrimData, fUVLength) == 204);
static_assert(offsetof(BuildingPrimData, fReserved) == 208);
static_assert(offsetof(BuildingPrimData, fStatusValid) == 209);
static_assert(offsetof(BuildingPrimData, fWindowOutline) == 216);
static_assert(offsetof(BuildingPrimData, fDoorOutline) == 240);
static_assert(offsetof(BuildingPrimData, fStairwayOutline) == 264);
static_assert(offsetof(BuildingPrimData, fCircleOutline) == 288);
// Ten colours of four bytes fill 312 to 352; an eleventh would push fNames off its offset.
static_assert(offsetof(BuildingPrimData, fColors) == 312);
static_assert(offsetof(BuildingPrimData, fNames) == 352);
#pragma GCC diagnostic pop

namespace {

// Tied to the step of pi / 16 in Validate and to the point numbers 8 and 16 in GetDefaultPolyline,
// which stand for a quarter and a half turn. A different count needs those changed with it.
constexpr int32 kCirclePointCount = 32;

// The window's bottom edge, taken in double precision as the panel shows it.
float WindowBottom(float altitude, float height) { return static_cast<float>(altitude - height / 2.0); }
// Dividing by 2.0 moves the sum to double, so it is rounded to float once, at the end.
float WindowTop(float altitude, float height) { return static_cast<float>(altitude + height / 2.0); }

// Copies of points `first` to `last` of `source`, scaled about the origin and raised.
void AppendTransformed(const TMCCountedPtrArray<OutlinePoint>& source, uint32 first, uint32 last, float sx, float sy,
                       float raise, TMCCountedPtrArray<OutlinePoint>& target) {
  // The points are moved in place below, so the work is done on copies; otherwise the base outline
  // would be scaled along with the result.
  TMCCountedPtrArray<OutlinePoint> copies;
  CopyPointArray(source, copies);
  // The range includes `last`, and the second test ends the loop early when the source is shorter.
  for (uint32 i = first; i <= last && i < copies.GetElemCount(); ++i) {
    OutlinePoint* point = copies[i];
    const TVector2 p = point->GetPosition();
    point->SetPosition(TVector2(p.x * sx, p.y * sy + raise));
    target.AddElem(point);
  }
}

}  // namespace

BuildingPrimData::BuildingPrimData()
    : fDefaultLevelHeight(3.0f),
      fDefaultRoofMin(3.0f),
      fDefaultRoofMax(7.0f),
      fDefaultWallThickness(0.2f),
      fDefaultFloorThickness(0.1f),
      fDefaultCeilingThickness(0.1f),
      fDefaultWindowHeight(1.2f),
      fDefaultWindowLength(1.6f),
      fDefaultWindowAltitude(1.4f),
      fDefaultDoorHeight(2.1f),
      fDefaultDoorLength(1.2f),
      fDefaultStairwayWidth(2.0f),
      fDefaultStairwayLength(2.0f),
      fGridSpacing(1.0f),
      fWorkingBoxX(30.0f),
      fWorkingBoxY(30.0f),
      fWorkingBoxZ(30.0f),
      fSnapDistance(0.5f),
      fAngleStep(15.0f),
      fSnapping(1),
      fTakeModelerPreferences(1),
      fPadding78{},
      fViewArrangement(1),
      fRenderAllLevels(1),
      fPadding85{},
      fRenderedLevel(0),
      fFrontBackImageShown(0),
      fLeftRightImageShown(0),
      fTopBottomImageShown(0),
      fPadding95(0),
      fHoleEditionMode(0),
      fPadding193{},
      fSceneMagnitude(36.0f),
      fUVMode(0),
      fUVLength(kDefaultUVLength),
      fReserved(0),
      fStatusValid(0),
      fPadding210{},
      // Every colour starts defined; the three that only the modeler's preferences set
      // stay black until it copies them in.
      fColors{{250, 240, 230, 255}, {0, 0, 0, 0},         {140, 160, 230, 255}, {140, 200, 200, 255},
              {240, 180, 180, 255}, {250, 240, 180, 255}, {110, 110, 255, 255}, {0, 0, 0, 0},
              {0, 0, 0, 0},         {250, 240, 230, 255}} {
  // Has to follow the initialisation of the sizes, since the outlines are computed from them.
  Validate();
}

// Reports whether the value differed, so that callers rebuild the outlines only after a real
// change. The comparison is exact, without a tolerance.
bool BuildingPrimData::Change(float& field, float value) {
  if (field == value) return false;
  field = value;
  return true;
}

// Rebuilds the base outlines from the current sizes. Each list is emptied first, so repeated calls
// do not pile up points. The points run counterclockwise from the lower left corner, or from the
// rightmost point for the circle, and GetDefaultPolyline relies on these positions when it picks
// points by number.
void BuildingPrimData::Validate() {
  const float halfLength = fDefaultWindowLength / 2;
  const float bottom = WindowBottom(fDefaultWindowAltitude, fDefaultWindowHeight);
  const float top = bottom + fDefaultWindowHeight;
  fWindowOutline.ArrayFree();
  AddPoint(fWindowOutline, TVector2(-halfLength, bottom));
  AddPoint(fWindowOutline, TVector2(halfLength, bottom));
  AddPoint(fWindowOutline, TVector2(halfLength, top));
  AddPoint(fWindowOutline, TVector2(-halfLength, top));

  // The door stands on the floor slab: with the starting sizes it runs from 0.1 to 2.2 in height
  // and from -0.6 to 0.6 across.
  const float halfDoor = fDefaultDoorLength / 2;
  const float floor = fDefaultFloorThickness;
  fDoorOutline.ArrayFree();
  AddPoint(fDoorOutline, TVector2(-halfDoor, floor));
  AddPoint(fDoorOutline, TVector2(halfDoor, floor));
  AddPoint(fDoorOutline, TVector2(halfDoor, floor + fDefaultDoorHeight));
  AddPoint(fDoorOutline, TVector2(-halfDoor, floor + fDefaultDoorHeight));

  // The stairway is centred on the origin in both directions, so scaling it later keeps it
  // centred.
  const float halfWidth = fDefaultStairwayWidth / 2;
  const float halfStair = fDefaultStairwayLength / 2;
  fStairwayOutline.ArrayFree();
  AddPoint(fStairwayOutline, TVector2(-halfWidth, -halfStair));
  AddPoint(fStairwayOutline, TVector2(halfWidth, -halfStair));
  AddPoint(fStairwayOutline, TVector2(halfWidth, halfStair));
  AddPoint(fStairwayOutline, TVector2(-halfWidth, halfStair));

  // The circle has a diameter of 1, so a scale factor applied to it is directly the width or
  // height of the result. Point 0 lies at the right, 8 at the top, 16 at the left and 24 at the
  // bottom.
  fCircleOutline.ArrayFree();
  for (int32 k = 0; k < kCirclePointCount; ++k) {
    const float angle = static_cast<float>(k * std::numbers::pi / 16);
    AddPoint(fCircleOutline, TVector2(static_cast<float>(0.5 * std::cos(static_cast<double>(angle))),
                                      static_cast<float>(0.5 * std::sin(static_cast<double>(angle)))));
  }
  InitOutlineData(fWindowOutline);
  InitOutlineData(fDoorOutline);
  InitOutlineData(fStairwayOutline);
  InitOutlineData(fCircleOutline);
}

void BuildingPrimData::SetDefaultLevelHeight(float height, uint8 clamp) {
  if (height == fDefaultLevelHeight) return;
  if (clamp) {
    // The level must hold floor, door and ceiling stacked up, and must also reach the window's top
    // edge. With the starting sizes the limits are 2.3 and 2.0, so a request for 2.0 is stored as
    // 2.3.
    height = std::max(height, fDefaultFloorThickness + fDefaultDoorHeight + fDefaultCeilingThickness);
    height = std::max(height, WindowTop(fDefaultWindowAltitude, fDefaultWindowHeight));
  }
  // No outline depends on the level height, so nothing is rebuilt.
  fDefaultLevelHeight = height;
}

// Roof heights and wall thickness do not enter the outlines, so the result of Change is not needed
// in these setters.
void BuildingPrimData::SetDefaultRoofMin(float height) { Change(fDefaultRoofMin, height); }

void BuildingPrimData::SetDefaultRoofMax(float height) { Change(fDefaultRoofMax, height); }

void BuildingPrimData::SetDefaultWallThickness(float thickness) { Change(fDefaultWallThickness, thickness); }

void BuildingPrimData::SetDefaultFloorThickness(float thickness, uint8 clamp) {
  if (thickness == fDefaultFloorThickness) return;
  if (clamp) {
    // The floor may take what door and ceiling leave of the level, and may not rise above the
    // window's bottom edge. At the starting sizes both limits come to about 0.8.
    thickness = std::min(thickness, fDefaultLevelHeight - (fDefaultDoorHeight + fDefaultCeilingThickness));
    thickness = std::min(thickness, WindowBottom(fDefaultWindowAltitude, fDefaultWindowHeight));
  }
  fDefaultFloorThickness = thickness;
  // The door outline starts at the top of the floor and has to move with it.
  Validate();
}

void BuildingPrimData::SetDefaultCeilingThickness(float thickness, uint8 clamp) {
  if (thickness == fDefaultCeilingThickness) return;
  if (clamp) {
    // The same division of the level seen from above: door and floor leave 0.8, the window's top
    // edge leaves 1.0, and the smaller limit wins.
    thickness = std::min(thickness, fDefaultLevelHeight - (fDefaultDoorHeight + fDefaultFloorThickness));
    thickness = std::min(thickness, fDefaultLevelHeight - WindowTop(fDefaultWindowAltitude, fDefaultWindowHeight));
  }
  fDefaultCeilingThickness = thickness;
}

void BuildingPrimData::SetDefaultWindowHeight(float height, uint8 clamp) {
  if (height == fDefaultWindowHeight) return;
  // The window grows evenly around its altitude, so twice the distance from there to the floor is
  // the height at which its bottom edge touches the floor: 2 * (1.4 - 0.1) = 2.6.
  if (clamp) height = std::min(height, 2 * (fDefaultWindowAltitude - fDefaultFloorThickness));
  fDefaultWindowHeight = height;
  Validate();
}

void BuildingPrimData::SetDefaultWindowLength(float length) {
  if (Change(fDefaultWindowLength, length)) Validate();
}

void BuildingPrimData::SetDefaultWindowAltitude(float altitude, uint8 clamp) {
  if (altitude == fDefaultWindowAltitude) return;
  if (clamp) {
    const float halfHeight = fDefaultWindowHeight / 2;
    // The altitude is the window's middle, so half its height is kept free on either side. With
    // the starting sizes the middle may lie between 0.7 and 2.3.
    const float highest = fDefaultLevelHeight - (fDefaultCeilingThickness + halfHeight);
    const float lowest = fDefaultFloorThickness + halfHeight;
    if (altitude > highest)
      altitude = highest;
    else if (altitude < lowest)
      altitude = lowest;
  }
  fDefaultWindowAltitude = altitude;
  Validate();
}

void BuildingPrimData::SetDefaultDoorHeight(float height, uint8 clamp) {
  if (height == fDefaultDoorHeight) return;
  // At the starting sizes the limit is 2.8. To get a taller door, raise the level height first;
  // the door is not raised again afterwards.
  if (clamp) height = std::min(height, fDefaultLevelHeight - fDefaultCeilingThickness - fDefaultFloorThickness);
  fDefaultDoorHeight = height;
  Validate();
}

void BuildingPrimData::SetDefaultDoorLength(float length) {
  if (Change(fDefaultDoorLength, length)) Validate();
}

void BuildingPrimData::SetDefaultStairwayWidth(float width) {
  if (Change(fDefaultStairwayWidth, width)) Validate();
}

void BuildingPrimData::SetDefaultStairwayLength(float length) {
  if (Change(fDefaultStairwayLength, length)) Validate();
}

// Builds the shape numbered `kind` as new points, which the caller may change without touching the
// base outlines. A number outside 0 to 17 gives an empty list.
TMCCountedPtrArray<OutlinePoint> BuildingPrimData::GetDefaultPolyline(int32 kind) {
  const float hw = fDefaultWindowHeight;
  const float altitude = fDefaultWindowAltitude;
  const float door = fDefaultDoorLength;
  const float hd = fDefaultDoorHeight;
  const float floor = fDefaultFloorThickness;
  TMCCountedPtrArray<OutlinePoint> result;
  // The x of circle point k once the circle is scaled by `scale`.
  const auto circleX = [this](uint32 k, float scale) { return fCircleOutline[k]->GetPosition().x * scale; };
  switch (kind) {
    case 0:
      CopyPointArray(fWindowOutline, result);
      break;
    case 1:
      AppendTransformed(fWindowOutline, 0, 3, 0.5f, 1, 0, result);
      break;
    case 2:
      AppendTransformed(fWindowOutline, 0, 3, 2, 1, 0, result);
      break;
    case 3: {
      CopyPointArray(fWindowOutline, result);
      // Computed just as Validate computes the top edge, so the peak is measured from the same
      // rounded height as the corners.
      const float top = WindowBottom(altitude, hw) + hw;
      TMCCountedPtrArray<OutlinePoint> peak;
      AddPoint(peak, TVector2(0, top + 0.25f * hw));
      // Position 3 lies between the upper right and upper left corners, which keeps the outline's
      // order. With the starting sizes the peak is at 2.3, above corners at 2.0.
      result.InsertElem(3, peak[0]);
      break;
    }
    case 4:
      AppendTransformed(fCircleOutline, 0, kCirclePointCount - 1, hw, hw, altitude, result);
      break;
    case 5:
      // Points 0 to 16 form the upper half circle from right to left; the two added corners close
      // it downwards. At a window height of 1.2 the arc starts at 1.4 and the corners lie at 0.8.
      AppendTransformed(fCircleOutline, 0, 16, hw, hw, altitude, result);
      AddPoint(result, TVector2(circleX(16, hw), -hw / 2 + altitude));
      AddPoint(result, TVector2(circleX(0, hw), -hw / 2 + altitude));
      break;
    case 6:
      AppendTransformed(fCircleOutline, 8, 16, hw, hw, altitude, result);
      // The corners take their x from the same circle points as the ends of the arc, so the sides
      // are exactly vertical even where rounding leaves point 8 slightly off zero.
      AddPoint(result, TVector2(circleX(16, hw), -hw / 2 + altitude));
      AddPoint(result, TVector2(circleX(8, hw), -hw / 2 + altitude));
      break;
    case 7:
      AppendTransformed(fCircleOutline, 0, 8, hw, hw, altitude, result);
      AddPoint(result, TVector2(circleX(8, hw), -hw / 2 + altitude));
      AddPoint(result, TVector2(circleX(0, hw), -hw / 2 + altitude));
      break;
    case 8:
      CopyPointArray(fDoorOutline, result);
      break;
    case 9:
      AppendTransformed(fDoorOutline, 0, 3, 2, 1, 0, result);
      break;
    case 10: {
      CopyPointArray(fDoorOutline, result);
      // The peak takes over the door's full height, so the two upper corners come down to form the
      // slope.
      for (uint32 i = 2; i <= 3; ++i) {
        const TVector2 p = result[i]->GetPosition();
        result[i]->SetPosition(TVector2(p.x, p.y - 0.25f * hw));
      }
      TMCCountedPtrArray<OutlinePoint> peak;
      AddPoint(peak, TVector2(0, floor + hd));
      result.InsertElem(3, peak[0]);
      break;
    }
    case 11:
      AppendTransformed(fCircleOutline, 0, 16, door, door, static_cast<float>(hd - door / 2.0), result);
      AddPoint(result, TVector2(circleX(16, door), 0));
      AddPoint(result, TVector2(circleX(0, door), 0));
      break;
    case 12:
      // A quarter arc spans only half the circle's diameter each way, hence the doubled factors:
      // it runs from the full door height at the middle to one door length at the left.
      AppendTransformed(fCircleOutline, 8, 16, 2 * door, 2 * hd, floor, result);
      AddPoint(result, TVector2(circleX(8, 2 * door), floor));
      break;
    case 13:
      AppendTransformed(fCircleOutline, 0, 8, 2 * door, 2 * hd, floor, result);
      AddPoint(result, TVector2(circleX(8, 2 * door), floor));
      break;
    case 14:
      CopyPointArray(fStairwayOutline, result);
      break;
    case 15:
      AppendTransformed(fStairwayOutline, 0, 3, 2, 1, 0, result);
      break;
    case 16:
      AppendTransformed(fStairwayOutline, 0, 3, 1, 2, 0, result);
      break;
    case 17:
      // Different factors for x and y turn the circle into an ellipse that fills the stairway's
      // rectangle.
      AppendTransformed(fCircleOutline, 0, kCirclePointCount - 1, fDefaultStairwayWidth, fDefaultStairwayLength, 0,
                        result);
      break;
    default:
      break;
  }
  return result;
}

void BuildingPrimData::InitOutlineData(TMCCountedPtrArray<OutlinePoint>& outline) {
  for (OutlinePoint* point : outline) point->Init(this);
}

void BuildingPrimData::AddPoint(TMCCountedPtrArray<OutlinePoint>& outline, const TVector2& position) {
  TMCCountedPtr<OutlinePoint> point;
  OutlinePoint::CreatePoint(&point, this, position, nullptr);
  outline.AddElem(point);
}

// Guards readers against an unusable stored length: zero, negative, infinite and not-a-number
// values yield the default, while the field itself stays as it is.
float BuildingPrimData::GetUVLength() const {
  return std::isfinite(fUVLength) && fUVLength > 0 ? fUVLength : kDefaultUVLength;
}

// Copies settings only. Outlines, colours, names and the image fields are left alone, and Validate
// is not called, so the outlines keep their former shape until it runs.
void BuildingPrimData::CopyPlainFields(const BuildingPrimData& source) {
  fDefaultLevelHeight = source.fDefaultLevelHeight;
  fDefaultRoofMin = source.fDefaultRoofMin;
  fDefaultRoofMax = source.fDefaultRoofMax;
  fDefaultWallThickness = source.fDefaultWallThickness;
  fDefaultFloorThickness = source.fDefaultFloorThickness;
  fDefaultCeilingThickness = source.fDefaultCeilingThickness;
  fDefaultWindowHeight = source.fDefaultWindowHeight;
  fDefaultWindowLength = source.fDefaultWindowLength;
  fDefaultWindowAltitude = source.fDefaultWindowAltitude;
  fDefaultDoorHeight = source.fDefaultDoorHeight;
  fDefaultDoorLength = source.fDefaultDoorLength;
  fDefaultStairwayWidth = source.fDefaultStairwayWidth;
  fDefaultStairwayLength = source.fDefaultStairwayLength;
  fGridSpacing = source.fGridSpacing;
  fWorkingBoxX = source.fWorkingBoxX;
  fWorkingBoxY = source.fWorkingBoxY;
  fWorkingBoxZ = source.fWorkingBoxZ;
  fSnapDistance = source.fSnapDistance;
  fAngleStep = source.fAngleStep;
  fSnapping = source.fSnapping;
  fTakeModelerPreferences = source.fTakeModelerPreferences;
  fViewArrangement = source.fViewArrangement;
  fRenderAllLevels = source.fRenderAllLevels;
  fRenderedLevel = source.fRenderedLevel;
  fUVMode = source.fUVMode;
  fUVLength = source.fUVLength;
  // These two start from zero in the receiving record instead of taking over the source's state.
  fReserved = 0;
  fStatusValid = 0;
}
