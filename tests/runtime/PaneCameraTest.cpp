#include "runtime/PaneCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/interfaces/I3DEditorHostPanePart.h"

namespace {

// Pixel (px, py) of a 400 x 400 pane at 20 pixels a unit is ((px - 200)/20, (200 - py)/20)
// on the view plane; each camera lays that plane out on its own two axes.
TEST(PaneCameraTest, OrthographicPixelsGiveParallelUnitRaysThroughTheViewPlanePoint) {
  struct Case {
    const char* name;
    int32 camera;
    TMCPoint pixel;
    TVector3 onPlane;    // the ray passes through this scene point
    TVector3 direction;  // unit, the same for every pixel
  };
  const Case cases[] = {
      {"top centre", kCameraTop, {200, 200}, {0, 0, 0}, {0, 0, -1}},
      {"top corner", kCameraTop, {0, 0}, {-10, 10, 0}, {0, 0, -1}},
      {"top odd pixel", kCameraTop, {201, 199}, {0.05f, 0.05f, 0}, {0, 0, -1}},
      {"front", kCameraFront, {240, 140}, {2, 0, 3}, {0, 1, 0}},
      {"right", kCameraRight, {260, 200}, {0, 3, 0}, {-1, 0, 0}},
      {"right up", kCameraRight, {200, 100}, {0, 0, 5}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaneCamera camera(c.camera, 400, 400);
    TVector3 origin, direction;
    camera.PickRay(static_cast<float>(c.pixel.x), static_cast<float>(c.pixel.y), origin, direction);
    EXPECT_EQ(direction, c.direction);
    // The ray meets the scene point exactly: multiples of 1/20 are exact.
    const TVector3 along = c.onPlane - origin;
    EXPECT_EQ(CrossProduct(along, direction), TVector3());
    EXPECT_GT(DotProduct(along, direction), 0.0f);
    float px = 0, py = 0, depth = 0;
    ASSERT_TRUE(camera.Project(c.onPlane, px, py, depth));
    EXPECT_EQ(px, static_cast<float>(c.pixel.x));
    EXPECT_EQ(py, static_cast<float>(c.pixel.y));
  }
}

TEST(PaneCameraTest, ScaleAndCentreMoveTheViewPlaneMapping) {
  PaneCamera camera(kCameraTop, 400, 400);
  ASSERT_TRUE(camera.SetScale(40));
  camera.SetCentre({5, -2});
  EXPECT_EQ(camera.PixelToViewPlane(200, 200), TVector2(5, -2));
  EXPECT_EQ(camera.PixelToViewPlane(240, 160), TVector2(6, -1));
  // Scales that map nothing are refused and leave the mapping alone.
  for (const float refused : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
    EXPECT_FALSE(camera.SetScale(refused));
  EXPECT_EQ(camera.GetScale(), 40.0f);
}

TEST(PaneCameraTest, PerspectiveRaysLeaveTheEyeAndProjectBackToTheirPixel) {
  PaneCamera camera(kCameraPerspective, 400, 400);
  ASSERT_TRUE(camera.SetEye({12, -16, 9}, {1, 2, 1}));
  const TMCPoint pixels[] = {{200, 200}, {0, 0}, {399, 17}, {123, 321}};
  for (const TMCPoint& pixel : pixels) {
    TVector3 origin, direction;
    camera.PickRay(static_cast<float>(pixel.x), static_cast<float>(pixel.y), origin, direction);
    EXPECT_EQ(origin, TVector3(12, -16, 9));
    EXPECT_NEAR(direction.GetLength(), 1.0f, 1e-6f);
    float px = 0, py = 0, depth = 0;
    ASSERT_TRUE(camera.Project(origin + direction * 7.5f, px, py, depth));
    EXPECT_NEAR(px, static_cast<float>(pixel.x), 1e-3f);
    EXPECT_NEAR(py, static_cast<float>(pixel.y), 1e-3f);
    EXPECT_GT(depth, 0.0f);
  }
  // The centre pixel looks at the target; a point behind the eye has no pixel.
  TVector3 origin, direction;
  camera.PickRay(200, 200, origin, direction);
  TVector3 toTarget = TVector3(1, 2, 1) - origin;
  toTarget.Normalize();
  EXPECT_NEAR(DotProduct(direction, toTarget), 1.0f, 1e-6f);
  float px = 0, py = 0, depth = 0;
  EXPECT_FALSE(camera.Project(origin - direction, px, py, depth));
  EXPECT_FALSE(camera.SetEye({1, 1, 1}, {1, 1, 1}));
}

TEST(PaneCameraTest, NearerPointsHaveSmallerDepthInEveryView) {
  for (const int32 type : {0, 1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(type);
    PaneCamera camera(type, 400, 400);
    TVector3 origin, direction;
    camera.PickRay(210, 190, origin, direction);
    float px = 0, py = 0, nearDepth = 0, farDepth = 0;
    ASSERT_TRUE(camera.Project(origin + direction * 10.0f, px, py, nearDepth));
    ASSERT_TRUE(camera.Project(origin + direction * 20.0f, px, py, farDepth));
    EXPECT_LT(nearDepth, farDepth);
  }
}

TEST(PaneCameraTest, ViewNormalsPointTowardsTheEyeForFacesSeenFromTheFront) {
  EXPECT_EQ(PaneCamera(kCameraTop, 400, 400).ToViewDirection({0, 0, 1}), TVector3(0, 0, 1));
  EXPECT_EQ(PaneCamera(kCameraFront, 400, 400).ToViewDirection({0, -1, 0}), TVector3(0, 0, 1));
  EXPECT_EQ(PaneCamera(kCameraRight, 400, 400).ToViewDirection({1, 0, 0}), TVector3(0, 0, 1));
}

}  // namespace
