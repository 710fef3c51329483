#include "shaders/engines/Engine1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "shaders/components/PMapTilingShader1.h"

namespace {

// "Opt1" to "Opt9", "Op10" to "Op20".
uint32 Layout(int n) {
  if (n < 10) return MakeFourCC("Opt0") + static_cast<uint32>(n);
  return MakeFourCC("Op00") + static_cast<uint32>((n / 10) << 8) + static_cast<uint32>(n % 10);
}

// The default record (count 10: cells of 0.1 UV, shape 0.5, joint 0.05 with ratio 0.5,
// depth 0.1, smooth flanks) with a tint connected so that tile centres are computed.
class Engine1Test : public BoundHostTest {
 protected:
  void Prepare(int layout) {
    fRecord.fLayout = Layout(layout);
    fRecord.fTint = fTint;
    fRecord.fPlacement.Get2DTransform(fEngine.Placement());
    fEngine.PreProcess(fRecord);
  }
  // The UV point at local (x, y) of cell (i, j).
  static TVector2 At(int i, int j, float x, float y) { return {(i + 0.5f + x) / 10, (j + 0.5f + y) / 10}; }

  TMCCountedPtr<IShParameterComponent> fTint = MakeColorShader(0.5f, 0.5f, 0.5f, 1);
  PMapTilingShader1 fRecord;
  Engine1 fEngine;
};

struct LookupCase {
  int layout;
  float x, y;  // local coordinates in cell (2, 3)
  int32 i, j, kind;
  float centreU, centreV;
  float relief;  // in units of the depth D = 0.01
};

TEST_F(Engine1Test, LatticeLayoutsFindPieceCentreAndRelief) {
  const LookupCase cases[] = {
      {1, 0.1f, 0.05f, 4, 6, 0, 0.25f, 0.35f, 1},         // octagon
      {1, 0.45f, 0.4f, 5, 7, 1, 0.3f, 0.4f, 1},           // diamond at the top-right lattice point
      {1, -0.48125f, 0, 4, 6, 0, 0.25f, 0.35f, 0.5f},     // half way up the flank
      {2, 0.4f, 0.1f, 5, 6, 2, 0.3f, 0.35f, 1},           // right bar, outer half
      {2, 0.49f, 0, 5, 6, 2, 0.3f, 0.35f, 1},             // no joint across a bar at the cell edge
      {2, 0.26f, 0, 5, 6, 2, 0.3f, 0.35f, 0},             // bar against square
      {3, 0, 0.4f, 4, 7, 1, 0.275f, 0.375f, 1},           // top arm
      {3, 0, 0.49f, 4, 7, 1, 0.275f, 0.375f, 0},          // joint between arms at the cell edge
      {5, 0, 0.3f, 4, 7, 1, 0.275f, 0.375f, 1},           // inner strip of the top arm
      {5, 0, 0.45f, 4, 7, 1, 0.275f, 0.3875f, 1},         // outer strip
      {5, 0, 0.375f, 4, 7, 1, 0.275f, 0.375f, 0},         // the split line
      {6, 0.4f, 0.4f, 5, 7, 1, 0.3f, 0.4f, 1},            // lattice square
      {6, 0.245f, 0.245f, 4, 6, 0, 0.25f, 0.35f, 0},        // the notch's inner corner
      {6, 0.24f, 0.1f, 4, 6, 0, 0.25f, 0.35f, 1},         // near one notch edge only
      {7, 0.4f, 0.1f, 5, 6, 6, 0.3f, 0.35f, 1},           // right bar
      {7, 0.24f, 0, 4, 6, 0, 0.25f, 0.35f, 0},            // centre square against bar
      {8, 0.4f, -0.1f, 8, 9, 10, 0.3f, 0.33333334f, 1},   // lower half bar
      {8, 0.4f, 0.1f, 8, 10, 6, 0.3f, 0.36666667f, 1},    // upper half bar
      {8, 0.4f, 0, 8, 9, 10, 0.3f, 0.33333334f, 0},       // the cut in the middle of the bar
      {9, 0.45f, 0.45f, 5, 7, 1, 0.3f, 0.4f, 1},          // inscribed square
      {9, 0.3f, 0.48f, 5, 7, 5, 0.28125f, 0.4f, 0.78028f},  // tip, on the diamond's flank
      {10, 0.45f, 0.45f, 5, 7, 1, 0.29375f, 0.39375f, 1},  // quarter of the square
      {10, 0.49f, 0.45f, 5, 7, 1, 0.29375f, 0.39375f, 0},  // cut along the cell edge
      {11, 0.45f, 0.45f, 5, 7, 1, 0.3f, 0.4f, 0.372583f},  // inner diamond, on its flank
      {11, 0.45f, 0.35f, 5, 7, 5, 0.29166667f, 0.39166667f, 1},  // ring
      {12, 0.45f, 0.45f, 5, 7, 1, 0.296875f, 0.396875f, 0.372583f},  // inner quarter
      {12, 0.49f, 0.47f, 5, 7, 1, 0.296875f, 0.396875f, 0},          // cut along the cell edge
      {13, -0.2f, 0.2f, 4, 6, 1, 0.21666667f, 0.38333334f, 1},      // upper-left half
      {13, 0.1f, 0.1f, 4, 6, 1, 0.21666667f, 0.38333334f, 0},       // on the diagonal
      {13, 0.3f, -0.3f, 4, 6, 0, 0.28333334f, 0.31666666f, 1},      // lower-right half
      {13, -0.49f, 0, 4, 6, 1, 0.21666667f, 0.38333334f, 0},        // along the cell edge
      {14, -0.3f, 0.1f, 4, 7, 3, 0.21666667f, 0.4f, 1},              // left triangle
      {14, 0.1f, 0.3f, 5, 7, 2, 0.3f, 0.43333334f, 1},               // top
      {14, 0.1f, -0.3f, 4, 6, 1, 0.25f, 0.31666666f, 1},             // bottom
      {14, 0.3f, 0.1f, 4, 7, 0, 0.28333334f, 0.4f, 1},               // right, sharing the left's index
      {14, 0, 0, 4, 7, 3, 0.21666667f, 0.4f, 0},                     // the centre, where they meet
      {14, 0.2f, 0.21f, 5, 7, 2, 0.3f, 0.43333334f, 0},              // next to a diagonal
      {15, -0.3f, -0.1f, 4, 6, 7, 0.23333333f, 0.33333333f, 1},     // lower-left quarter, upper piece
      {15, -0.4f, -0.3f, 4, 6, 6, 0.21666667f, 0.31666667f, 1},     // lower-left quarter, lower piece
      {15, 0.3f, 0.1f, 5, 7, 0, 0.33333333f, 0.41666667f, 1},       // upper-right quarter
      {15, -0.1f, 0.3f, 4, 7, 5, 0.23333333f, 0.43333334f, 1},      // upper-left, falling diagonal
      {15, 0.005f, 0.3f, 5, 7, 1, 0.31666667f, 0.43333334f, 0},     // on the quarter line x = 0
      {16, -0.1f, 0.3f, 4, 7, 5, 0.23333333f, 0.41666667f, 1},      // upper-left, rising diagonal
      {16, -0.4f, 0.3f, 4, 7, 4, 0.21666667f, 0.43333334f, 1},
      {16, -0.2f, 0.3f, 4, 7, 5, 0.23333333f, 0.41666667f, 0},      // on that diagonal
      {17, 0.3f, 0.05f, 4, 6, 8, 0.28333334f, 0.35f, 1},            // right quarter, middle
      {17, 0.3f, 0.15f, 4, 6, 7, 0.28333334f, 0.36666667f, 1},      // right quarter, upper side
      {17, 0.05f, -0.3f, 4, 6, 11, 0.25f, 0.31666666f, 1},          // bottom quarter, middle
      {17, -0.2f, -0.3f, 4, 6, 9, 0.23333333f, 0.31666666f, 1},     // bottom quarter, left side
      {17, -0.05f, 0.3f, 4, 6, 2, 0.25f, 0.38333334f, 1},           // top quarter, middle
      {17, 0, 0, 4, 6, 11, 0.25f, 0.31666666f, 0},                  // the centre, where all meet
  };
  for (const LookupCase& c : cases) {
    Prepare(c.layout);
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    fEngine.GetLocalUVCoordinates(At(2, 3, c.x, c.y), u, v, i, j);
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " at (" << c.x << ", " << c.y << ")");
    EXPECT_NEAR(u, c.x, 1e-5);
    EXPECT_NEAR(v, c.y, 1e-5);
    EXPECT_EQ(i, c.i);
    EXPECT_EQ(j, c.j);
    EXPECT_EQ(fEngine.GetPieceKind(), c.kind);
    EXPECT_NEAR(fEngine.GetTileCenter().x, c.centreU, 1e-6);
    EXPECT_NEAR(fEngine.GetTileCenter().y, c.centreV, 1e-6);
    EXPECT_NEAR(fEngine.ComputeOneSample(c.x, c.y, 0), c.relief * 0.01f, 2e-6);
  }
}

TEST_F(Engine1Test, HexagonsShareTheirCentreAcrossTheirTriangles) {
  Prepare(4);
  const float side = 5 / 0.8660254f;
  // Points around the hexagon at pattern (1.5 R, h) = (8.66, 5), one per sector.
  TVector2 centre;
  for (int sector = 0; sector < 6; ++sector) {
    const double angle = (sector * 60 + 30) * 3.14159265358979 / 180;
    const TVector2 pattern(1.5f * side + 3 * static_cast<float>(std::cos(angle)),
                           5 + 3 * static_cast<float>(std::sin(angle)));
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    fEngine.GetLocalUVCoordinates(pattern / 100, u, v, i, j);
    EXPECT_NEAR(fEngine.GetTileCenter().x, 0.0866025f, 1e-6) << sector;
    EXPECT_NEAR(fEngine.GetTileCenter().y, 0.05f, 1e-6) << sector;
    EXPECT_NEAR(u, 3 * std::cos(angle) / side, 1e-5) << sector;
    EXPECT_NEAR(v, 3 * std::sin(angle) / side, 1e-5) << sector;
    EXPECT_FLOAT_EQ(fEngine.ComputeOneSample(u, v, 0), 0.01f) << sector;
  }
  float u = 0, v = 0;
  int32 i = 0, j = 0;
  fEngine.GetLocalUVCoordinates(TVector2(0.088f, 0.052f), u, v, i, j);
  EXPECT_EQ(i, 1);  // the hexagon's centre (1.5 R, h)
  EXPECT_EQ(j, 1);
  // Corners and flat sides are joints.
  EXPECT_EQ(fEngine.ComputeOneSample(1, 0, 0), 0);
  EXPECT_NEAR(fEngine.ComputeOneSample(0, 0.8660254f, 0), 0, 1e-6);
}

// Every point of a hexagon has its centre's indices, and so one texture offset; near
// lattice vertices far out the point still finds a hexagon within R of it.
TEST_F(Engine1Test, HexagonsHaveOneIndexAndNearVerticesFindTheirCentre) {
  Prepare(4);
  const float side = 5 / 0.8660254f, h = 5;
  for (const TVector2 centre : {TVector2(1.5f * side, h), TVector2(-3 * side, -2 * h), TVector2(0, 4 * h)}) {
    int32 firstI = 0, firstJ = 0;
    for (int k = 0; k < 36; ++k) {
      const double angle = k * 10.0 * 3.14159265358979 / 180;
      const float r = 0.95f * h * static_cast<float>(1 + (k % 3)) / 3;  // inside the inscribed circle
      const TVector2 pattern(centre.x + r * static_cast<float>(std::cos(angle)),
                             centre.y + r * static_cast<float>(std::sin(angle)));
      float u = 0, v = 0;
      int32 i = 0, j = 0;
      fEngine.GetLocalUVCoordinates(pattern / 100, u, v, i, j);
      if (k == 0) {
        firstI = i;
        firstJ = j;
      }
      EXPECT_EQ(i, firstI) << k;
      EXPECT_EQ(j, firstJ) << k;
      EXPECT_NEAR(fEngine.GetLocalTileU(u, i, v, j) - u, fEngine.GetLocalTileU(0, firstI, 0, firstJ), 1e-4) << k;
    }
  }
  for (const float far : {1e3f, -3.7e4f, 1e5f})
    for (int corner = 0; corner < 6; ++corner) {
      // A hexagon corner near (far, far / 2), nudged by a hair in each direction.
      const float n = std::round(far / (1.5f * side)), m = n + 2 * std::round((far / 2 / h - n) / 2);
      const double angle = corner * 60.0 * 3.14159265358979 / 180;
      for (const float nudge : {-1e-3f, 0.0f, 1e-3f}) {
        const TVector2 pattern(1.5f * side * n + side * static_cast<float>(std::cos(angle)) + nudge,
                               h * m + side * static_cast<float>(std::sin(angle)) - nudge);
        float u = 0, v = 0;
        int32 i = 0, j = 0;
        fEngine.GetLocalUVCoordinates(pattern / 100, u, v, i, j);
        ASSERT_TRUE(std::isfinite(u) && std::isfinite(v)) << far << " " << corner;
        EXPECT_LE(u * u + v * v, 1.0f + 0.05f) << far << " corner " << corner << " nudge " << nudge;
      }
    }
}

// Around the hexagon at pattern (1.5 R, h) = (8.66, 5): the two sectors of each rhombus
// share one index and one tile centre.
TEST_F(Engine1Test, RhombiJoinTwoSectorsOfAHexagon) {
  Prepare(18);
  const float side = 5 / 0.8660254f, cx = 1.5f * side, cy = 5;
  struct Case {
    int degrees;
    int32 kind;
    float centreX, centreY;  // pattern units
  };
  // Each rhombus's first sector comes first: 3 before 4, 1 before 2, 5 before 6.
  const Case cases[] = {{30, 3, cx + 2.5f, cy},        {330, 4, cx + 2.5f, cy},       {150, 1, cx - 1.25f, cy + 2.5f},
                        {90, 2, cx - 1.25f, cy + 2.5f}, {270, 5, cx - 1.25f, cy - 2.5f}, {210, 6, cx - 1.25f, cy - 2.5f}};
  int32 firstI[7] = {}, firstJ[7] = {};
  for (const Case& c : cases) {
    const double angle = c.degrees * 3.14159265358979 / 180;
    const TVector2 pattern(cx + 3 * static_cast<float>(std::cos(angle)), cy + 3 * static_cast<float>(std::sin(angle)));
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    fEngine.GetLocalUVCoordinates(pattern / 100, u, v, i, j);
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
    EXPECT_EQ(fEngine.GetPieceKind(), c.kind);
    EXPECT_NEAR(fEngine.GetTileCenter().x * 100, c.centreX, 1e-4);
    EXPECT_NEAR(fEngine.GetTileCenter().y * 100, c.centreY, 1e-4);
    EXPECT_NEAR(u, 3 * std::cos(angle) / side, 1e-5);
    EXPECT_NEAR(v, 3 * std::sin(angle) / side, 1e-5);
    const int partner = c.kind == 3 || c.kind == 4 ? 3 : (c.kind == 1 || c.kind == 2 ? 1 : 5);
    if (c.kind == partner) {
      firstI[partner] = i;
      firstJ[partner] = j;
    } else {
      EXPECT_EQ(i, firstI[partner]);
      EXPECT_EQ(j, firstJ[partner]);
    }
  }
  // Inside a rhombus full relief; its corners and sides are joints.
  EXPECT_FLOAT_EQ(fEngine.ComputeOneSample(0.5f, 0, 0), 0.01f);
  EXPECT_FLOAT_EQ(fEngine.ComputeOneSample(-0.25f, 0.433f, 0), 0.01f);
  EXPECT_EQ(fEngine.ComputeOneSample(0, 0, 0), 0);
  EXPECT_EQ(fEngine.ComputeOneSample(1, 0, 0), 0);
  EXPECT_NEAR(fEngine.ComputeOneSample(0.75f, 0.4330127f, 0), 0, 1e-6);  // on the side (0.5, k)-(1, 0)
  // Texture: the rhombus around +u as is, the others turned onto it.
  fRecord.fOffset = 0;
  Prepare(18);
  float u = 0, v = 0;
  int32 i = 0, j = 0;
  fEngine.GetLocalUVCoordinates(TVector2(cx - 1.5f, cy + 2.598f) / 100, u, v, i, j);  // kind 1 or 2
  EXPECT_NEAR(fEngine.GetLocalTileU(u, i, v, j), (u - 1.7320508f * v) / 4 + 0.5f, 1e-6);
  EXPECT_NEAR(fEngine.GetLocalTileV(u, i, v, j), (1.7320508f * u + v) / 4 + 0.5f, 1e-6);
}

// The large triangle of a hexagon keeps one index and the centre's tile centre in
// every sector; each small triangle takes the centre of its rhombus.
TEST_F(Engine1Test, HexagonsSplitIntoOneLargeAndThreeSmallTriangles) {
  Prepare(19);
  const float side = 5 / 0.8660254f, cx = 1.5f * side, cy = 5;
  const auto at = [&](int degrees, float radius, int32& i, int32& j) {
    const double angle = degrees * 3.14159265358979 / 180;
    const TVector2 pattern(cx + radius * side * static_cast<float>(std::cos(angle)),
                           cy + radius * side * static_cast<float>(std::sin(angle)));
    float u = 0, v = 0;
    fEngine.GetLocalUVCoordinates(pattern / 100, u, v, i, j);
    return fEngine.ComputeOneSample(u, v, 0);
  };
  int32 firstI = 0, firstJ = 0;
  for (int degrees : {10, 80, 140, 200, 260, 320}) {
    int32 i = 0, j = 0;
    EXPECT_FLOAT_EQ(at(degrees, 0.3f, i, j), 0.01f) << degrees;
    EXPECT_EQ(fEngine.GetPieceKind(), 1) << degrees;
    EXPECT_NEAR(fEngine.GetTileCenter().x * 100, cx, 1e-4) << degrees;
    EXPECT_NEAR(fEngine.GetTileCenter().y * 100, cy, 1e-4) << degrees;
    if (degrees == 10) {
      firstI = i;
      firstJ = j;
    }
    EXPECT_EQ(i, firstI) << degrees;
    EXPECT_EQ(j, firstJ) << degrees;
  }
  struct Small {
    int degrees;
    int32 kind;
    float centreX, centreY;
  };
  for (const Small& c : {Small{10, 2, cx + 2.5f, cy}, Small{245, 3, cx - 1.25f, cy - 2.5f},
                         Small{115, 4, cx - 1.25f, cy + 2.5f}}) {
    int32 i = 0, j = 0;
    EXPECT_FLOAT_EQ(at(c.degrees, 0.8f, i, j), 0.01f) << c.degrees;
    EXPECT_EQ(fEngine.GetPieceKind(), c.kind) << c.degrees;
    EXPECT_NEAR(fEngine.GetTileCenter().x * 100, c.centreX, 1e-4) << c.degrees;
    EXPECT_NEAR(fEngine.GetTileCenter().y * 100, c.centreY, 1e-4) << c.degrees;
  }
  EXPECT_EQ(fEngine.ComputeOneSample(0.5f, 0.2f, 0), 0);  // the long diagonal of a rhombus
  EXPECT_EQ(fEngine.ComputeOneSample(1, 0, 0), 0);
}

// The class-1 hexagon at (1.5 R, h) with its class-2 partner above and its class-3
// partner below to the right: one index and one tile centre (their shared corner), and
// no joint where they meet.
TEST_F(Engine1Test, ClustersJoinThreeHexagonsAtTheirSharedCorner) {
  Prepare(20);
  const float side = 5 / 0.8660254f, h = 5, cx = 1.5f * side, cy = h;
  struct Member {
    float x, y;  // hexagon centre
    int32 hexClass;
  };
  int32 firstI = 0, firstJ = 0;
  bool first = true;
  for (const Member& member : {Member{cx, cy, 1}, Member{cx + 1.5f * side, cy + h, 2},
                               Member{cx + 1.5f * side, cy - h, 3}})
    for (int degrees = 10; degrees < 360; degrees += 60) {
      const double angle = degrees * 3.14159265358979 / 180;
      const TVector2 pattern(member.x + 0.4f * side * static_cast<float>(std::cos(angle)),
                             member.y + 0.4f * side * static_cast<float>(std::sin(angle)));
      float u = 0, v = 0;
      int32 i = 0, j = 0;
      fEngine.GetLocalUVCoordinates(pattern / 100, u, v, i, j);
      SCOPED_TRACE(testing::Message() << "class " << member.hexClass << " at " << degrees << " degrees");
      EXPECT_EQ(fEngine.GetPieceKind(), member.hexClass);
      EXPECT_NEAR(fEngine.GetTileCenter().x * 100, cx + side, 1e-4);
      EXPECT_NEAR(fEngine.GetTileCenter().y * 100, cy, 1e-4);
      if (first) {
        firstI = i;
        firstJ = j;
        first = false;
      }
      EXPECT_EQ(i, firstI);
      EXPECT_EQ(j, firstJ);
    }
  // Near the shared corner, inside the class-1 hexagon: no joint; at its far corner one.
  float u = 0, v = 0;
  int32 i = 0, j = 0;
  fEngine.GetLocalUVCoordinates(TVector2(cx + 0.95f * side, cy) / 100, u, v, i, j);
  EXPECT_FLOAT_EQ(fEngine.ComputeOneSample(u, v, 0), 0.01f);
  fEngine.GetLocalUVCoordinates(TVector2(cx - 0.999f * side, cy) / 100, u, v, i, j);
  EXPECT_NEAR(fEngine.ComputeOneSample(u, v, 0), 0, 1e-6);
}

TEST_F(Engine1Test, TextureCoordinatesTurnWithSlantedPiecesAndShiftPerTile) {
  Prepare(7);
  float u = 0, v = 0;
  int32 i = 0, j = 0;
  fEngine.GetLocalUVCoordinates(At(2, 3, 0.4f, 0.1f), u, v, i, j);
  EXPECT_NEAR(fEngine.GetLocalTileU(u, i, v, j), 0.1f - 0.5f + 72, 1e-4);  // v - 0.5 + (6 rem 9) x 12
  EXPECT_NEAR(fEngine.GetLocalTileV(u, i, v, j), 0.4f - 0.5f + 60, 1e-4);  // u - 0.5 + (5 rem 9) x 12

  fRecord.fRotate = 0;
  fRecord.fOffset = 0;
  Prepare(7);
  fEngine.GetLocalUVCoordinates(At(2, 3, 0.4f, 0.1f), u, v, i, j);
  EXPECT_NEAR(fEngine.GetLocalTileU(u, i, v, j), -0.1f, 1e-5);
  EXPECT_NEAR(fEngine.GetLocalTileV(u, i, v, j), -0.4f, 1e-5);

  // A negative index gives a negative offset: the remainder truncates toward zero.
  fRecord.fRotate = 1;
  fRecord.fOffset = 1;
  Prepare(1);
  fEngine.GetLocalUVCoordinates(At(-6, 0, 0, 0), u, v, i, j);
  EXPECT_EQ(i, -12);
  EXPECT_NEAR(fEngine.GetLocalTileU(u, i, v, j), -36, 1e-5);
}

struct TextureCase {
  int layout;
  bool rotate, offset;
  float x, y;  // local coordinates in cell (2, 3)
  int32 kind;
  float u, v;
};

TEST_F(Engine1Test, TextureCoordinatesFollowEachPiece) {
  constexpr float k = 0.70710677f;
  const TextureCase cases[] = {
      {1, true, false, 0.45f, 0.4f, 1, -0.15f * k, 0.05f * k},
      {1, true, false, 0.45f, -0.4f, 2, 0.05f * k, -0.15f * k},
      {1, true, false, -0.45f, -0.4f, 3, 0.15f * k, -0.05f * k},
      {1, true, false, -0.45f, 0.4f, 4, -0.05f * k, 0.15f * k},
      {1, false, false, -0.45f, -0.4f, 3, 0.05f, 0.1f},
      {2, true, true, 0.1f, 0.4f, 1, 0.4f - 0.5f + 14, 0.1f + 8},  // v - 0.5 + 2J, u + 2I
      {2, false, false, 0.1f, -0.4f, 3, 0.1f, 0.1f},
      {3, true, false, 0, -0.4f, 3, -0.4f, 0},
      {6, true, false, 0.4f, -0.4f, 2, -0.1f, 0.1f},
      {8, true, false, 0.4f, -0.1f, 10, -0.6f, -0.1f},
      {9, true, false, -0.45f, -0.32f, 12, -0.82f, 0.05f},
      {11, true, false, 0.45f, 0.35f, 5, -0.2f * k, 0.1f * k},
      {11, true, false, 0.45f, -0.35f, 6, 0.1f * k, -0.2f * k},
      {12, false, false, -0.45f, 0.35f, 8, 0.05f, -0.15f},
      {13, true, false, 0.3f, -0.3f, 0, 0, -0.4f * k},                 // (u + v) k, (u - v - 1) k
      {13, true, false, -0.2f, 0.2f, 1, 0, 0.6f * k},                  // (u - v + 1) k
      {13, false, true, -0.2f, 0.2f, 1, -0.7f + 48, -0.3f + 72},       // (4 rem 9) x 12, (6 rem 9) x 12
      {14, true, false, -0.3f, 0.1f, 3, -0.4f, -0.8f},                 // turned: v - 0.5, u - 0.5
      {14, true, false, 0.1f, 0.3f, 2, -0.4f, -0.2f},                  // top keeps its frame
      {14, false, false, -0.3f, 0.1f, 3, -0.8f, -0.4f},
      {15, true, false, -0.3f, -0.1f, 7, -0.2f * k, -0.4f * k},
      {15, true, false, 0.3f, 0.1f, 0, -0.1f * k, -0.3f * k},
      {15, false, false, 0.3f, 0.1f, 0, -0.2f, -0.4f},
      {16, true, false, -0.1f, 0.3f, 5, 0.2f * k, 0.6f * k},
      {16, true, false, -0.4f, 0.3f, 4, -0.1f * k, -0.7f * k},
      {17, true, false, -0.05f, 0.3f, 2, -0.2f, -0.55f},                // turned: v - 0.5, u - 0.5
      {17, true, false, 0.3f, 0.05f, 8, -0.2f, -0.45f},
  };
  for (const TextureCase& c : cases) {
    fRecord.fRotate = c.rotate;
    fRecord.fOffset = c.offset;
    Prepare(c.layout);
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    fEngine.GetLocalUVCoordinates(At(2, 3, c.x, c.y), u, v, i, j);
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " at (" << c.x << ", " << c.y << ")");
    EXPECT_EQ(fEngine.GetPieceKind(), c.kind);
    EXPECT_NEAR(fEngine.GetLocalTileU(u, i, v, j), c.u, 1e-5);
    EXPECT_NEAR(fEngine.GetLocalTileV(u, i, v, j), c.v, 1e-5);
  }
}

// The lattice layouts at local (u, v) (hexagon radius units) from a hexagon centre:
// "Op18" turns the rhombi around 120 and 240 degrees onto the one around +u, "Op19" the
// small triangles at (-0.5, -k) and (-0.5, k) onto the one at (1, 0), "Op20" shifts each
// hexagon of a cluster by its place in the cluster and ignores the rotate flag.
TEST_F(Engine1Test, LatticeTextureCoordinatesFollowRhombiTrianglesAndClusters) {
  const float side = 5 / 0.8660254f, h = 5, cx = 1.5f * side, cy = h;
  struct Case {
    int layout;
    bool rotate;
    float centreX, centreY;  // pattern units
    float u, v;
    int32 kind;  // -1: either triangle of the rhombus
    float textureU, textureV;
  };
  const Case cases[] = {
      {18, true, cx, cy, 0.5f, 0.1f, -1, 0.75f, 0.55f},                 // around +u: u/2 + 0.5, v/2 + 0.5
      {18, true, cx, cy, -0.25f, -0.4330127f, -1, 0.25f, 0.5f},         // around 240: (u + 3^.5 v)/4, (v - 3^.5 u)/4
      {18, true, cx, cy, -0.25f, 0.4330127f, -1, 0.25f, 0.5f},          // around 120: (u - 3^.5 v)/4, (3^.5 u + v)/4
      {18, false, cx, cy, -0.25f, 0.4330127f, -1, 0.375f, 0.7165064f},  // not turned
      {19, true, cx, cy, -0.5f, 0, 1, 0.25f, 0.5f},                     // the large triangle as is
      {19, true, cx, cy, 0.75f, 0, 2, 0.875f, 0.5f},                    // the small one at (1, 0) as is
      {19, true, cx, cy, -0.4f, -0.6928203f, 3, 0.1f, 0.5f},            // (u + 3^.5 v)/4, (v - 3^.5 u)/4
      {19, true, cx, cy, -0.4f, 0.6928203f, 4, 0.1f, 0.5f},             // (u - 3^.5 v)/4, (3^.5 u + v)/4
      {19, false, cx, cy, -0.4f, -0.6928203f, 3, 0.3f, 0.1535898f},     // not turned
      {20, true, cx, cy, 0.2f, 0.1f, 1, 0.6f, 0.55f},
      {20, true, cx + 1.5f * side, cy + h, 0.2f, 0.1f, 2, 1.35f, 0.9830127f},  // u/2 + 1.25, v/2 + k/2 + 0.5
      {20, false, cx + 1.5f * side, cy + h, 0.2f, 0.1f, 2, 1.35f, 0.9830127f},
      {20, true, cx + 1.5f * side, cy - h, 0.2f, 0.1f, 3, 1.35f, 0.1169873f},  // v/2 - k/2 + 0.5
  };
  for (const Case& c : cases) {
    fRecord.fRotate = c.rotate;
    fRecord.fOffset = 0;
    Prepare(c.layout);
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    fEngine.GetLocalUVCoordinates(TVector2(c.centreX + c.u * side, c.centreY + c.v * side) / 100, u, v, i, j);
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " at (" << c.u << ", " << c.v << ")");
    EXPECT_NEAR(u, c.u, 1e-4);
    EXPECT_NEAR(v, c.v, 1e-4);
    if (c.kind >= 0) {
      EXPECT_EQ(fEngine.GetPieceKind(), c.kind);
    }
    EXPECT_NEAR(fEngine.GetLocalTileU(u, i, v, j), c.textureU, 1e-4);
    EXPECT_NEAR(fEngine.GetLocalTileV(u, i, v, j), c.textureV, 1e-4);
  }
}

TEST_F(Engine1Test, UnknownLayoutLeavesOutputsAndHasNoRelief) {
  for (uint32 code : {MakeFourCC("Opt0"), MakeFourCC("Op21"), MakeFourCC("xxxx")}) {
    fRecord.fLayout = code;
    fRecord.fPlacement.Get2DTransform(fEngine.Placement());
    fEngine.PreProcess(fRecord);
    float u = 7, v = 8;
    int32 i = 9, j = 10;
    fEngine.GetLocalUVCoordinates(TVector2(0.3f, 0.3f), u, v, i, j);
    EXPECT_EQ(u, 7);
    EXPECT_EQ(v, 8);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(j, 10);
    EXPECT_EQ(fEngine.ComputeOneSample(0.1f, 0.1f, 0), 0);
    EXPECT_EQ(fEngine.GetLocalTileU(0.1f, 1, 0.1f, 1), 0);
  }
}

// The octagon's flank at a fifth of its rise: local x = -0.485 lies 0.015 cells in from
// the cell edge, the joint's flat bottom ends at 0.0125 and its flank at 0.025.
TEST_F(Engine1Test, UnknownSlopeCodesAndOutOfRangeJointsTakeFixedValues) {
  const auto relief = [&](float x = -0.485f) {
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    fEngine.GetLocalUVCoordinates(At(2, 3, x, 0), u, v, i, j);
    return fEngine.ComputeOneSample(u, v, 0);
  };
  fRecord.fSlope1 = fRecord.fSlope2 = MakeFourCC("Opt3");
  Prepare(1);
  EXPECT_NEAR(relief(), 0.296f * 0.01f, 1e-5);
  fRecord.fSlope1 = fRecord.fSlope2 = MakeFourCC("Zzz9");
  Prepare(1);
  EXPECT_NEAR(relief(), 0.104f * 0.01f, 1e-5);  // the smooth step of "Opt1"
  fRecord.fSlope1 = fRecord.fSlope2 = MakeFourCC("Opt1");
  fRecord.fJointRatio = 3;  // acts as 1: a step at the joint's half width
  Prepare(1);
  EXPECT_EQ(relief(), 0);
  EXPECT_NEAR(relief(-0.47f), 0.01f, 1e-7);
  fRecord.fJointRatio = 0.5f;
  fRecord.fJointWidth = std::numeric_limits<float>::quiet_NaN();  // no joint
  Prepare(1);
  EXPECT_NEAR(relief(), 0.01f, 1e-7);
}

TEST_F(Engine1Test, TileCentreIsKeptWithoutATint) {
  Prepare(1);
  float u, v;
  int32 i, j;
  fEngine.GetLocalUVCoordinates(At(2, 3, 0, 0), u, v, i, j);
  const TVector2 first = fEngine.GetTileCenter();
  fTint = nullptr;
  Prepare(1);
  fEngine.GetLocalUVCoordinates(At(7, 7, 0, 0), u, v, i, j);
  EXPECT_EQ(fEngine.GetTileCenter(), first);
}

TEST_F(Engine1Test, DegenerateRecordsAndPointsGiveFiniteResults) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    int32 count;
    float scale, shape, depth;
    TVector2 uv;
  };
  const Case cases[] = {
      {"count 0", 0, 100, 0.5f, 0.1f, {0.31f, 0.42f}},
      {"negative count", -3, 100, 0.5f, 0.1f, {0.31f, 0.42f}},
      {"scale 0", 10, 0, 0.5f, 0.1f, {0.31f, 0.42f}},
      {"NaN shape and depth", 10, 100, nan, nan, {0.31f, 0.42f}},
      {"infinite depth", 10, 100, 0.5f, inf, {0.31f, 0.42f}},
      {"NaN point", 10, 100, 0.5f, 0.1f, {nan, nan}},
      {"huge point", 10, 100, 0.5f, 0.1f, {1e30f, -1e30f}},
      {"tiny scale", 10, 1e-30f, 0.5f, 0.1f, {0.31f, 0.42f}},
  };
  for (int layout = 1; layout <= 20; ++layout) {
    for (const Case& c : cases) {
      fRecord.fCount = c.count;
      fRecord.fPlacement.fScale = c.scale;
      fRecord.fShape = c.shape;
      fRecord.fDepth = c.depth;
      Prepare(layout);
      float u = 0, v = 0;
      int32 i = 0, j = 0;
      fEngine.GetLocalUVCoordinates(c.uv, u, v, i, j);
      SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << c.name);
      EXPECT_TRUE(std::isfinite(u) && std::isfinite(v));
      EXPECT_TRUE(std::isfinite(fEngine.GetTileCenter().x) && std::isfinite(fEngine.GetTileCenter().y));
      const float relief = fEngine.ComputeOneSample(u, v, 0);
      EXPECT_TRUE(std::isfinite(relief));
      EXPECT_GE(relief, 0);
      EXPECT_LE(relief, fEngine.GetDepth());
      EXPECT_TRUE(std::isfinite(fEngine.GetLocalTileU(u, i, v, j)));
      EXPECT_TRUE(std::isfinite(fEngine.GetLocalTileV(u, i, v, j)));
    }
  }
}

}  // namespace
