/*
 * Turns five crenel settings into outlines that are cut from the wall's polygons, and keeps those
 * settings in the wall's stream block. AddExtraPolygones steps along the straight length one
 * period (spacing plus width) at a time and asks GetCrenelHole for the outline of each. The
 * settings come from the constructor, a setter, CopyFrom or Read; the setters and Read also clear
 * the mesh-valid flag, since a mesh built from earlier values no longer fits.
 */
#include "building/elements/PWallWithCrenel.h"

#include <cmath>

#include "building/kernels/PBooleanPolygon.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PPoint.h"
#include "building/primitive/ReadReports.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

// Stops at a failed keyword, so a value never follows a keyword that was not written.
MCResult WriteFloatEntry(IShTokenStream* stream, uint32 keyword, float value) {
  const MCResult result = stream->WriteKeyword(keyword);
  return result != MC_S_OK ? result : stream->WriteFloat(value);
}

// A value that is no finite number keeps what the wall had.
MCResult ReadCrenelValue(IShTokenStream* stream, float& value) {
  float read = 0;
  const MCResult result = stream->ReadFloat(read);
  // The stream's own result is still returned when the number is dropped, so one infinite value
  // does not end the reading of the block.
  if (result == MC_S_OK && std::isfinite(read)) value = read;
  return result;
}

}  // namespace

WallWithCrenel::WallWithCrenel(BuildingPrimData* data, Level* level, VPoint* start, VPoint* end)
    : Wall(data, level, start, end) {
  // A default level height of 3 gives crenels of 0.5 and an explicit wall height of 1. Without
  // data the 0.5 defaults of the header stay and no explicit height is set.
  if (data) {
    const float sixth = data->fDefaultLevelHeight / 6;
    fCrenelWidth = sixth;
    fCrenelHeight = sixth;
    fCrenelSpacing = sixth;
    SetExplicitHeight(data->fDefaultLevelHeight / 3);
  }
}

WallWithCrenel::~WallWithCrenel() = default;

void WallWithCrenel::CreateWall(Wall** out, BuildingPrimData* data, Level* level, VPoint* start, VPoint* end) {
  TMCCountedCreateHelper<Wall> helper(out);
  helper = new WallWithCrenel(data, level, start, end);
  // The wall is taken from the caller's pointer, so the helper has to be assigned before this
  // line. Points and level may each be null; the wall is then simply not registered there.
  Wall* wall = *out;
  if (start) start->AddWallReference(wall);
  if (end) end->AddWallReference(wall);
  if (level) level->GetPlan().AddWall(wall);
}

void WallWithCrenel::Clone(Wall** out, Level* level, VPoint* start, VPoint* end, ECloneChildrenMode mode) {
  // The target level's data wins over this wall's own. CreateWall fills in default crenels first,
  // so CopyFrom has to come after it.
  CreateWall(out, level ? level->GetData() : GetData(), level, start, end);
  (*out)->CopyFrom(this, mode);
}

void WallWithCrenel::CopyFrom(Wall* source, ECloneChildrenMode mode) {
  if (const WallWithCrenel* crenellated = source->GetWallWithCrenel()) {
    fCrenelWidth = crenellated->fCrenelWidth;
    fCrenelHeight = crenellated->fCrenelHeight;
    fCrenelSpacing = crenellated->fCrenelSpacing;
    fCrenelOffset = crenellated->fCrenelOffset;
    fCrenelShape = crenellated->fCrenelShape;
  }
  Wall::CopyFrom(source, mode);
}

MCResult WallWithCrenel::Write(IShTokenStream* stream) {
  MCResult result = stream->BeginBlock(MakeFourCC("WCre"));
  if (result != MC_S_OK) return result;
  // The base wall's part has to precede the crenel entries, because Read hands the start of the
  // block to Wall::Read. The crenel entries themselves may come in any order, as Read picks them
  // by keyword.
  Wall::Write(stream);
  result = WriteFloatEntry(stream, MakeFourCC("CrHe"), fCrenelHeight);
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("CrWi"), fCrenelWidth);
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("CrSp"), fCrenelSpacing);
  if (result == MC_S_OK) result = WriteFloatEntry(stream, MakeFourCC("CrOf"), fCrenelOffset);
  if (result != MC_S_OK) return result;
  stream->WriteInt32Entry(MakeFourCC("CrSh"), static_cast<int32>(fCrenelShape));
  return stream->EndBlock();
}

MCResult WallWithCrenel::Read(IShTokenStream* stream) {
  MCResult result = stream->NextToken();
  if (result != MC_S_OK) return result;
  if (!stream->IsBlockStart()) return MC_S_FALSE;
  // Holds a reference to this wall until Read returns.
  const TMCCountedPtr<Wall> keep(this);
  result = stream->NextToken();
  if (result != MC_S_OK) return result;
  Wall::Read(stream);
  result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    switch (stream->TokenKeyword()) {
      case MakeFourCC("CrHe"):
        result = ReadCrenelValue(stream, fCrenelHeight);
        break;
      case MakeFourCC("CrWi"):
        result = ReadCrenelValue(stream, fCrenelWidth);
        break;
      case MakeFourCC("CrSp"):
        result = ReadCrenelValue(stream, fCrenelSpacing);
        break;
      case MakeFourCC("CrOf"):
        result = ReadCrenelValue(stream, fCrenelOffset);
        break;
      case MakeFourCC("CrSh"): {
        int32 shape = 0;
        // A shape that cannot be read keeps the old one and the loop goes on. Unknown codes are
        // stored too; GetCrenelHole draws them as plain rectangles.
        if (stream->ReadInt32(shape) == MC_S_OK) fCrenelShape = static_cast<uint32>(shape);
        break;
      }
      default:
        result = SkipUnknownEntry(stream, "Wall::Read");
        break;
    }
    // Moves on only after a good entry, so a failure ends the loop and reaches the caller.
    if (result == MC_S_OK) result = stream->NextToken();
  }
  // Cleared even after a failure, because some settings may already have changed.
  ClearFlag(kWallMeshValidFlag);
  return result;
}

// The argument is ignored: asking for extra height clears the flag as well.
void WallWithCrenel::ExtraHeight(bool) { ClearFlag(kWallExtraHeightFlag); }

// Merlons add to the height, notches do not reduce it: a wall of 3 gives 3.5 with a crenel height
// of 0.5, and 3 with -0.5.
float WallWithCrenel::GetWallTotalHeight() const {
  const float height = GetWallHeight();
  return fCrenelHeight > 0 ? height + fCrenelHeight : height;
}

void WallWithCrenel::AddExtraPolygones(BooleanPolygon& polygons) {
  const float period = fCrenelSpacing + fCrenelWidth;
  // Also keeps a zero or negative period away from the fmod and the division below.
  if (!std::isfinite(period) || !(period > kMinCrenelPeriod) || fCrenelHeight == 0) return;
  double phase = std::isfinite(fCrenelOffset) ? std::fmod(static_cast<double>(fCrenelOffset), period) : 0.0;
  // Shifts a late start back by one period: with a period of 1, an offset of 0.75 becomes -0.25.
  if (phase > static_cast<double>(period) / 2) phase -= period;
  // Clamped while still a float, so a huge quotient is never converted to int32.
  const float count = std::min(std::trunc(GetStraightLength() / period), static_cast<float>(kMaxCrenelCount));
  const int32 last = static_cast<int32>(count);
  FlatPolygon hole;
  // A positive phase would leave the wall's start without its crenel, so one period is added
  // before it. With width and spacing 0.5 and phase 0.3, period -1 starts at -0.7 and its merlon
  // still reaches 0.05.
  for (int32 i = phase > 0 ? -1 : 0; i <= last; ++i) {
    const float x0 = static_cast<float>(i) * period + static_cast<float>(phase);
    if (GetCrenelHole(x0, 0, hole)) polygons.AddPolygon(hole);
  }
}

// Like the other setters, takes any value unchecked; unusable periods and a zero height are sorted
// out when the holes are made.
void WallWithCrenel::SetCrenelWidth(float width) {
  fCrenelWidth = width;
  ClearFlag(kWallMeshValidFlag);
}

void WallWithCrenel::SetCrenelHeight(float height) {
  fCrenelHeight = height;
  ClearFlag(kWallMeshValidFlag);
}

void WallWithCrenel::SetCrenelSpacing(float spacing) {
  fCrenelSpacing = spacing;
  ClearFlag(kWallMeshValidFlag);
}

void WallWithCrenel::SetCrenelOffset(float offset) {
  fCrenelOffset = offset;
  ClearFlag(kWallMeshValidFlag);
}

void WallWithCrenel::SetCrenelShape(uint32 shape) {
  fCrenelShape = shape;
  ClearFlag(kWallMeshValidFlag);
}

// For merlons the outline is the space around one merlon, between wall top and merlon top; for
// notches it is the notch itself. With wall height 3 and width, spacing and crenel height 0.5, x0
// = 0 puts the merlon at 0.25 to 0.75 and ends the hole at 1.2, while the next begins at 1.
bool WallWithCrenel::GetCrenelHole(float x0, float, FlatPolygon& hole) const {
  if (fCrenelHeight == 0) return false;
  const float w = fCrenelWidth;
  const float s = fCrenelSpacing;
  const float h = GetWallHeight();
  const float x1 = x0 + s / 2;
  const float x2 = x1 + w;
  const float x1b = x1 + w / 3;
  const float x2b = x2 - w / 3;
  const float half = h + fCrenelHeight / 2;
  // Lies below h when the crenel height is negative, so the same shape points draw a notch
  // downwards.
  const float top = h + fCrenelHeight;
  // Consecutive holes overlap by 0.4 of the spacing, so their union leaves no sliver.
  const float x3 = x0 + w + 1.4f * s;
  TMCClassArray<TVector2>& p = hole.points;
  // The caller reuses one polygon for all periods, so the previous corners must go first.
  p.SetElemCount(0);
  hole.hole = true;
  const bool merlons = fCrenelHeight > 0;
  if (merlons) {
    p.AddElem(TVector2(x0, top));
    p.AddElem(TVector2(x0, h));
  }
  p.AddElem(TVector2(x1, h));
  switch (fCrenelShape) {
    // Steps in to the middle third at half height.
    case MakeFourCC("Opt1"):
      for (const TVector2& q : {TVector2(x1, half), TVector2(x1b, half), TVector2(x1b, top), TVector2(x2b, top),
                                TVector2(x2b, half), TVector2(x2, half)})
        p.AddElem(q);
      break;
    // Full width, with a square dip of half the height in the middle third.
    case MakeFourCC("Opt2"):
      for (const TVector2& q : {TVector2(x1, top), TVector2(x1b, top), TVector2(x1b, half), TVector2(x2b, half),
                                TVector2(x2b, top), TVector2(x2, top)})
        p.AddElem(q);
      break;
    // Sides slope from the full width at h to the middle third at the top.
    case MakeFourCC("Opt3"):
      for (const TVector2& q : {TVector2(x1b, top), TVector2(x2b, top)}) p.AddElem(q);
      break;
    // Sides rise straight to half height, then slope in to the middle third.
    case MakeFourCC("Opt4"):
      for (const TVector2& q : {TVector2(x1, half), TVector2(x1b, top), TVector2(x2b, top), TVector2(x2, half)})
        p.AddElem(q);
      break;
    default:
      for (const TVector2& q : {TVector2(x1, top), TVector2(x2, top)}) p.AddElem(q);
      break;
  }
  p.AddElem(TVector2(x2, h));
  if (merlons) {
    p.AddElem(TVector2(x3, h));
    p.AddElem(TVector2(x3, top));
  }
  return true;
}
