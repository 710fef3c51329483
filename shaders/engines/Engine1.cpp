/*
 * Maps a UV point to a tile of one of twenty layouts and gives the joint relief there. PreProcess
 * reduces a record to cell sizes, joint edges and slopes, which the lookups and samples then read.
 * GetLocalUVCoordinates undoes the placement, finds the cell and the piece within it, and keeps
 * the piece kind and tile centre as state. Its u, v, i and j are what ComputeOneSample,
 * GetLocalTileU and GetLocalTileV expect. Neither PreProcess sets fPlacement, which must be filled
 * before a lookup.
 */
#include "shaders/engines/Engine1.h"

#include <cmath>

#include "shaders/components/PMapGridShader1.h"
#include "shaders/components/PMapTilingShader1.h"
#include "shaders/engines/EngineRecordValues.h"
#include "shaders/engines/FloorToInt.h"

namespace {

// The relief depth bound: four samples of it, their differences and the blend factors
// formed from it stay finite floats, and no relief is deeper.
constexpr float kMaxDepth = 1e6f;

float ClampDepth(float depth) { return depth < -kMaxDepth ? -kMaxDepth : (depth > kMaxDepth ? kMaxDepth : depth); }

}  // namespace

// Reads two spellings, "Opt1" to "Opt9" and "Op10" to "Op20". "Op17" gives 1 * 10 + 7 = 17, while
// "Op21" passes the digit test but exceeds 20 and gives 0, the number for no layout.
int32 Engine1::LayoutNumber(uint32 code) {
  const char first = static_cast<char>(code >> 24), second = static_cast<char>(code >> 16);
  const char third = static_cast<char>(code >> 8), fourth = static_cast<char>(code);
  if (first != 'O' || second != 'p') return 0;
  if (third == 't' && fourth >= '1' && fourth <= '9') return fourth - '0';
  if (third >= '1' && third <= '2' && fourth >= '0' && fourth <= '9') {
    const int32 number = (third - '0') * 10 + (fourth - '0');
    return number <= 20 ? number : 0;
  }
  return 0;
}

void Engine1::PreProcess(const PMapTilingShader1& record) {
  // A default record supplies the values that stand in for a non-finite shape or depth.
  const PMapTilingShader1 defaults;
  // At least one tile, because the cell size and the depth are divided by the count.
  const int32 count = record.fCount >= 1 ? record.fCount : 1;
  const float shape = FiniteOr(record.fShape, defaults.fShape);
  const float jointWidth = JointWidth(record.fJointWidth);
  const float ratio = ProfileRatio(record.fJointRatio);
  const float depth = FiniteOr(record.fDepth, defaults.fDepth);

  fCellSize = 100.0f / static_cast<float>(count);
  fHalfShape = shape * 0.5f;
  fInnerHalf = 0.5f - fHalfShape;
  // Halfway between the inner edge and the cell border: a shape of 0.4 gives an inner half of 0.3
  // and a quarter line of 0.4.
  fQuarterLine = static_cast<float>(0.5 - static_cast<double>(fHalfShape) * 0.5);
  fHalfJoint = jointWidth * 0.5f;
  fHalfCell = fCellSize * 0.5f;
  // Half a cell is the height of an equilateral triangle, and dividing by sqrt(3)/2 gives its
  // side. With 4 tiles the height is 12.5 and the side about 14.43.
  fTriangleSide = static_cast<float>(static_cast<double>(fHalfCell) / 0.8660254037844386);
  fHalfSide = fTriangleSide * 0.5f;
  fHeightRatio = fHalfCell / fTriangleSide;
  fBandWidth = jointWidth;
  // The band edges are mirrored about 1. A joint of 0.1 with ratio 0.5 gives edges at 0.1 and 1.9
  // and flat limits at 0.05 and 1.95.
  fBandFarEdge = 2 - jointWidth;
  fBandFlat = jointWidth * ratio;
  fBandFlatFar = 2 - jointWidth * ratio;
  // Depth shrinks with the tiles so that the relief keeps its proportions: a depth of 2 over 4
  // tiles gives 0.5.
  fDepth = ClampDepth(depth / static_cast<float>(count));
  fSlopeA = SlopeOfCode(record.fSlope1);
  fSlopeB = SlopeOfCode(record.fSlope2);
  fRatio = ratio;
  fLayout = LayoutNumber(record.fLayout);
  fProduct = record.fProduct;
  fOffset = record.fOffset;
  fRotate = record.fRotate;
  fTint = record.fTint ? 1 : 0;

  // The joint is flat from its middle out to this distance and slopes from there to fHalf. A joint
  // of 0.1 with ratio 0.5 is flat to 0.025 and ends at 0.05.
  fProfile.fFlat = fHalfJoint * fRatio;
  fProfile.fHalf = fHalfJoint;
  fProfile.fSlopeA = fSlopeA;
  fProfile.fSlopeB = fSlopeB;
  fProfile.fProduct = fProduct != 0;
}

// Goes through a tiling record so that both kinds share one derivation. Rotation and offset are
// set to 0 because a grid record supplies neither here.
void Engine1::PreProcess(const PMapGridShader1& record) {
  PMapTilingShader1 fields;
  fields.fLayout = record.fLayout;
  fields.fCount = record.fCount;
  fields.fShape = record.fShape;
  fields.fRotate = 0;
  fields.fOffset = 0;
  fields.fJointWidth = record.fJointWidth;
  fields.fJointRatio = record.fJointRatio;
  fields.fDepth = record.fDepth;
  fields.fSlope1 = record.fSlope1;
  fields.fSlope2 = record.fSlope2;
  fields.fProduct = record.fProduct;
  fields.fTint = record.fTint;
  PreProcess(fields);
}

// A point that the placement cannot map (a zero or non-finite scale, a non-finite UV)
// lands on the pattern origin instead of spreading NaN through the lookup.
TVector2 Engine1::InvertPlacement(TVector2 uv) const {
  const float x = uv.x - fPlacement.tu, y = uv.y - fPlacement.tv;
  float u = (fPlacement.m00 * x + fPlacement.m01 * y) / fPlacement.su;
  float v = (fPlacement.m10 * x + fPlacement.m11 * y) / fPlacement.sv;
  // Each axis is replaced on its own, so a bad scale in u leaves v usable.
  if (!std::isfinite(u)) u = 0;
  if (!std::isfinite(v)) v = 0;
  return {u, v};
}

// The local coordinate comes from the float floor, so it stays in the cell even where
// the int index is clamped.
void Engine1::SquareCell(TVector2 pattern, float& u, float& v, int32& i, int32& j) const {
  const float cu = pattern.x / fCellSize, cv = pattern.y / fCellSize;
  j = FloorToInt(cv);
  i = FloorToInt(cu);
  // Moves the origin to the middle of the cell, so local coordinates run from -0.5 to 0.5. With
  // cells of 25, x = 30 gives cell 1 and u = -0.3, and x = -5 gives cell -1 and u = 0.3.
  u = cu - std::floor(cu) - 0.5f;
  v = cv - std::floor(cv) - 0.5f;
}

void Engine1::ComputeTileCenter(float x, float y) {
  // The way back from InvertPlacement: scale, turn by the transposed matrix, then shift. The two
  // undo each other only while the matrix is a pure rotation or reflection.
  const float px = x * fPlacement.su, py = y * fPlacement.sv;
  const TVector2 centre(fPlacement.m00 * px + fPlacement.m10 * py + fPlacement.tu,
                        fPlacement.m01 * px + fPlacement.m11 * py + fPlacement.tv);
  fTileCenter = std::isfinite(centre.x) && std::isfinite(centre.y) ? centre : TVector2();
}

void Engine1::SetPiece(const Piece& piece, int32 divisor, int32& i, int32& j) {
  i = piece.fI;
  j = piece.fJ;
  fPieceKind = piece.fKind;
  // The centre is worked out only when there is a tint; otherwise fTileCenter keeps its earlier
  // value. Piece indices count fractions of a cell, so fI = 3 with divisor 2, fFx = 0 and cells of
  // 25 puts the centre at 37.5.
  if (fTint) {
    const float d = static_cast<float>(divisor);
    ComputeTileCenter((static_cast<float>(piece.fI) / d + piece.fFx) * fCellSize,
                      (static_cast<float>(piece.fJ) / d + piece.fFy) * fCellSize);
  }
}

void Engine1::GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j) {
  // Without a layout the outputs are left untouched, so callers must initialise them.
  if (fLayout < 1 || fLayout > 20) return;
  const TVector2 pattern = InvertPlacement(uv);
  if (fLayout == 18) {
    LookupOption18(pattern, u, v, i, j);
    return;
  }
  if (fLayout == 19) {
    LookupOption19(pattern, u, v, i, j);
    return;
  }
  if (fLayout == 20) {
    LookupOption20(pattern, u, v, i, j);
    return;
  }
  if (fLayout == 4) {
    TVector2 centre;
    int32 sectorKind = 0;
    GetEquilateralTriangle(pattern, u, v, i, j, centre, sectorKind);
    // The whole hexagon is one tile: its indices are those of its centre (1.5 R n, h m),
    // not of the lattice triangle the point fell in, so the texture offset is one too.
    i = FloorToInt(centre.x / (1.5f * fTriangleSide) + 0.5f);
    // Adding a half before the floor rounds to the nearest index, so a small float error in the
    // centre cannot move the tile to its neighbour.
    j = FloorToInt(centre.y / fHalfCell + 0.5f);
    if (fTint) ComputeTileCenter(centre.x, centre.y);
    return;
  }
  float x, y;
  int32 ci, cj;
  SquareCell(pattern, x, y, ci, cj);
  // The caller gets the coordinates within the square cell, while i and j come from the piece
  // found in it.
  u = x;
  v = y;
  switch (fLayout) {
    case 1: SetPiece(LookupOption1(x, y, ci, cj), 2, i, j); break;
    case 2: SetPiece(LookupOption2(x, y, ci, cj), 2, i, j); break;
    case 3: SetPiece(LookupOption3(x, y, ci, cj), 2, i, j); break;
    case 5: SetPiece(LookupOption5(x, y, ci, cj), 2, i, j); break;
    case 6: SetPiece(LookupOption6(x, y, ci, cj), 2, i, j); break;
    case 7: SetPiece(LookupOption7(x, y, ci, cj), 2, i, j); break;
    // This layout counts its pieces in thirds of a cell; the other layouts in this switch count in
    // halves.
    case 8: SetPiece(LookupOption8(x, y, ci, cj), 3, i, j); break;
    case 9: SetPiece(LookupOption9(x, y, ci, cj), 2, i, j); break;
    case 10: SetPiece(LookupOption10(x, y, ci, cj), 2, i, j); break;
    case 11: SetPiece(LookupOption11(x, y, ci, cj, false), 2, i, j); break;
    // Layouts 11 and 12 share one lookup, told apart by the flag, as do 15 and 16 below.
    case 12: SetPiece(LookupOption11(x, y, ci, cj, true), 2, i, j); break;
    case 13: SetPiece(LookupOption13(x, y, ci, cj), 2, i, j); break;
    case 14: SetPiece(LookupOption14(x, y, ci, cj), 2, i, j); break;
    case 15: SetPiece(LookupOption15(x, y, ci, cj, false), 2, i, j); break;
    case 16: SetPiece(LookupOption15(x, y, ci, cj, true), 2, i, j); break;
    case 17: SetPiece(LookupOption17(x, y, ci, cj), 2, i, j); break;
    default: break;
  }
}

float Engine1::ComputeOneSample(float u, float v, float) const {
  float relief = 0;
  switch (fLayout) {
    case 1: relief = ComputeOption1(u, v); break;
    case 2: relief = ComputeOption2(u, v); break;
    case 3: relief = ComputeOption3(u, v); break;
    case 4: relief = ComputeOption4(u, v); break;
    case 5: relief = ComputeOption5(u, v); break;
    case 6: relief = ComputeOption6(u, v); break;
    case 7: relief = ComputeOption7(u, v); break;
    case 8: relief = ComputeOption8(u, v); break;
    case 9: relief = ComputeOption9(u, v); break;
    case 10: relief = ComputeOption10(u, v); break;
    case 11: relief = ComputeOption11(u, v); break;
    case 12: relief = ComputeOption12(u, v); break;
    case 13: relief = ComputeOption13(u, v); break;
    case 14: relief = ComputeOption14(u, v); break;
    case 15: relief = ComputeOption15(u, v, false); break;
    case 16: relief = ComputeOption15(u, v, true); break;
    case 17: relief = ComputeOption17(u, v); break;
    case 18: relief = ComputeOption18(u, v); break;
    case 19: relief = ComputeOption19(u, v); break;
    case 20: relief = ComputeOption20(u, v); break;
    default: return 0;
  }
  const float height = fDepth * relief;
  // An overflow or NaN from a layout's formula becomes flat relief, so it cannot reach the blend.
  return std::isfinite(height) ? height : 0;
}

float Engine1::GetLocalTileU(float u, int32 i, float v, int32 j) const {
  // Layouts from 18 up use the rhombus mapping, 13 to 17 the divided one, and the rest the general
  // one. GetLocalTileV must split them the same way, or u and v would belong to different tiles.
  if (fLayout >= 18) return RhombusTextureU(u, i, v);
  return fLayout >= 13 && fLayout <= 17 ? DividedTextureU(u, i, v, j) : TextureU(fLayout, u, i, v, j);
}

float Engine1::GetLocalTileV(float u, int32 i, float v, int32 j) const {
  if (fLayout >= 18) return RhombusTextureV(u, v, j);
  return fLayout >= 13 && fLayout <= 17 ? DividedTextureV(u, i, v, j) : TextureV(fLayout, u, i, v, j);
}
