#pragma once
// Roof undersides built by hand for the cut tests: a gable (two slopes meeting at a ridge
// along x) and a hip (four slopes of one pitch) over a rectangle, as the triangles the cut
// receives and as the height they give above a plan position, worked out on their own.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "building/elements/PGeometry.h"

struct RoofShape {
  std::string name;
  TMCArray<TriangleVertices> triangles;
  float xMin = 0;
  float xMax = 0;
  float yMin = 0;
  float yMax = 0;
  float eave = 0;
  float pitch = 0;  // rise per unit run inwards from the eaves
  bool hip = false;

  // The underside's altitude above (x, y); none outside the roof's rectangle.
  std::optional<double> HeightAt(double x, double y) const {
    if (x < xMin || x > xMax || y < yMin || y > yMax) return std::nullopt;
    double run = std::min(y - yMin, yMax - y);
    if (hip) run = std::min({run, x - xMin, xMax - x});
    return eave + pitch * run;
  }
  float Top() const { return eave + pitch * (yMax - yMin) / 2; }
};

inline void AddRoofTriangle(TMCArray<TriangleVertices>& triangles, TVector3d a, TVector3d b, TVector3d c) {
  TriangleVertices t;
  t.fCorners[0] = a;
  t.fCorners[1] = b;
  t.fCorners[2] = c;
  triangles.AddElem(t);
}

// The ridge runs along x halfway between yMin and yMax.
inline RoofShape GableRoof(float xMin, float xMax, float yMin, float yMax, float eave, float pitch) {
  RoofShape roof{"Gable", {}, xMin, xMax, yMin, yMax, eave, pitch, false};
  const double yc = (yMin + yMax) / 2.0;
  const double ridge = roof.Top();
  TMCArray<TriangleVertices>& t = roof.triangles;
  AddRoofTriangle(t, {xMin, yMin, eave}, {xMax, yMin, eave}, {xMax, yc, ridge});
  AddRoofTriangle(t, {xMin, yMin, eave}, {xMax, yc, ridge}, {xMin, yc, ridge});
  AddRoofTriangle(t, {xMin, yc, ridge}, {xMax, yc, ridge}, {xMax, yMax, eave});
  AddRoofTriangle(t, {xMin, yc, ridge}, {xMax, yMax, eave}, {xMin, yMax, eave});
  return roof;
}

// The rectangle must be longer along x than along y: the ridge runs along x.
inline RoofShape HipRoof(float xMin, float xMax, float yMin, float yMax, float eave, float pitch) {
  RoofShape roof{"Hip", {}, xMin, xMax, yMin, yMax, eave, pitch, true};
  const double half = (yMax - yMin) / 2.0;
  const double yc = yMin + half;
  const double ridge = roof.Top();
  const TVector3d west(xMin + half, yc, ridge);
  const TVector3d east(xMax - half, yc, ridge);
  TMCArray<TriangleVertices>& t = roof.triangles;
  AddRoofTriangle(t, {xMin, yMin, eave}, {xMax, yMin, eave}, east);
  AddRoofTriangle(t, {xMin, yMin, eave}, east, west);
  AddRoofTriangle(t, {xMax, yMax, eave}, {xMin, yMax, eave}, west);
  AddRoofTriangle(t, {xMax, yMax, eave}, west, east);
  AddRoofTriangle(t, {xMin, yMax, eave}, {xMin, yMin, eave}, west);
  AddRoofTriangle(t, {xMax, yMin, eave}, {xMax, yMax, eave}, east);
  return roof;
}

inline double TriangleArea(const TVector3& a, const TVector3& b, const TVector3& c) {
  return CrossProduct(TVector3d(b) - TVector3d(a), TVector3d(c) - TVector3d(a)).GetLength() / 2;
}
