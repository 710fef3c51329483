#pragma once
// The feature points of the cellular noise's cells and its distance metrics: what the
// search of TVoronoiBase tests, shared with whatever must check it against another
// search.

#include "host/MCTypes.h"

// The number of feature points (0 to 5) of a cell whose key has these top eight bits.
int32 PointsPerCube(uint32 key);

// One step of the cells' generator.
inline uint32 CellStep(uint32 s, uint32 b, uint32 a) { return b * s + a; }
// A feature point's coordinate in a cell from the generator's value: the fraction
// (s + 0.5) 2^-32, formed in double and rounded, added to the cell index.
float CellCoordinate(int32 cell, uint32 s);

// The distance of a feature point at offset (dx, dy[, dz]) from the query, by metric
// code (0 for codes without a metric), in the scaled space of the search.
float PlainDistance2D(int32 metric, float dx, float dy);
float PlainDistance3D(int32 metric, float dx, float dy, float dz);
// The same with the axes weighted by sx and sy.
float StretchedDistance(int32 metric, float dx, float dy, float sx, float sy);
