#pragma once
// The brick tile engine: bricks one cell long and half a cell high in running bond with
// every odd column standing ("Opt1"), in a basket weave of square cells ("Opt2") or in
// plain running bond ("Opt3"), the bed joints bent by one sine and the head joints by
// another. Local coordinates are in brick lengths, u along the brick in [0, 1), v
// across it in [0, 0.5), whichever way the brick stands; the orientation of the last
// lookup is per-object state that the texture coordinates of the same point read.

#include "host/MCTypes.h"
#include "host/TTransform.h"

struct PMapTilingShader3;
struct PMapGridShader3;

class Engine3 {
 public:
  Engine3() = default;

  TTransform2D& Placement() { return fPlacement; }
  const TTransform2D& GetPlacement() const { return fPlacement; }
  // A count below 1 counts as 1, a non-finite amplitude or depth as the default, joint
  // widths that are negative or not finite as 0, the joint ratio is kept in [0, 1] and
  // unknown slope codes are "Opt1". An unknown wave code keeps the frequencies of the
  // previous preparation.
  void PreProcess(const PMapTilingShader3& record);
  void PreProcess(const PMapGridShader3& record);

  // The brick under a UV point: local coordinates, indices and the piece byte (1 where
  // the brick's local frame is mirrored); with a tint, the tile centre. An unknown
  // layout writes nothing.
  void GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j, uint8& piece);
  // The joint relief in [0, depth / count]; 0 for an unknown layout.
  float ComputeOneSample(float u, float v, float width) const;
  float GetLocalTileU(float u, int32 i) const;
  float GetLocalTileV(float v, int32 j) const;

  float GetDepth() const { return fDepth; }
  const TVector2& GetTileCenter() const { return fTileCenter; }
  uint8 GetOrientation() const { return fOrientation; }
  float GetFrequency0() const { return fF0; }
  float GetFrequency1() const { return fF1; }

 private:
  struct Settings {
    uint32 layout;
    int32 count;
    uint32 wave;
    float amplitude;
    uint8 firstTexture, offset;
    float joint, ratio, depth;
    uint32 slope1, slope2;
    uint8 product, tint;
  };
  enum Layout { kNone, kStandingColumns, kBasket, kRunning };

  void Prepare(const Settings& settings);
  void PlaceCentre(double x, double y);
  void LookupRunning(float x, float y, float& u, float& v, int32& i, int32& j);
  void LookupStandingColumns(float x, float y, float& u, float& v, int32& i, int32& j, uint8& piece);
  void LookupBasket(float x, float y, float& u, float& v, int32& i, int32& j, uint8& piece);
  // The bed-joint wave A sin(f1 t + pi) and the head-joint wave (A / 2) sin(f0 t).
  double BedWave(double t) const;
  double HeadWave(double t) const;

  uint8 fOrientation = 0;
  float fSize = 0, fHalf = 0;
  float fF0 = 0, fF1 = 0;
  float fQ = 0, fRatio = 0;
  float fDepth = 0;
  float fSlopeA = 0, fSlopeB = 0;
  Layout fLayout = kNone;
  float fAmplitude = 0;
  uint8 fProduct = 0, fOffset = 0, fFirstTexture = 0, fTint = 0;
  TVector2 fTileCenter;
  TTransform2D fPlacement;
};
