#include <gtest/gtest.h>

#include "ShaderTestSupport.h"
#include "runtime/ButtonResponder.h"
#include "runtime/HostShaderComponent.h"
#include "shaders/components/TilingShader2.h"
#include "shaders/components/TilingShader4.h"

namespace {

// Records the UV point and the first UV derivative it is evaluated with.
class TileProbe final : public HostShaderComponent {
 public:
  MCResult GetShadingFlags(ShadingFlags&) override { return MC_S_OK; }
  MCResult DoShade(ShadingOut&, ShadingIn&) override { return MC_S_OK; }
  float GetValue(float& value, uint8&, ShadingIn& in) override {
    fSeenUV = in.fUV;
    value = 1;
    return 1;
  }
  float GetColor(TMCColorRGBA& color, uint8&, ShadingIn& in) override {
    fSeenUV = in.fUV;
    color = {1, 1, 1, 1};
    return 1;
  }
  float GetVector(TVector3& vector, ShadingIn& in) override {
    fSeenDerivative = in.fUVDerivative1;
    vector = TVector3();
    return 1;
  }
  TVector2 fSeenUV, fSeenDerivative;
};

using RowAndCellTilingShaderTest = BoundHostTest;

TEST_F(RowAndCellTilingShaderTest, SeedEventsReseedAndComparisonsFollowTheirFields) {
  ButtonResponder* seed = new ButtonResponder(MakeFourCC("SEED"));
  ButtonResponder* other = new ButtonResponder(MakeFourCC("Type"));
  TilingShader2* rows = new TilingShader2();
  TilingShader2* rows2 = new TilingShader2();
  EXPECT_EQ(rows->GetParamsBufferSize(), 120);
  const int32 before = rows->GetRecord().fSeed;
  EXPECT_EQ(rows->HandleEvent(0, other, nullptr), MC_S_FALSE);
  EXPECT_EQ(rows->GetRecord().fSeed, before);
  EXPECT_TRUE(rows->IsEqualTo(rows2));
  EXPECT_EQ(rows->HandleEvent(0, seed, nullptr), MC_S_OK);
  EXPECT_FALSE(rows->IsEqualTo(rows2));  // the seed moves the noise-driven splits
  rows->GetRecord().fSeed = rows2->GetRecord().fSeed;
  rows->GetRecord().fUnitLength = 3;
  EXPECT_FALSE(rows->IsEqualTo(rows2));  // the unit length sets the row height
  rows->GetRecord().fUnitLength = rows2->GetRecord().fUnitLength;
  rows->GetRecord().fStagger = 0.25f;
  EXPECT_FALSE(rows->IsEqualTo(rows2));

  TilingShader4* cells = new TilingShader4();
  TilingShader4* cells2 = new TilingShader4();
  EXPECT_EQ(cells->GetParamsBufferSize(), 88);
  EXPECT_TRUE(cells->IsEqualTo(cells2));
  EXPECT_EQ(cells->HandleEvent(0, seed, nullptr), MC_S_OK);
  EXPECT_FALSE(cells->IsEqualTo(cells2));  // the seed counts
  EXPECT_FALSE(cells->IsEqualTo(rows));
  for (auto* shader : {static_cast<ShaderBase*>(rows), static_cast<ShaderBase*>(rows2),
                       static_cast<ShaderBase*>(cells), static_cast<ShaderBase*>(cells2)})
    shader->Release();
  seed->Release();
  other->Release();
}

TEST_F(RowAndCellTilingShaderTest, CrosswisePiecesTurnTheDerivativesForTheTile) {
  TileProbe* probe = new TileProbe();
  TilingShader2* shader = new TilingShader2();
  shader->GetRecord().fLayout = MakeFourCC("Op11");
  shader->GetRecord().fUnitLength = 0.5f;  // row height 5, long pieces 100 units
  shader->GetRecord().fTile.Adopt(probe->AsParameterComponent());
  ShadingIn in = MakeShadingIn(0.10f, 0.012f);  // long piece
  in.fUVDerivative1 = TVector2(0.004f, 0);
  in.fUVDerivative2 = TVector2(0, 0.004f);
  TVector3 vector;
  shader->GetVector(vector, in);
  EXPECT_EQ(probe->fSeenDerivative, TVector2(0.004f, 0));
  ShadingIn cross = in;
  cross.fUV = TVector2(1.41f, 0.012f);  // crosswise piece
  shader->GetVector(vector, cross);
  EXPECT_EQ(probe->fSeenDerivative, TVector2(0, -0.004f));
  EXPECT_EQ(cross.fUVDerivative1, TVector2(0.004f, 0));
  EXPECT_EQ(cross.fUVDerivative2, TVector2(0, 0.004f));
  shader->Release();
}

// The tile texture offset belongs to the cell of the shading point even where the last
// supersample around it falls into the next cell.
TEST_F(RowAndCellTilingShaderTest, CellTileIsThatOfTheShadingPoint) {
  TileProbe* probe = new TileProbe();
  TilingShader4* shader = new TilingShader4();
  shader->GetRecord().fTile.Adopt(probe->AsParameterComponent());
  shader->GetRecord().fJointWidth = 0;  // full relief right up to the cell border
  Engine4 engine;
  shader->GetRecord().fPlacement.Get2DTransform(engine.Placement());
  engine.PreProcess(shader->GetRecord());
  // Walk along u (in cells) until the cell (and its texture offset) changes.
  float border = 0;
  engine.ComputeOneSample(0, 0.5f, 0);
  const uint32 first = engine.GetNearestId() / 516432834u;
  for (float u = 0; u < 20; u += 0.0001f) {
    engine.ComputeOneSample(u, 0.5f, 0);
    if (engine.GetNearestId() / 516432834u != first) {
      border = u;
      break;
    }
  }
  ASSERT_GT(border, 0);
  const float u = border - 0.0003f;  // the last supersample lies 0.001 cells further on
  ShadingIn in = MakeShadingIn(u / 10, 0.05f);
  TMCColorRGBA color;
  uint8 fullArea = 0;
  shader->GetColor(color, fullArea, in);
  engine.FindTile(u, 0.5f);
  const float expectedOffset = static_cast<float>(engine.GetNearestId() / 516432834u);
  EXPECT_NEAR(probe->fSeenUV.x - u, expectedOffset, 1e-3);
  shader->Release();
}

}  // namespace
