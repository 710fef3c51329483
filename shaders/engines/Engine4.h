#pragma once
// The cell tile engine: the cells of a seeded cellular noise as stone-like tiles, with
// joints where the distances to the nearest and second-nearest feature points are
// close. The layout chooses the distance metric, the stretch weights the two axes. The
// lookup only maps the point into cells; the relief finds the tile (its nearest feature
// point), whose id and centre the texture coordinates and the tint of the same point
// read.

#include "host/MCTypes.h"
#include "host/TTransform.h"
#include "shaders/engines/TVoronoiBase.h"

struct PMapTilingShader4;
struct PMapGridShader4;

class Engine4 {
 public:
  Engine4() = default;

  TTransform2D& Placement() { return fPlacement; }
  const TTransform2D& GetPlacement() const { return fPlacement; }
  // A count below 1 counts as 1; joint widths that are negative or not finite as 0, the
  // joint ratio is kept in [0, 1]; unknown slope codes are "Opt1", and an unknown
  // layout code takes the metric and the stretch rule of "Opt1".
  void PreProcess(const PMapTilingShader4& record);
  void PreProcess(const PMapGridShader4& record);

  // The point in cells; the indices are left as the caller set them.
  void GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j) const;
  // The joint relief in [0, depth / count]; finds the nearest feature (its id and, with
  // a tint, the tile centre).
  float ComputeOneSample(float u, float v, float width);
  float GetLocalTileU(float u, int32 i, float v, int32 j) const;
  float GetLocalTileV(float u, int32 i, float v, int32 j) const;
  // The tile of the shading point itself: finds its nearest feature at the point's own
  // cell coordinates, whatever the supersamples around it found.
  void FindTile(float u, float v);

  float GetDepth() const { return fDepth; }
  const TVector2& GetTileCenter() const { return fTileCenter; }
  uint32 GetNearestId() const { return fNearestId; }
  float GetStretchX() const { return fStretchX; }
  float GetStretchY() const { return fStretchY; }
  int32 GetMetric() const { return fMetric; }

 private:
  struct Settings {
    uint32 layout;
    int32 seed, count;
    float stretch;
    uint8 firstTexture, offset;
    float joint, ratio, depth;
    uint32 slope1, slope2;
    uint8 tint;
  };
  void Prepare(const Settings& settings);
  float Offset() const;

  float fCellSize = 0;
  float fStretchX = 0, fStretchY = 0;
  uint32 fNearestId = 0;
  float fDepth = 0;
  float fSlopeA = 0, fSlopeB = 0;
  int32 fMetric = 0;
  float fJoint = 0, fRatio = 0;
  uint8 fOffset = 0, fFirstTexture = 0, fTint = 0;
  TVector2 fTileCenter;
  TTransform2D fPlacement;
  TVoronoiBase fCells;
};
