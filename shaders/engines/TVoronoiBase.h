#pragma once
// Seeded cellular noise: feature points scattered over the unit cells of a scaled space
// by a generator keyed by the cell's coordinates, and the distances F1 and F2 to the
// nearest and second-nearest feature points under one of thirteen metric codes, with a
// fractal form that sums them over octaves.
//
// The search visits the home cell, then only the cells whose nearest corner or side can
// still hold a point nearer than F2 under the metric in use (and the stretch). For the
// metrics that grow without bound with the offset it goes on ring by ring until no cell
// can, so the result is the true F1 and F2 of the whole pattern and the Voronoi diagram
// has no seams along the cell grid. The other metrics (whose distances stay bounded or
// vanish along lines, so that far points would always win) search the home cell's
// block of 3 x 3 (3 x 3 x 3) cells.

#include "host/MCTypes.h"
#include "host/TVector.h"

class TVoronoiBase {
 public:
  TVoronoiBase() = default;
  virtual ~TVoronoiBase() = default;

  // Seeds the host's process-wide generator with `seed` and draws B, A and C from it.
  void SetSeed(int32 seed);

  void GetF1AndF2(float x, float y, int32 metric, float& F1, float& F2) const;
  void GetF1AndF2(float x, float y, float z, int32 metric, float& F1, float& F2) const;
  // Three points per cell, the distance weighted per axis by sx and sy; also the ids of
  // the two nearest points and the position of the nearest, in the caller's units.
  void GetF1AndF2(float x, float y, float sx, float sy, int32 metric, float& F1, float& F2, uint32& id1, uint32& id2,
                  TVector2& nearest) const;

  // Octave sums of F1 and F2 with the octave count of the sampling width.
  void GetFractalF1AndF2(float x, float y, int32 metric, float gain, float width, float& F1, float& F2) const;
  void GetFractalF1AndF2(float x, float y, float z, int32 metric, float gain, float width, float& F1, float& F2) const;

  int32 fOctaveLimit = 100;
  uint32 fA = 0;  // increment of the generator
  uint32 fC = 0;  // factor of the z cell coordinate in the 3D cell key
  uint32 fB = 0;  // multiplier of the generator

 private:
  template <int Dims, class Distance, class Keep>
  void Search(const float* point, int32 pointsPerCell, bool unbounded, Distance distance, Keep keep, float& F2) const;
  float OctaveBound(float width) const;
};

