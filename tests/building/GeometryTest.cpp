/*
 * Checks the geometry functions on inputs small enough to work out by hand: picking a triangle
 * with a ray, finding a point in a set of triangles, bisecting directions, signed area,
 * coordinates in a plane's basis, and the planes spanned by a screen rectangle. The cases lean
 * towards the limits, such as edges, shapes without area, opposite directions and planes seen
 * edge-on. Only the last group needs a view, which a small fake pane supplies by answering pick
 * rays.
 */
#include <gtest/gtest.h>

#include "building/elements/PGeometry.h"
#include "host/interfaces/I3DEditorHostPanePart.h"

namespace {

TEST(TrianglePickTest, RayThroughTheInsideOrAnEdgeHitsAndParallelOrBehindMisses) {
  const TVector3 p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0);
  struct Case {
    TVector3 origin, direction;
    bool hit;
  };
  // The triangle holds the points with x + y up to 1: (0.5, 0.5) is on its slanted edge and (0, 0)
  // on a corner, both hits, while (0.75, 0.75) is outside. The last two rays start below the plane
  // heading down, and run parallel to it.
  for (const Case& c : {Case{{0.25f, 0.25f, 5}, {0, 0, -1}, true}, Case{{0.5f, 0.5f, 5}, {0, 0, -1}, true},
                        Case{{0, 0, 5}, {0, 0, -1}, true}, Case{{0.75f, 0.75f, 5}, {0, 0, -1}, false},
                        Case{{0.25f, 0.25f, -5}, {0, 0, -1}, false}, Case{{0.25f, 0.25f, 5}, {1, 0, 0}, false}}) {
    FatRay ray;
    ray.fOrigin = c.origin;
    ray.fDirection = c.direction;
    // A value no hit could give, so that a miss can be seen to leave the caller's point untouched.
    TVector3 hit(7, 7, 7);
    float t = 0;
    EXPECT_EQ(TrianglePick(p0, p1, p2, t, ray, hit), c.hit) << c.origin.x << " " << c.origin.z;
    if (c.hit) {
      EXPECT_FLOAT_EQ(hit.z, 0);
      EXPECT_FLOAT_EQ(t, 5);
    } else {
      EXPECT_EQ(hit, TVector3(7, 7, 7));
    }
  }
}

TEST(PointIsInTriangleArrayTest, EdgesCountAndBadIndicesAreIgnored) {
  TMCClassArray<TVector2> points;
  for (const TVector2& p : {TVector2(0, 0), TVector2(1, 0), TVector2(1, 1), TVector2(0, 1)}) points.AddElem(p);
  TMCClassArray<Triangle> triangles;
  triangles.AddElem(Triangle(0, 1, 2));
  triangles.AddElem(Triangle(0, 2, 3));
  // This point is on the diagonal shared by both triangles; the next has y above x and lies in the
  // second triangle alone.
  EXPECT_TRUE(PointIsInTriangleArray(TVector2(0.5f, 0.5f), triangles, points));
  EXPECT_TRUE(PointIsInTriangleArray(TVector2(0.2f, 0.6f), triangles, points));
  EXPECT_FALSE(PointIsInTriangleArray(TVector2(1.5f, 0.5f), triangles, points));
  EXPECT_FALSE(PointIsInTriangleArray(TVector2(0.5f, 0.5f), TMCClassArray<Triangle>(), points));
  TMCClassArray<Triangle> dangling;
  // There are four points, so index 9 refers to none: the triangle must be skipped before its
  // corners are read.
  dangling.AddElem(Triangle(0, 1, 9));
  EXPECT_FALSE(PointIsInTriangleArray(TVector2(0.5f, 0.2f), dangling, points));
}

TEST(PointIsInTriangleArrayTest, TrianglesWithoutAreaHoldNothing) {
  TMCClassArray<TVector2> points;
  for (const TVector2& p : {TVector2(0, 0), TVector2(1, 0), TVector2(2, 0), TVector2(5, 5)}) points.AddElem(p);
  struct Case {
    const char* name;
    Triangle triangle;
  };
  // Without area, the side tests give 0 for points on the line, and for any point at all when the
  // three corners coincide. As edges count as inside, such triangles have to be ruled out
  // separately.
  const Case cases[] = {{"three points on a line", Triangle(0, 1, 2)},
                        {"a corner twice", Triangle(0, 3, 3)},
                        {"one point thrice", Triangle(3, 3, 3)}};
  for (const Case& c : cases) {
    TMCClassArray<Triangle> triangles;
    triangles.AddElem(c.triangle);
    for (const TVector2& p : {TVector2(1, 0), TVector2(7, -3), TVector2(5, 5)})
      EXPECT_FALSE(PointIsInTriangleArray(p, triangles, points)) << c.name << " " << p.x << "," << p.y;
  }
}

TEST(BisectorTest, OppositeDirectionsTurnToThePerpendicular) {
  // Opposite directions add up to zero and leave no bisector, so the first one turned by a quarter
  // is expected. Otherwise the unit directions are added without scaling the sum: (1, 0) + (0, 1)
  // gives (1, 1).
  EXPECT_EQ(BissectDir2D(TVector2(0, 0), TVector2(1, 0), TVector2(-1, 0)), TVector2(0, 1));
  EXPECT_EQ(BissectDir2D(TVector2(0, 0), TVector2(2, 0), TVector2(0, 3)), TVector2(1, 1));
  EXPECT_EQ(BissectDir2(TVector3(0, 0, 1), TVector3(0, 0, -1)), TVector3(1, 0, 0));
  EXPECT_EQ(BissectDir2(TVector3(1, 0, 0), TVector3(-1, 0, 0)), TVector3(0, 1, 0));
}

TEST(PolygonAreaTest, SignFollowsTheTurnOfTheOutline) {
  TMCClassArray<TVector2> square;
  for (const TVector2& p : {TVector2(0, 0), TVector2(1, 0), TVector2(1, 1), TVector2(0, 1)}) square.AddElem(p);
  EXPECT_DOUBLE_EQ(PolygonArea(square), 1.0);
  TMCClassArray<TVector2> clockwise;
  // The index is signed because the loop ends by going below 0; an unsigned one would wrap round
  // and never stop.
  for (int i = 3; i >= 0; --i) clockwise.AddElem(square[i]);
  EXPECT_DOUBLE_EQ(PolygonArea(clockwise), -1.0);
  TMCClassArray<TVector2> two;
  two.AddElem(TVector2(0, 0));
  two.AddElem(TVector2(4, 4));
  EXPECT_DOUBLE_EQ(PolygonArea(two), 0.0);
}

TEST(Base3ToBase2Test, PointIsExpressedInTheBasisOnAPairOfAxesWhereItIsNotFlat) {
  TVector2 out;
  // From the origin (1, 1, 2) the point is (2, 4, 0) away; the second axis has length 2, so the
  // result is 2 and 4 / 2 = 2.
  Base3ToBase2(TVector3(3, 5, 2), TVector3(1, 1, 2), TVector3(1, 0, 0), TVector3(0, 2, 0), TVector3(), out);
  EXPECT_EQ(out, TVector2(2, 2));
  // A vertical plane: x and y alone cannot tell u from v.
  Base3ToBase2(TVector3(0, 3, 4), TVector3(), TVector3(0, 1, 0), TVector3(0, 0, 1), TVector3(), out);
  // In x and y the second axis is (0, 0), which gives a zero determinant; y and z give 1, and the
  // point is 3 times the first axis plus 4 times the second.
  EXPECT_EQ(out, TVector2(3, 4));
}

// A pane whose rays go through the screen point, straight down (orthographic) or fanning
// out from one eye (perspective).
class FakePane final : public I3DEditorHostPanePart {
 public:
  explicit FakePane(bool perspective) : fPerspective(perspective) {}
  MCResult QueryInterface(const MCGUID&, void**) override { return MC_E_NOINTERFACE; }
  // The pane lives on the test's stack, so the count is constant and a release never destroys it.
  uint32 AddRef() override { return 1; }
  uint32 Release() override { return 1; }
  MCResult Project(const TVector3&, TMCPoint&, float&) override { return MC_E_NOTIMPL; }
  int32 GetCameraType() override { return fPerspective ? kCameraPerspective : kCameraTop; }
  MCResult GetCamera(I3DShTreeElement**) override { return MC_E_NOTIMPL; }
  MCResult GetDisplayObject(I3DShDisplayObject**) override { return MC_E_NOTIMPL; }
  MCResult GetExtension(IMCUnknown**) override { return MC_E_NOTIMPL; }
  MCResult InvalidateRender(uint8, uint8) override { return MC_S_OK; }
  MCResult BeginEndUpdate(uint8) override { return MC_S_OK; }
  MCResult SetUpdateState(uint8) override { return MC_S_OK; }
  MCResult ZoomToRect(const TMCRect&) override { return MC_E_NOTIMPL; }
  MCResult Draw(IMCGraphicContext*, const TMCRect*, I3DShSceneDocument*) override { return MC_E_NOTIMPL; }
  // Both kinds of ray start at height 10 and cross z = 0 at the screen coordinates, so points in
  // that plane compare directly with the rectangle. The perspective direction is not of unit
  // length.
  MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) override {
    const TVector3 screen(static_cast<float>(point.x), static_cast<float>(point.y), 0);
    origin = fPerspective ? TVector3(0, 0, 10) : TVector3(screen.x, screen.y, 10);
    direction = fPerspective ? screen - origin : TVector3(0, 0, -1);
    return MC_S_OK;
  }

 private:
  bool fPerspective;
};

TEST(MakeRayPlanesTest, OrthographicViewGivesFourPlanesAndPerspectiveFive) {
  for (const bool perspective : {false, true}) {
    FakePane pane(perspective);
    TMCArray<Plane> planes;
    MakeRayPlanes(planes, &pane, TMCPoint{-1, -1}, TMCPoint{1, 1}, TVector3(0, 0, 5), TVector3(0, 0, -1));
    EXPECT_EQ(planes.GetElemCount(), perspective ? 5u : 4u);
    // The side planes all face the same way round the frustum: the centre of the
    // rectangle lies on one side of each, a point beside the rectangle on the other side
    // of one of them.
    const auto side = [&](uint32 i, const TVector3& p) { return DotProduct(p - planes[i].fPoint, planes[i].fNormal) > 0; };
    const TVector3 centre(0, 0, 0);
    const TVector3 beside(3, 0, 0);
    bool besideOnOtherSide = false;
    // Signs are compared with those of plane 0, so the normals may all face in or all face out.
    // The fifth plane of the perspective view is only counted, not tested here.
    for (uint32 i = 0; i < 4; ++i) {
      EXPECT_EQ(side(i, centre), side(0, centre)) << perspective << " " << i;
      besideOnOtherSide |= side(i, beside) != side(i, centre);
    }
    EXPECT_TRUE(besideOnOtherSide) << perspective;
  }
}

}  // namespace
