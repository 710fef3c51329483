/*
 * Turns a row tiling's settings into derived lengths and slopes, then finds the piece under a UV
 * point and its texture coordinates. Both PreProcess overloads feed Prepare, which must run before
 * a lookup. GetLocalUVCoordinates undoes the placement and hands the point to the lookup of the
 * current layout, which works in layout units and returns lengths in row heights. Lookups also
 * store the piece's length class, its centre when tinting and, for noise rows, its split, and
 * ComputeOneSample reads part of this, so the relief of a point must be taken before the next
 * lookup.
 */
#include "shaders/engines/Engine2.h"

#include <cmath>

#include "shaders/components/PMapGridShader2.h"
#include "shaders/components/PMapTilingShader2.h"
#include "shaders/engines/EngineRecordValues.h"
#include "shaders/engines/FloorToInt.h"

// Settings is filled by position, so the values must follow the order of its members. Many
// neighbours are of the same type, and a swapped pair would still compile.
void Engine2::PreProcess(const PMapTilingShader2& r) {
  Prepare({r.fSeed, r.fLayout, r.fCount1, r.fCount2, r.fLengthRatio, r.fStagger, r.fSlant, r.fWaist, r.fFlatLength,
           r.fUnitLength, r.fFirstTexture, r.fOffset, r.fJointWidthA, r.fJointWidthB, r.fJointRatio, r.fDepth,
           r.fSlope1, r.fSlope2, r.fProduct, static_cast<uint8>(r.fTint ? 1 : 0)});
}

// A grid record has no texture switches: the two zeros mean no tile offset and a U scaled to the
// period.
void Engine2::PreProcess(const PMapGridShader2& r) {
  Prepare({r.fSeed, r.fLayout, r.fCount1, r.fCount2, r.fLengthRatio, r.fStagger, r.fSlant, r.fWaist, r.fFlatLength,
           r.fUnitLength, 0, 0, r.fJointWidthA, r.fJointWidthB, r.fJointRatio, r.fDepth, r.fSlope1, r.fSlope2,
           r.fProduct, static_cast<uint8>(r.fTint ? 1 : 0)});
}

void Engine2::Prepare(const Settings& s) {
  const PMapTilingShader2 defaults;
  if (s.layout == MakeFourCC("Opt7")) fLayout = kTwoLengths;
  else if (s.layout == MakeFourCC("Opt8")) fLayout = kHerringbone;
  else if (s.layout == MakeFourCC("Opt9")) fLayout = kSlanted;
  else if (s.layout == MakeFourCC("Op10")) fLayout = kPointed;
  else if (s.layout == MakeFourCC("Op11")) fLayout = kCrosswise;
  else if (s.layout == MakeFourCC("Op12")) fLayout = kNoiseRows;
  else fLayout = kNone;

  const float n1 = static_cast<float>(AtLeastOne(s.count1)), n2 = static_cast<float>(AtLeastOne(s.count2));
  // NaN fails the first comparison and becomes 0. The upper cap keeps an infinite ratio from
  // making the second length infinity divided by infinity.
  const float lengthRatio = s.lengthRatio > 0 ? (s.lengthRatio < 1e6f ? s.lengthRatio : 1e6f) : 0;
  const float unit = std::isfinite(s.unitLength) && s.unitLength > 0 ? s.unitLength : defaults.fUnitLength;
  if (fLayout == kCrosswise) {
    // Lengths are whole multiples of the row height, so a crosswise piece covers exactly n2 rows.
    // With unit 1, n1 = 2 and n2 = 1 the lengths are 20 and 10 and the row height is 10.
    fL1 = (n1 * 10) * unit;
    fL2 = (n2 * 10) * unit;
    fPeriod = fL1 + fL2;
    fRowHeight = unit * 10;
  } else if (fLayout == kTwoLengths || fLayout == kNoiseRows) {
    // A long and a short piece together take 200 / n1, so the mean piece length is 100 / n1. A
    // ratio of 0.5 with n1 = 4 gives 33.3 + 16.7 = 50.
    fL1 = 200 / ((1 + lengthRatio) * n1);
    fL2 = lengthRatio * 200 / ((1 + lengthRatio) * n1);
    fPeriod = fL1 + fL2;
    fRowHeight = 100 / n2;
  } else {
    fPeriod = 100 / n1;
    fRowHeight = 100 / n2;
    fL1 = fPeriod;
    fL2 = 0;
  }
  fHalfL1 = fL1 / 2;
  fSecondCentre = static_cast<float>(static_cast<double>(fL1) + static_cast<double>(fL2) / 2);
  fSplit = fL1 / fPeriod;
  fAspect = fRowHeight / fPeriod;
  fTwoAspect = 2 * fAspect;
  fDepth = FiniteOr(s.depth, defaults.fDepth) / n2;
  fShear = std::tan(FiniteOr(s.slant, defaults.fSlant) * 1.5707964f) / fAspect;

  fJointA = JointWidth(s.jointA);
  fJointB = JointWidth(s.jointB);
  fRatio = ProfileRatio(s.ratio);
  // fE and fG are the corner of the piece outline in row heights from its centre. A flat length of
  // 1 puts fE at a quarter period, and a waist of 0 puts fG at 0.5, which makes the sides
  // straight.
  fE = FiniteOr(s.flatLength, defaults.fFlatLength) / (4 * fAspect);
  fG = (FiniteOr(s.waist, defaults.fWaist) + 1) / 2;
  const float quarter = 1 / (4 * fAspect);
  if (fE < quarter) {
    // The side line runs through (fE, fG) and (half period - fE, 1 - fG). With aspect 0.5, fE =
    // 0.25 and fG = 0.75 the slope is -1 and the intercept 1, which gives 0.75 at 0.25 and 0.25 at
    // 0.75.
    fSideSlope = (0.5f - fG) / (quarter - fE);
    fIntercept = (-2 * fE + fG / fAspect) / (-4 * fE + 1 / fAspect);
  } else {
    // At a quarter period the sloped side has no run left and the divisors above would reach 0, so
    // a very steep line stands in for it.
    fSideSlope = 16384.0f;
    fIntercept = 16384.0f;
  }
  const float norm = std::sqrt(fSideSlope * fSideSlope + 1);
  fCx = fSideSlope / norm;
  fCy = 1 / norm;
  // The squared weights add up to 1: a level side gets width B, a steep one approaches width A,
  // and a slope of 1 gets their mean.
  fJointS = fJointB * fCy * fCy + fJointA * fCx * fCx;

  fSlopeA = SlopeOfCode(s.slope1);
  fSlopeB = SlopeOfCode(s.slope2);
  fOffset = s.offset;
  fFirstTexture = s.firstTexture;
  fProduct = s.product;
  fTint = s.tint;
  fStagger = FiniteOr(s.stagger, defaults.fStagger);
  if (fLayout == kNoiseRows) {
    fNoise.fSeed = static_cast<uint32>(s.seed);
    fNoise.fBuilt = 0;
    fNoise.InitGradientTab();
    fNoise.fOctaveLimit = 2;
    // Noise rows replace the record's stagger with a noise sample, so the setting has no effect in
    // this layout.
    fStagger = fNoise.GetValueLinear2D(TVector2(0.5f, 0.5f));
  }
}

// Redivides the current period while its total length stays fixed. Every noise-row lookup calls
// this, so the lengths describe just the pair looked up last.
void Engine2::SetSplit(float split) {
  fSplit = split;
  fL1 = fPeriod * split;
  fL2 = fPeriod - fL1;
  fHalfL1 = fL1 / 2;
  fSecondCentre = static_cast<float>(static_cast<double>(fL1) + static_cast<double>(fL2) / 2);
}

// Takes the centre in layout units and stores it in UV space. Without a tint the stored centre
// keeps its earlier value.
void Engine2::PlaceCentre(double x, double y) {
  if (fTint) fTileCenter = ForwardPlacement(fPlacement, static_cast<float>(x), static_cast<float>(y));
}

// The caller should initialise piece: the column and pointed layouts never write it, and the
// two-length layouts write it just for the second piece.
void Engine2::GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j, uint8& piece) {
  if (fLayout == kNone) return;
  const TVector2 p = InvertPlacement(fPlacement, uv);
  switch (fLayout) {
    case kTwoLengths:
    case kNoiseRows: LookupTwoLengths(p.x, p.y, u, v, i, j, piece); return;
    case kHerringbone:
    case kSlanted: LookupColumns(p.x, p.y, u, v, i, j); return;
    case kPointed: LookupPointed(p.x, p.y, u, v, i, j); return;
    case kCrosswise: LookupCrosswise(p.x, p.y, u, v, i, j, piece); return;
    case kNone: return;
  }
}

// Local coordinates come from the float floors, so they stay in the piece even where
// an int index is clamped.
void Engine2::LookupTwoLengths(float x, float y, float& u, float& v, int32& i, int32& j, uint8& piece) {
  const float lv = y / fRowHeight;
  j = FloorToInt(lv);
  const float row = static_cast<float>(j);
  // Squaring the row makes the step between rows uneven: a stagger of 0.3 shifts rows 1, 2 and 3
  // by 0.3, 1.2 and 2.7 periods.
  const float shift = fLayout == kNoiseRows ? row * row * fStagger : row * fStagger;
  const float lu = x / fPeriod + shift;
  const int32 period = FloorToInt(lu);
  const float f = lu - std::floor(lu);
  // The split must be set before f is compared with it. The noise is sampled by period and row, so
  // all points of one pair get the same split.
  if (fLayout == kNoiseRows)
    SetSplit(fNoise.GetValueLinear2D(TVector2(static_cast<float>(period) * 0.432f, row * 0.371f)) * 0.5f + 0.5f);
  v = lv - std::floor(lv);
  float centre = 0;
  if (f < fSplit) {
    fFirstPiece = 1;
    i = 2 * period;
    // f is a fraction of the period, and dividing by the aspect turns it into row heights: with
    // period 50 and row height 10, f = 0.1 is 5 units, or 0.5 row heights.
    u = f / fAspect;
    centre = fHalfL1;
  } else {
    fFirstPiece = 0;
    piece = 0;
    i = 2 * period + 1;
    u = (f - fSplit) / fAspect;
    centre = fSecondCentre;
  }
  PlaceCentre((static_cast<float>(period) - shift) * fPeriod + centre, (row + 0.5f) * fRowHeight);
}

void Engine2::LookupColumns(float x, float y, float& u, float& v, int32& i, int32& j) {
  const float column = x / fPeriod;
  i = FloorToInt(column);
  const float left = std::floor(column) * fPeriod;
  float t = 0;
  // Slanted joints run straight through all columns. In herringbone, even columns shear from their
  // left edge and odd ones the opposite way from their right edge. On a shared edge the two forms
  // differ by exactly one row, so the joints meet there although j changes.
  if (fLayout == kSlanted)
    t = (y + x * fShear) / fRowHeight;
  else if ((i & 1) == 0)
    t = (y + (x - left) * fShear) / fRowHeight;
  else
    t = (y - ((x - (left + fPeriod)) * fShear + fRowHeight)) / fRowHeight;
  j = FloorToInt(t);
  u = (column - std::floor(column)) / fAspect;
  v = t - std::floor(t);
  PlaceCentre((static_cast<float>(i) + 0.5f) * fPeriod, (static_cast<float>(j) + 0.5f) * fRowHeight);
}

void Engine2::LookupPointed(float x, float y, float& u, float& v, int32& i, int32& j) {
  const float lv = y / fRowHeight;
  j = FloorToInt(lv);
  const double lu = static_cast<double>(j) * 0.5 + static_cast<double>(x / fPeriod);
  i = FloorToInt(lu);
  float px = static_cast<float>(lu - std::floor(lu) - 0.5);
  float py = lv - std::floor(lv) - 0.5f;
  const float X = std::fabs(px) / fAspect, Y = std::fabs(py);
  const float halfPeriod = 1 / fTwoAspect;
  // By symmetry one quarter of the outline is enough: the middle flat of half height fG, the end
  // flat of 1 - fG and the side line between them. A point outside belongs to the row above or
  // below.
  const bool inside = (X < fE && Y <= fG) || (X > halfPeriod - fE && Y <= 1 - fG) ||
                      (X >= fE && X <= halfPeriod - fE && Y <= X * fSideSlope + fIntercept);
  if (!inside) {
    // The next row is offset by half a period, so px moves by 0.5 and py by a full row. px = -0.4,
    // py = -0.45 becomes 0.1 and 0.55 in piece (i - 1, j - 1); |v| may thus exceed 0.5, which
    // ComputePointed expects.
    if (px < 0) {
      px += 0.5f;
      if (py < 0) {
        --i;
        --j;
        py += 1;
      } else {
        ++j;
        py -= 1;
      }
    } else {
      px -= 0.5f;
      if (py >= 0) {
        ++i;
        ++j;
        py -= 1;
      } else {
        --j;
        py += 1;
      }
    }
  }
  // Unlike the other layouts, u and v are measured from the piece's centre and can be negative.
  u = px / fAspect;
  v = py;
  PlaceCentre(static_cast<double>(fPeriod) * (static_cast<double>(i) + 0.5 - static_cast<double>(j) * 0.5),
              static_cast<double>(fRowHeight) * (static_cast<double>(j) + 0.5));
}

void Engine2::LookupCrosswise(float x, float y, float& u, float& v, int32& i, int32& j, uint8& piece) {
  const float lv = y / fRowHeight;
  j = FloorToInt(lv);
  // Each row moves the pattern by one row height, so the squares of a crosswise piece in
  // successive rows lie directly above each other.
  const float lu = static_cast<float>(j) * fAspect + x / fPeriod;
  const int32 period = FloorToInt(lu);
  const float f = lu - std::floor(lu);
  v = lv - std::floor(lv);
  float centre = 0;
  if (f < fSplit) {
    fFirstPiece = 1;
    piece = 0;
    i = 2 * period;
    u = f / fAspect;
    centre = fHalfL1;
  } else {
    fFirstPiece = 0;
    piece = 1;
    i = 2 * period + 1;
    const float t = (f - fSplit) / fAspect;
    const float k = std::floor(t);
    // The crosswise piece is read in a frame turned a quarter, and j goes back to the row where it
    // starts. With t = 1.3, v = 0.4 and j = 5, k is 1, giving u = 1.4, v = 0.7 and j = 4.
    u = k + v;
    v = 1 - (t - k);
    j -= FloorToInt(t);
    centre = fSecondCentre;
  }
  PlaceCentre((static_cast<float>(period) - static_cast<float>(j) * fStagger) * fPeriod + centre,
              (static_cast<float>(j) + 0.5f) * fRowHeight);
}

// With fFirstTexture set, U stays in row heights like V, so the texture keeps its proportions;
// otherwise it becomes a fraction of the period.
float Engine2::GetLocalTileU(float u, int32 i) const {
  if (fLayout == kNone) return 0;
  return (fOffset ? TileOffset(i) : 0) + (fFirstTexture ? u : u * fAspect);
}

float Engine2::GetLocalTileV(float v, int32 j) const {
  if (fLayout == kNone) return 0;
  return (fOffset ? TileOffset(j) : 0) + v;
}
