// The selection frustum of the building's picking, through the headless host's panes.

#include <gtest/gtest.h>

#include "building/elements/PGeometry.h"
#include "runtime/HostPane.h"

namespace {

TMCCountedPtr<HostPart> MakePane(HostCallLog& log, std::deque<DialogAnswer>& answers, int32 camera) {
  PartTemplate pane;
  pane.fKind = "pane";
  pane.fCamera = camera;
  pane.fBounds = {0, 0, 400, 400};
  return HostPart::Build(pane, std::make_shared<PartContext>(log, answers), 0);
}

TEST(HostPaneRayPlanesTest, OrthographicPanesGiveFourPlanesAndThePerspectivePaneFive) {
  HostCallLog log;
  std::deque<DialogAnswer> answers;
  for (const int32 camera : {kCameraTop, kCameraFront, kCameraRight, kCameraPerspective}) {
    SCOPED_TRACE(camera);
    TMCCountedPtr<HostPart> part = MakePane(log, answers, camera);
    auto* pane = dynamic_cast<HostPane*>(part.get());
    ASSERT_NE(pane, nullptr);
    TVector3 origin, direction;
    pane->GetPickRay({200, 200}, origin, direction);
    TMCArray<Plane> planes;
    MakeRayPlanes(planes, pane, {196, 196}, {204, 204}, origin, direction);
    EXPECT_EQ(planes.GetElemCount(), camera == kCameraPerspective ? 5u : 4u);
    // A point on the centre ray lies on the inner side of the four side planes, a point
    // on a ray 20 pixels off does not.
    const auto inside = [&](const TVector3& p) {
      for (uint32 i = 0; i < 4; ++i)
        if (DotProduct(p - planes[i].fPoint, planes[i].fNormal) < 0) return false;
      return true;
    };
    EXPECT_TRUE(inside(origin + direction * 50.0f));
    TVector3 offOrigin, offDirection;
    pane->GetPickRay({224, 200}, offOrigin, offDirection);
    EXPECT_FALSE(inside(offOrigin + offDirection * 50.0f));
  }
}

}  // namespace
