#pragma once
// The first tile engine: lattice layouts of octagons, diamonds, frames, pinwheels,
// hexagons, squares and bars. For a UV point it finds the piece and the point's local
// coordinates in its cell, gives the joint relief at local coordinates and the texture
// coordinates of the piece. A plain value class owned by its shader; it is filled once
// per preparation and then serves one shading point at a time (the piece kind and the
// tile centre of the last lookup are per-object state).

#include "host/MCTypes.h"
#include "host/TTransform.h"
#include "shaders/engines/JointProfile.h"

struct PMapTilingShader1;
struct PMapGridShader1;

class Engine1 {
 public:
  Engine1() = default;

  // The owning shader's placement, written before PreProcess.
  TTransform2D& Placement() { return fPlacement; }
  const TTransform2D& GetPlacement() const { return fPlacement; }
  // Derives every per-record constant. A count below 1 counts as 1, a shape or depth
  // that is not finite takes the record's default, a joint width that is negative or not
  // finite counts as 0 and the joint ratio is kept in [0, 1], so that no later step
  // divides by zero or carries a NaN; an unknown slope code is "Opt1".
  void PreProcess(const PMapTilingShader1& record);
  // The same for the grid record, which has no texture flags (both cleared).
  void PreProcess(const PMapGridShader1& record);

  // The piece under a UV point: local coordinates in its cell ([-0.5, 0.5) for the
  // square lattice, units of the triangle side for hexagons), piece indices, and the
  // piece kind and (with a tint) the tile centre kept in the engine. An unknown layout
  // writes nothing.
  void GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j);
  // The joint relief in [0, depth / count] at local coordinates; the width is unused.
  float ComputeOneSample(float u, float v, float width) const;
  // The texture coordinates of the tile sub-shader for the piece of the last lookup.
  float GetLocalTileU(float u, int32 i, float v, int32 j) const;
  float GetLocalTileV(float u, int32 i, float v, int32 j) const;

  float GetDepth() const { return fDepth; }
  int32 GetPieceKind() const { return fPieceKind; }
  const TVector2& GetTileCenter() const { return fTileCenter; }

 private:
  struct Piece {
    int32 fI;
    int32 fJ;
    int32 fKind;
    float fFx;
    float fFy;
  };

  // 1 to 20 for the codes "Opt1" to "Op20", 0 for any other code.
  static int32 LayoutNumber(uint32 code);
  TVector2 InvertPlacement(TVector2 uv) const;
  void SquareCell(TVector2 pattern, float& u, float& v, int32& i, int32& j) const;
  // The hexagon centre of the triangular lattice nearest a pattern point, in pattern
  // units, with the point's triangle indices, its local coordinates in units of the
  // triangle side and its 60-degree sector; answers the hexagon's class (1 to 3).
  int32 GetEquilateralTriangle(TVector2 pattern, float& u, float& v, int32& i, int32& j, TVector2& centre,
                               int32& sectorKind) const;
  void ComputeTileCenter(float x, float y);
  void SetPiece(const Piece& piece, int32 divisor, int32& i, int32& j);

  Piece LookupOption1(float x, float y, int32 i, int32 j) const;
  Piece LookupOption2(float x, float y, int32 i, int32 j) const;
  Piece LookupOption3(float x, float y, int32 i, int32 j) const;
  Piece LookupOption5(float x, float y, int32 i, int32 j) const;
  Piece LookupOption6(float x, float y, int32 i, int32 j) const;
  Piece LookupOption7(float x, float y, int32 i, int32 j) const;
  Piece LookupOption8(float x, float y, int32 i, int32 j) const;
  Piece LookupOption9(float x, float y, int32 i, int32 j) const;
  Piece LookupOption10(float x, float y, int32 i, int32 j) const;
  Piece LookupOption11(float x, float y, int32 i, int32 j, bool quartered) const;
  Piece LookupOption13(float x, float y, int32 i, int32 j) const;
  Piece LookupOption14(float x, float y, int32 i, int32 j) const;
  Piece LookupOption15(float x, float y, int32 i, int32 j, bool parallelTop) const;
  Piece LookupOption17(float x, float y, int32 i, int32 j) const;
  // The rhombi of "Op18", the triangles of "Op19" and the clusters of "Op20": local
  // coordinates in units of the triangle side.
  void LookupOption18(TVector2 pattern, float& u, float& v, int32& i, int32& j);
  void LookupOption19(TVector2 pattern, float& u, float& v, int32& i, int32& j);
  void LookupOption20(TVector2 pattern, float& u, float& v, int32& i, int32& j);

  float ComputeOption1(float x, float y) const;
  float ComputeOption2(float x, float y) const;
  float ComputeOption3(float x, float y) const;
  float ComputeOption4(float x, float y) const;
  float ComputeOption5(float x, float y) const;
  float ComputeOption6(float x, float y) const;
  float ComputeOption7(float x, float y) const;
  float ComputeOption8(float x, float y) const;
  float ComputeOption9(float x, float y) const;
  float ComputeOption10(float x, float y) const;
  float ComputeOption11(float x, float y) const;
  float ComputeOption12(float x, float y) const;
  float ComputeOption13(float x, float y) const;
  float ComputeOption14(float x, float y) const;
  float ComputeOption15(float x, float y, bool parallelTop) const;
  float ComputeOption17(float x, float y) const;
  float ComputeOption18(float u, float v) const;
  float ComputeOption19(float u, float v) const;
  float ComputeOption20(float u, float v) const;
  float RhombusTextureU(float u, int32 i, float v) const;
  float RhombusTextureV(float u, float v, int32 j) const;
  // The texture coordinates of the divided layouts "Op13" to "Op17".
  float DividedTextureU(float u, int32 i, float v, int32 j) const;
  float DividedTextureV(float u, int32 i, float v, int32 j) const;
  // The octagon's relief, shared by the layouts built on octagons.
  float OctagonRelief(float m, float big) const;
  // The term across an arm of the split pinwheel.
  float SplitArmTerm(float a) const;
  // One hexagon band: the profile of the distance to the nearer of two opposite sides.
  float HexagonBand(float t) const;

  float TextureU(int32 layout, float u, int32 i, float v, int32 j) const;
  float TextureV(int32 layout, float u, int32 i, float v, int32 j) const;

  int32 fPieceKind = 0;
  float fCellSize = 0;
  float fHalfShape = 0;     // s
  float fInnerHalf = 0;     // c = 0.5 - s
  float fQuarterLine = 0;   // q = 0.5 - s / 2
  float fHalfJoint = 0;     // w
  float fHalfCell = 0;      // h
  float fTriangleSide = 0;  // R
  float fHalfSide = 0;
  float fHeightRatio = 0;   // k = h / R
  float fBandWidth = 0;
  float fBandFarEdge = 0;
  float fBandFlat = 0;
  float fBandFlatFar = 0;
  float fDepth = 0;         // D
  float fSlopeA = 0;
  float fSlopeB = 0;
  float fRatio = 0;
  int32 fLayout = 0;
  uint8 fProduct = 0;
  uint8 fOffset = 0;
  uint8 fRotate = 0;
  uint8 fTint = 0;
  TVector2 fTileCenter;
  TTransform2D fPlacement;
  TJointProfile fProfile;
};
