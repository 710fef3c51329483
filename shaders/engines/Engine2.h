#pragma once
// The row tile engine: pieces in rows along u, of two alternating lengths with a row
// stagger ("Opt7"), in columns with slanted joints, herringbone ("Opt8") or straight
// ("Opt9"), waisted or pointed pieces in half-offset rows ("Op10"), long pieces followed
// by crosswise short ones ("Op11"), and rows whose stagger and splits come from
// gradient noise ("Op12"). A plain value class owned by its shader, prepared once per
// parameter change; the piece of the last lookup (and for "Op12" its split) is
// per-object state that the relief and the texture coordinates of the same point read.

#include "host/MCTypes.h"
#include "host/TTransform.h"
#include "shaders/engines/TNoiseBase.h"

struct PMapTilingShader2;
struct PMapGridShader2;

class Engine2 {
 public:
  Engine2() = default;

  // The owning shader's placement, written before PreProcess.
  TTransform2D& Placement() { return fPlacement; }
  const TTransform2D& GetPlacement() const { return fPlacement; }
  // Counts below 1 count as 1, a length ratio below 0 (or NaN) as 0, a unit length that
  // is not positive and finite as the default; joint widths that are negative or not
  // finite as 0 and the joint ratio is kept in [0, 1]; unknown slope codes are "Opt1".
  void PreProcess(const PMapTilingShader2& record);
  void PreProcess(const PMapGridShader2& record);

  // The piece under a UV point: local coordinates in row heights, piece indices, and
  // the piece byte (0 in the second piece of "Opt7", 1 in a crosswise piece of "Op11");
  // with a tint, the tile centre. An unknown layout writes nothing.
  void GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j, uint8& piece);
  // The joint relief in [0, depth / second count] for the piece of the last lookup.
  float ComputeOneSample(float u, float v, float width) const;
  float GetLocalTileU(float u, int32 i) const;
  float GetLocalTileV(float v, int32 j) const;

  float GetDepth() const { return fDepth; }
  const TVector2& GetTileCenter() const { return fTileCenter; }
  uint8 GetFirstPiece() const { return fFirstPiece; }
  float GetStagger() const { return fStagger; }
  float GetSplit() const { return fSplit; }

 private:
  struct Settings {
    int32 seed;
    uint32 layout;
    int32 count1, count2;
    float lengthRatio, stagger, slant, waist, flatLength, unitLength;
    uint8 firstTexture, offset;
    float jointA, jointB, ratio, depth;
    uint32 slope1, slope2;
    uint8 product, tint;
  };
  enum Layout { kNone, kTwoLengths, kHerringbone, kSlanted, kPointed, kCrosswise, kNoiseRows };

  void Prepare(const Settings& settings);
  void SetSplit(float split);
  void PlaceCentre(double x, double y);

  void LookupTwoLengths(float x, float y, float& u, float& v, int32& i, int32& j, uint8& piece);
  void LookupColumns(float x, float y, float& u, float& v, int32& i, int32& j) ;
  void LookupPointed(float x, float y, float& u, float& v, int32& i, int32& j);
  void LookupCrosswise(float x, float y, float& u, float& v, int32& i, int32& j, uint8& piece);

  // The edge profile of a joint of width w (row heights) at distance delta.
  float Edge(float delta, float w) const;
  // The profile of the distance to the nearer of the joints at 0 and at `end`.
  float TwoSided(float t, float w, float end) const;
  float Combine(float e1, float e2) const;
  float ComputeRows(float u, float v, float length, float jointAcross, float jointAlong) const;
  float ComputePointed(float u, float v) const;

  float fPeriod = 0;      // L
  float fRowHeight = 0;   // H
  float fAspect = 0;      // a = H / L
  float fTwoAspect = 0;
  uint8 fFirstPiece = 0;
  float fL1 = 0, fL2 = 0, fHalfL1 = 0, fSecondCentre = 0, fSplit = 0;
  float fShear = 0;
  float fJointA = 0, fJointB = 0, fJointS = 0;
  float fE = 0, fG = 0;
  float fSideSlope = 0, fIntercept = 0, fCx = 0, fCy = 0;
  float fDepth = 0;
  float fSlopeA = 0, fSlopeB = 0;
  Layout fLayout = kNone;
  float fStagger = 0;
  float fRatio = 0;
  uint8 fOffset = 0, fFirstTexture = 0, fProduct = 0, fTint = 0;
  TVector2 fTileCenter;
  TTransform2D fPlacement;
  TNoiseBase fNoise;
};
