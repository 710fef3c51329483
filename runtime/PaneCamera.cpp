/*
 * Converts between pane pixels and scene points by way of three perpendicular view axes, which
 * Axes works out afresh on each call from the type, eye and target. Orthographic views go through
 * the view plane, with its centre and scale; the perspective view works from the eye, with the
 * focal length in pixels. PickRay and Project agree with each other: a point ahead on a pixel's
 * ray projects back to that pixel.
 */
#include "runtime/PaneCamera.h"

#include <cmath>

PaneCamera::PaneCamera(int32 type, int32 width, int32 height) : fType(0), fWidth(width), fHeight(height) {
  SetType(type);
}

void PaneCamera::SetType(int32 type) { fType = type >= 0 && type <= 6 ? type : 0; }

bool PaneCamera::SetScale(float pixelsPerUnit) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return false;
  fScale = pixelsPerUnit;
  return true;
}

bool PaneCamera::SetEye(const TVector3& eye, const TVector3& target) {
  if ((target - eye).GetLength() < kRealEpsilon) return false;
  fEye = eye;
  fTarget = target;
  return true;
}

void PaneCamera::Axes(TVector3& right, TVector3& up, TVector3& forward) const {
  // In each case right cross up is the opposite of forward. A changed axis must keep this, or the
  // view is mirrored and GetTransform no longer describes a rotation.
  switch (fType) {
    case 3:  // top: looking down
      right = {1, 0, 0}, up = {0, 1, 0}, forward = {0, 0, -1};
      return;
    case 4:  // bottom: looking up, x still to the right
      right = {1, 0, 0}, up = {0, -1, 0}, forward = {0, 0, 1};
      return;
    case 5:  // front: looking along +y
      right = {1, 0, 0}, up = {0, 0, 1}, forward = {0, 1, 0};
      return;
    case 6:  // back: looking along -y
      right = {-1, 0, 0}, up = {0, 0, 1}, forward = {0, -1, 0};
      return;
    case 1:  // right: looking along -x
      right = {0, 1, 0}, up = {0, 0, 1}, forward = {-1, 0, 0};
      return;
    case 2:  // left: looking along +x
      right = {0, -1, 0}, up = {0, 0, 1}, forward = {1, 0, 0};
      return;
    default: {
      forward = fTarget - fEye;
      forward.Normalize();
      right = CrossProduct(forward, TVector3(0, 0, 1));
      // Looking straight up or down: any right vector in the ground plane will do.
      if (!right.Normalize()) right = {1, 0, 0};
      // Looking straight down with the fallback gives up = (0, 1, 0), the same axes as the top
      // view.
      up = CrossProduct(right, forward);
      up.Normalize();
    }
  }
}

TVector2 PaneCamera::ToViewPlane(const TVector3& p) const {
  TVector3 right, up, forward;
  Axes(right, up, forward);
  return {DotProduct(p, right), DotProduct(p, up)};
}

TVector3 PaneCamera::FromViewPlane(const TVector2& uv) const {
  TVector3 right, up, forward;
  Axes(right, up, forward);
  // The point lies on the plane through the scene's origin, so depth is lost: from the top, (1, 2,
  // 5) becomes (1, 2) and comes back as (1, 2, 0).
  return right * uv.x + up * uv.y;
}

TVector2 PaneCamera::PixelToViewPlane(float px, float py) const {
  // Pixel y grows downwards and v upwards, hence the swapped subtraction. At scale 20 and centre
  // (0, 0), pixel (120, 30) of a 200 x 100 pane gives (1, 1).
  return {(px - fWidth * 0.5f) / fScale + fCentre.x, (fHeight * 0.5f - py) / fScale + fCentre.y};
}

void PaneCamera::PickRay(float px, float py, TVector3& origin, TVector3& direction) const {
  TVector3 right, up, forward;
  Axes(right, up, forward);
  if (IsOrthographic()) {
    origin = FromViewPlane(PixelToViewPlane(px, py)) - forward * kEyeDistance;
    direction = forward;
    return;
  }
  origin = fEye;
  direction = forward * fFocal + right * (px - fWidth * 0.5f) + up * (fHeight * 0.5f - py);
  direction.Normalize();
}

bool PaneCamera::Project(const TVector3& p, float& px, float& py, float& depth) const {
  TVector3 right, up, forward;
  Axes(right, up, forward);
  if (IsOrthographic()) {
    const TVector2 uv = ToViewPlane(p);
    px = (uv.x - fCentre.x) * fScale + fWidth * 0.5f;
    py = fHeight * 0.5f - (uv.y - fCentre.y) * fScale;
    depth = DotProduct(p, forward) + kEyeDistance;
    return true;
  }
  const TVector3 d = p - fEye;
  depth = DotProduct(d, forward);
  // Tested before the division below; on false, depth has been written but px and py have not.
  if (depth <= kRealEpsilon) return false;
  px = fWidth * 0.5f + fFocal * DotProduct(d, right) / depth;
  py = fHeight * 0.5f - fFocal * DotProduct(d, up) / depth;
  return true;
}

TVector3 PaneCamera::ToViewDirection(const TVector3& d) const {
  TVector3 right, up, forward;
  Axes(right, up, forward);
  return {DotProduct(d, right), DotProduct(d, up), -DotProduct(d, forward)};
}

TTreeTransform PaneCamera::GetTransform() const {
  TTreeTransform transform;
  TVector3 right, up, forward;
  Axes(right, up, forward);
  transform.fTranslation = IsOrthographic() ? FromViewPlane(fCentre) - forward * kEyeDistance : fEye;
  // The camera looks along its -z: R = Rz Ry Rx has the columns right, up and back.
  const TVector3 back = forward * -1.0f;
  // The third row of R is (-sin y, cos y sin x, cos y cos x), which yields y and x; the first
  // column yields z. The front view gives x = 90 degrees and y = z = 0. The clamp keeps a rounding
  // error from making asin return NaN.
  transform.fRotation.y = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -right.z)));
  transform.fRotation.x = std::atan2(up.z, back.z);
  transform.fRotation.z = std::atan2(right.y, right.x);
  return transform;
}
