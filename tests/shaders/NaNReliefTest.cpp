// A NaN UV point gives relief 0 in every output of the companions of the row and brick
// shaders: the tiling shaders show the mortar there, the grid shaders the tile, never
// NaN.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "shaders/components/GlobalGridShader2.h"
#include "shaders/components/GlobalGridShader3.h"
#include "shaders/components/GlobalTilingShader2.h"
#include "shaders/components/GlobalTilingShader3.h"

namespace {

// Runs the same NaN point through four shader classes; the caller passes the red that relief 0
// must show.
class NaNReliefTest : public BoundHostTest {
 protected:
  template <class Shader>
  void ExpectReliefZero(const char* name, float red) {
    SCOPED_TRACE(name);
    Shader* shader = new Shader();
    // Tile and mortar differ in red, 0.75 against 0.25, so the colour alone tells which one was
    // taken.
    shader->GetRecord().fTile = MakeColorShader(0.75f, 0.75f, 0.75f, 1);
    shader->GetRecord().fMortar = MakeColorShader(0.25f, 0.25f, 0.25f, 1);
    shader->ExtensionDataChanged();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ShadingIn in = MakeShadingIn(nan, nan);
    // The derivatives stay finite, so the point itself is the only source of NaN.
    in.fUVDerivative1 = TVector2(0.001f, 0);
    in.fUVDerivative2 = TVector2(0, 0.001f);
    uint8 fullArea = 0;
    // The starting 9s match neither sub-shader, so an unwritten colour would fail the comparison.
    TMCColorRGBA color{9, 9, 9, 9};
    shader->GetColor(color, fullArea, in);
    EXPECT_FLOAT_EQ(color.red, red);
    float value = -1;
    shader->GetValue(value, fullArea, in);
    // Value and vector are checked only for being finite, while GetColor above and DoShade below
    // must both give the expected red.
    EXPECT_TRUE(std::isfinite(value)) << value;
    TVector3 vector(9, 9, 9);
    shader->GetVector(vector, in);
    EXPECT_TRUE(std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z));
    ShadingOut out;
    shader->DoShade(out, in);
    EXPECT_FLOAT_EQ(out.fColor.red, red);
    shader->Release();
  }
};

TEST_F(NaNReliefTest, ANaNReliefCountsAsZeroInEveryOutput) {
  const float mortar = 0.25f, tile = 0.75f;
  ExpectReliefZero<GlobalTilingShader2>("GlobalTilingShader2", mortar);
  ExpectReliefZero<GlobalTilingShader3>("GlobalTilingShader3", mortar);
  ExpectReliefZero<GlobalGridShader2>("GlobalGridShader2", tile);
  ExpectReliefZero<GlobalGridShader3>("GlobalGridShader3", tile);
}

}  // namespace
