#pragma once
// The view of a host pane: how its pixels map to the scene and back.
//
// Orthographic cameras (top 3, bottom 4, front 5, back 6, right 1, left 2) look along an
// axis at a view plane with coordinates (u, v): top (x, y), front (x, z), right (y, z).
// Pixel (px, py) of a W x H pane is the view-plane point
//   ((px - W/2)/s + u0, (H/2 - py)/s + v0),
// s pixels a unit (20 by default, so multiples of 1/20 are exact) and (u0, v0) the centre.
// Their pick rays are parallel: unit direction along the view axis, origin on the plane
// kEyeDistance units in front of the scene. The perspective camera (0) looks from its eye
// at its target with z up; its rays leave the eye, through the pixel on an image plane
// `focal` pixels away.

#include "host/TMCRect.h"
#include "host/TTransform.h"
#include "host/TVector.h"

class PaneCamera {
 public:
  static constexpr float kDefaultScale = 20.0f;
  static constexpr float kEyeDistance = 1000.0f;
  static constexpr float kDefaultFocal = 400.0f;

  PaneCamera(int32 type, int32 width, int32 height);

  int32 GetType() const { return fType; }
  // Types other than 0 to 6 are taken as perspective.
  void SetType(int32 type);
  bool IsOrthographic() const { return fType >= 1 && fType <= 6; }
  int32 GetWidth() const { return fWidth; }
  int32 GetHeight() const { return fHeight; }

  float GetScale() const { return fScale; }
  // Scales of 0, below 0 or not finite are refused (false).
  bool SetScale(float pixelsPerUnit);
  TVector2 GetCentre() const { return fCentre; }
  void SetCentre(const TVector2& centre) { fCentre = centre; }
  // Perspective: the eye looks at the target from the eye point; a target on the eye is
  // refused (false).
  bool SetEye(const TVector3& eye, const TVector3& target);
  TVector3 GetEye() const { return fEye; }
  TVector3 GetTarget() const { return fTarget; }

  // The view-plane coordinates of a scene point and back, for orthographic cameras.
  TVector2 ToViewPlane(const TVector3& p) const;
  TVector3 FromViewPlane(const TVector2& uv) const;
  // The view-plane point of a pixel position (fractional pixels allowed).
  TVector2 PixelToViewPlane(float px, float py) const;

  // The pick ray through a pixel position: unit direction.
  void PickRay(float px, float py, TVector3& origin, TVector3& direction) const;
  // The pixel position of a scene point and its depth along the view (distance from the
  // eye plane); false behind a perspective eye.
  bool Project(const TVector3& p, float& px, float& py, float& depth) const;
  // The view-space normal (+z towards the eye) of a scene direction.
  TVector3 ToViewDirection(const TVector3& d) const;
  // The camera's placement as a tree transform: the eye at its translation.
  TTreeTransform GetTransform() const;

 private:
  // The view axes: right, up and the viewing direction (away from the eye).
  void Axes(TVector3& right, TVector3& up, TVector3& forward) const;

  int32 fType;
  int32 fWidth;
  int32 fHeight;
  float fScale = kDefaultScale;
  TVector2 fCentre;
  TVector3 fEye{14, -20, 12};
  TVector3 fTarget;
  float fFocal = kDefaultFocal;
};
