/*
 * Exercises a tiling shader whose relief runs from 0 in the joints to 1 on the tiles and blends a
 * mortar and a tile sub-shader. Tests write into the shader's own record, announce the change,
 * then shade single points; small probe shaders record what the shader passes on. The shading
 * input carries a one-sample guard, which replaces the four samples of the relief by one. Later
 * tests cover comparison with other shaders, events, and inputs or records that strain the float
 * range, where results must stay finite.
 */
#include "shaders/components/TilingShader1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ShaderTestSupport.h"
#include "runtime/ButtonResponder.h"
#include "runtime/HostShaderComponent.h"

namespace {

// A sub-shader with a fixed bump vector.
class VectorShader final : public HostShaderComponent {
 public:
  explicit VectorShader(TVector3 vector) : fVector(vector) {}
  MCResult GetShadingFlags(ShadingFlags&) override { return MC_S_OK; }
  MCResult DoShade(ShadingOut&, ShadingIn&) override { return MC_S_OK; }
  float GetValue(float&, uint8&, ShadingIn&) override { return 1; }
  float GetColor(TMCColorRGBA&, uint8&, ShadingIn&) override { return 1; }
  float GetVector(TVector3& vector, ShadingIn&) override {
    vector = fVector;
    return 1;
  }
  TVector3 fVector;
};

// Records the UV point it is evaluated at.
class UVProbe final : public HostShaderComponent {
 public:
  MCResult GetShadingFlags(ShadingFlags&) override { return MC_S_OK; }
  MCResult DoShade(ShadingOut&, ShadingIn&) override { return MC_S_OK; }
  float GetValue(float&, uint8&, ShadingIn&) override { return 1; }
  float GetColor(TMCColorRGBA& color, uint8&, ShadingIn& in) override {
    fSeen = in.fUV;
    color = {0, 1, 0, 1};
    return 1;
  }
  float GetVector(TVector3&, ShadingIn&) override { return 1; }
  TVector2 fSeen;
};

// Records the width of every relief sample.
class WidthProbe final : public TilingShader1 {
 public:
  // Notes the width and forwards the call unchanged, so the relief is the real one and the
  // vector's length counts the samples taken.
  float ComputeOneSample(float u, float v, float width) override {
    fWidths.push_back(width);
    return TilingShader1::ComputeOneSample(u, v, width);
  }
  std::vector<float> fWidths;
};

// Some other shader class.
class OtherShader final : public TBasicShader {
 public:
  MCResult QueryInterface(const MCGUID&, void**) override { return MC_E_NOINTERFACE; }
  // The counts do nothing and nothing deletes the object, so a test can place it on the stack.
  uint32 AddRef() override { return 1; }
  uint32 Release() override { return 1; }
};

// Another shader class laid out member for member as the tiling shader: its record
// bytes sit where the tiling shader's would, so only the class tells them apart.
class LookAlikeShader final : public ShaderBase, public TSuperSamplingBase {
 public:
  // Bases and members have to keep the tiling shader's order and types; otherwise the record would
  // sit at another offset and the comparison would no longer depend on the class check.
  PMapTilingShader1 fRecord;
  uint8 fPrepared = 0;
  Engine1 fEngine;
  TThreeShaders fSubShaders;
};

class TilingShader1Test : public BoundHostTest {
 protected:
  // The shader is released before the base TearDown. Whatever fShader holds at this point is
  // released, so a test that swaps in another shader must release the old one itself.
  void TearDown() override {
    fShader->Release();
    BoundHostTest::TearDown();
  }
  PMapTilingShader1& Record() { return fShader->GetRecord(); }
  // Record writes take effect only after this call: the shader keeps what it prepared from the
  // record until it is told of a change.
  void Changed() { fShader->ExtensionDataChanged(); }
  TMCColorRGBA Color(float u, float v) {
    ShadingIn in = MakeShadingIn(u, v);
    TMCColorRGBA color{9, 9, 9, 9};
    uint8 fullArea = 0;
    EXPECT_EQ(fShader->GetColor(color, fullArea, in), 1);
    return color;
  }
  float Value(float u, float v) {
    ShadingIn in = MakeShadingIn(u, v);
    float value = 9;
    uint8 fullArea = 0;
    EXPECT_EQ(fShader->GetValue(value, fullArea, in), 1);
    return value;
  }

  TilingShader1* fShader = new TilingShader1();
};

// With the defaults a cell is 0.1 UV wide; the octagon of cell (2, 3) is centred at
// (0.25, 0.35) and its straight side is the cell edge u = 0.3.
constexpr float kInside[2] = {0.25f, 0.35f};
constexpr float kJointCentre[2] = {0.3f, 0.35f};
// 0.3 - 0.298125 = 0.001875 UV is 0.01875 cells from the edge. The joint's flat bottom ends at
// 0.0125 cells, so the flank rises from there to about 0.025, with this point in its middle at
// relief 0.5.
constexpr float kJointFlank[2] = {0.298125f, 0.35f};  // half way up the flank

TEST_F(TilingShader1Test, HandsTheHostItsRecordAndAnswers) {
  EXPECT_EQ(fShader->GetParamsBufferSize(), 88);
  EXPECT_EQ(fShader->GetExtensionDataBuffer(), &Record());
  EXPECT_EQ(fShader->GetImplementedOutput(), 14u);
  EXPECT_FALSE(fShader->WantsTransform());
  ShadingFlags flags;
  EXPECT_EQ(fShader->GetShadingFlags(flags), MC_S_OK);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(flags.fNeeds[k], k == ShadingFlags::kUV ? 1 : 0) << k;
  EXPECT_EQ(flags.fConstantChannels, 0);
  EXPECT_EQ(fShader->GetWidthSwitch(), 0);
  // What the host may read before any shading is defined.
  EXPECT_EQ(Record().fPadding38[0] | Record().fPadding38[1], 0);
  // The host is handed the record itself, so its padding bytes must hold defined values too;
  // OR-ing them gives 0 only if each one is 0.
  EXPECT_EQ(Record().fPadding61[0] | Record().fPadding61[1] | Record().fPadding61[2], 0);
  EXPECT_EQ(fShader->GetFootprint1(), TVector2());
  EXPECT_EQ(fShader->GetFootprint2(), TVector2());
}

TEST_F(TilingShader1Test, WithoutSubShadersTilesAreWhiteAndJointsBlack) {
  EXPECT_EQ(Color(kInside[0], kInside[1]), (TMCColorRGBA{1, 1, 1, 0}));
  EXPECT_EQ(Value(kInside[0], kInside[1]), 1);
  EXPECT_EQ(Color(kJointCentre[0], kJointCentre[1]), (TMCColorRGBA{0, 0, 0, 0}));
  EXPECT_EQ(Value(kJointCentre[0], kJointCentre[1]), 0);
  // An empty tile counts as white and empty mortar as black, both with alpha 0, so the blend on
  // the flank is a grey equal to the relief itself.
  const TMCColorRGBA flank = Color(kJointFlank[0], kJointFlank[1]);
  const float k = Value(kJointFlank[0], kJointFlank[1]);
  EXPECT_NEAR(k, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(flank.red, k);
  EXPECT_FLOAT_EQ(flank.green, k);
  EXPECT_FLOAT_EQ(flank.blue, k);
  EXPECT_EQ(flank.alpha, 0);
}

TEST_F(TilingShader1Test, BlendsMortarAndTintedTileByTheRelief) {
  Record().fMortar = MakeColorShader(1, 0, 0, 1);
  Record().fTile = MakeColorShader(0, 0, 1, 1);
  Changed();
  EXPECT_EQ(Color(kInside[0], kInside[1]), (TMCColorRGBA{0, 0, 1, 1}));
  EXPECT_EQ(Color(kJointCentre[0], kJointCentre[1]), (TMCColorRGBA{1, 0, 0, 1}));
  // The weights are the relief and its complement, so red and blue add up to 1 whatever the exact
  // relief is.
  const TMCColorRGBA flank = Color(kJointFlank[0], kJointFlank[1]);
  EXPECT_NEAR(flank.red, 0.5f, 1e-3);
  EXPECT_NEAR(flank.blue, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(flank.red + flank.blue, 1);
  EXPECT_EQ(flank.alpha, 1);

  Record().fMortar = MakeValueShader(0.2f);
  Record().fTile = MakeValueShader(0.6f);
  Record().fTint = MakeColorShader(0.5f, 0.5f, 0.5f, 1);
  Changed();
  EXPECT_FLOAT_EQ(Value(kInside[0], kInside[1]), 0.6f);  // no tint on values
  EXPECT_FLOAT_EQ(Value(kJointCentre[0], kJointCentre[1]), 0.2f);
  EXPECT_NEAR(Value(kJointFlank[0], kJointFlank[1]), 0.4f, 1e-3);
  const TMCColorRGBA tinted = Color(kInside[0], kInside[1]);
  // The tint enters with a weight of 0.05: 0.6 x 0.95 = 0.57 plus 0.5 x 0.05 = 0.025 gives 0.595.
  EXPECT_NEAR(tinted.red, 0.6f * 0.95f + 0.025f, 1e-6);
}

TEST_F(TilingShader1Test, TheTileSubShaderSeesTheTileTextureCoordinates) {
  UVProbe* probe = new UVProbe();
  // Adopt takes over the reference that new created, so the test does not release the probe and
  // can read it while the record holds it.
  Record().fTile.Adopt(probe->AsParameterComponent());
  Record().fRotate = 0;
  Changed();
  ShadingIn in = MakeShadingIn(kInside[0], kInside[1]);
  TMCColorRGBA color;
  uint8 fullArea = 0;
  fShader->GetColor(color, fullArea, in);
  EXPECT_EQ(in.fUV, TVector2(kInside[0], kInside[1]));  // the caller's record keeps its point
  // Octagon (4, 6) at local (0, 0): u - 0.5 + (4 rem 9) x 12, v - 0.5 + (6 rem 9) x 12.
  EXPECT_NEAR(probe->fSeen.x, 47.5f, 1e-4);
  EXPECT_NEAR(probe->fSeen.y, 71.5f, 1e-4);
}

TEST_F(TilingShader1Test, OnlyAnExactlyZeroReliefIsPureMortar) {
  Record().fMortar = MakeColorShader(1, 0, 0, 1);
  Changed();
  // The joint's flat bottom ends 0.0125 cells from the edge; a point whose four samples
  // all lie on it is pure mortar, one a little further in already blends.
  EXPECT_EQ(Color(0.3f - 0.0011f, 0.35f), (TMCColorRGBA{1, 0, 0, 1}));
  // This centre is 0.0116 cells from the edge, still within the flat bottom's 0.0125; it blends
  // only because the four samples are spread and at least one lies past that limit.
  const TMCColorRGBA near = Color(0.3f - 0.00116f, 0.35f);
  EXPECT_GT(near.green, 0);  // toward the empty tile's white
  EXPECT_LT(near.green, 0.01f);
}

TEST_F(TilingShader1Test, UnderTheGuardColourAndValueTakeOneSampleWithTheRawWidth) {
  fShader->Release();
  WidthProbe* probe = new WidthProbe();
  // TearDown releases what fShader holds, so the probe passes to the fixture here; the local
  // pointer only gives access to fWidths.
  fShader = probe;
  struct Case {
    TVector2 d1, d2;
    float width;
  };
  // The raw width is the sum of the two derivative lengths, 0.005 + 0.01 = 0.015 in the last case.
  // A sum of 0.0001 is raised to 0.0012207031, and no derivatives at all give 0.002.
  const Case cases[] = {
      {{0, 0}, {0, 0}, 0.002f},
      {{0, 0.0001f}, {0, 0}, 0.0012207031f},
      {{0.003f, 0.004f}, {0, 0.01f}, 0.015f},
  };
  for (const Case& c : cases) {
    ShadingIn in = MakeShadingIn(kInside[0], kInside[1]);
    in.fUVDerivative1 = c.d1;
    in.fUVDerivative2 = c.d2;
    TSuperSamplingBase::SetOneSampleGuard(in, true);
    probe->fWidths.clear();
    TMCColorRGBA color;
    uint8 fullArea = 0;
    probe->GetColor(color, fullArea, in);
    ASSERT_EQ(probe->fWidths.size(), 1u);
    EXPECT_FLOAT_EQ(probe->fWidths[0], c.width);
    EXPECT_TRUE(TSuperSamplingBase::IsOneSampleGuardSet(in));
  }
  // Without the guard: four samples, width 0 for real derivatives (the switch is off).
  ShadingIn in = MakeShadingIn(kInside[0], kInside[1]);
  in.fUVDerivative1 = TVector2(0.01f, 0);
  probe->fWidths.clear();
  float value;
  uint8 fullArea = 0;
  probe->GetValue(value, fullArea, in);
  EXPECT_EQ(probe->fWidths, std::vector<float>(4, 0.0f));
}

TEST_F(TilingShader1Test, VectorIsTheTilesAtFullReliefAndAddsTheReliefBumpOnFlanks) {
  ShadingIn in = MakeShadingIn(kInside[0], kInside[1]);
  TVector3 vector(5, 5, 5);
  fShader->GetVector(vector, in);
  EXPECT_EQ(vector, TVector3());

  TMCCountedPtr<IShParameterComponent> tile;
  tile.Adopt((new VectorShader(TVector3(0.1f, 0.2f, 0.3f)))->AsParameterComponent());
  Record().fTile = tile;
  Changed();
  TSuperSamplingBase::SetOneSampleGuard(in, true);
  fShader->GetVector(vector, in);
  EXPECT_EQ(vector, TVector3(0.1f, 0.2f, 0.3f));

  // On the flank of the straight side the relief falls toward +u.
  ShadingIn flank = MakeShadingIn(kJointFlank[0], kJointFlank[1]);
  // Both derivatives move the point as far in space as in UV, u along x and v along y, so a slope
  // in u appears in the vector's x.
  flank.fUVDerivative1 = TVector2(0.001f, 0);
  flank.fUVDerivative2 = TVector2(0, 0.001f);
  flank.fPointLocDerivative1 = TVector3(0.001f, 0, 0);
  flank.fPointLocDerivative2 = TVector3(0, 0.001f, 0);
  fShader->GetVector(vector, flank);
  // 0.05 is the tile's own x of 0.1 times the flank's relief of about 0.5; the falling relief has
  // to add a positive share on top.
  EXPECT_GT(vector.x, 0.05f);
  EXPECT_TRUE(std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z));
}

TEST_F(TilingShader1Test, PreparesOnceAfterEachChange) {
  // (0.2, 0.3) is a lattice point, inside a diamond; with count 5 it lies on a cell edge.
  const TMCColorRGBA before = Color(0.2f, 0.3f);
  EXPECT_EQ(before, (TMCColorRGBA{1, 1, 1, 0}));
  Record().fCount = 5;
  // fCount has changed but the shader has not been told, so it still shades with the count it
  // prepared.
  EXPECT_EQ(Color(0.2f, 0.3f), before);
  Changed();
  // With 5 cells per UV the point is at 0.2 x 5 = 1 and 0.3 x 5 = 1.5, on a vertical cell edge
  // half way along, hence in the joint.
  const TMCColorRGBA after = Color(0.2f, 0.3f);
  EXPECT_EQ(after, (TMCColorRGBA{0, 0, 0, 0}));
  Record().fCount = 10;
  EXPECT_EQ(Color(0.2f, 0.3f), after);
}

TEST_F(TilingShader1Test, ComparesEveryFieldAndNeverAnotherClass) {
  TilingShader1* other = new TilingShader1();
  EXPECT_TRUE(fShader->IsEqualTo(other));
  TMCCountedPtr<IShParameterComponent> sub = MakeColorShader(1, 1, 1, 1);
  // Each entry changes a single field of a default record; a field added to the record needs an
  // entry here to be covered. The NaN shape must count as a difference although neither < nor >
  // holds for it. The lambdas capture nothing, as they are stored as plain function pointers.
  const std::vector<void (*)(PMapTilingShader1&, IShParameterComponent*)> changes = {
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fLayout = MakeFourCC("Opt2"); },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fCount = 3; },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fShape = std::numeric_limits<float>::quiet_NaN(); },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fRotate = 0; },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fOffset = 0; },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fJointWidth = 0.1f; },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fJointRatio = 0.1f; },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fDepth = 0.2f; },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fSlope1 = MakeFourCC("Opt2"); },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fSlope2 = MakeFourCC("Opt3"); },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fProduct = 0; },
      [](PMapTilingShader1& r, IShParameterComponent* s) { r.fTile = s; },
      [](PMapTilingShader1& r, IShParameterComponent* s) { r.fMortar = s; },
      [](PMapTilingShader1& r, IShParameterComponent* s) { r.fTint = s; },
      [](PMapTilingShader1& r, IShParameterComponent*) { r.fPlacement.fRotation = 1; },
  };
  for (std::size_t k = 0; k < changes.size(); ++k) {
    other->GetRecord() = PMapTilingShader1();
    changes[k](other->GetRecord(), sub);
    EXPECT_FALSE(fShader->IsEqualTo(other)) << k;
  }
  other->GetRecord() = PMapTilingShader1();
  other->GetRecord().fPadding38[0] = 7;
  // Padding bytes must not take part, which rules out a plain byte comparison of the two records.
  EXPECT_TRUE(fShader->IsEqualTo(other));
  other->Release();

  OtherShader foreign;
  EXPECT_FALSE(fShader->IsEqualTo(&foreign));
  LookAlikeShader* lookAlike = new LookAlikeShader();
  // The look-alike carries a default record like fShader's, so comparing the record bytes without
  // checking the class would report equality here.
  EXPECT_FALSE(fShader->IsEqualTo(lookAlike));
  lookAlike->Release();
}

TEST_F(TilingShader1Test, EventsAreNotHandled) {
  ButtonResponder* seed = new ButtonResponder(MakeFourCC("SEED"));
  ButtonResponder* other = new ButtonResponder(MakeFourCC("Type"));
  const PMapTilingShader1 before = Record();
  EXPECT_EQ(fShader->HandleEvent(1, seed, nullptr), 1);
  EXPECT_EQ(fShader->HandleEvent(1, other, nullptr), 1);
  EXPECT_EQ(fShader->HandleEvent(1, nullptr, nullptr), 1);
  EXPECT_EQ(Record().fCount, before.fCount);
  seed->Release();
  other->Release();
}

TEST_F(TilingShader1Test, DegenerateInputsNeverGiveNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  Record().fTint = MakeColorShader(0.5f, 0.5f, 0.5f, 1);
  // This makes 108 combinations: three counts, three scales, three points and four derivatives.
  // The infinite depth goes with count 10 alone, so counts 0 and -1 are tried with an ordinary
  // depth.
  for (int32 count : {0, -1, 10}) {
    for (float scale : {0.0f, 100.0f, nan}) {
      Record().fCount = count;
      Record().fPlacement.fScale = scale;
      Record().fDepth = count == 10 ? inf : 0.1f;
      Changed();
      for (const TVector2 uv : {TVector2(0.31f, 0.42f), TVector2(nan, 0.5f), TVector2(inf, -inf)}) {
        for (const TVector2 d1 : {TVector2(), TVector2(nan, nan), TVector2(1e-5f, 0), TVector2(inf, 0)}) {
          ShadingIn in = MakeShadingIn(uv.x, uv.y);
          in.fUVDerivative1 = d1;
          in.fPointLocDerivative1 = TVector3(nan, 0, 0);
          TMCColorRGBA color;
          float value;
          TVector3 vector;
          uint8 fullArea = 0;
          fShader->GetColor(color, fullArea, in);
          fShader->GetValue(value, fullArea, in);
          fShader->GetVector(vector, in);
          EXPECT_TRUE(std::isfinite(color.red) && std::isfinite(color.green) && std::isfinite(color.blue) &&
                      std::isfinite(color.alpha));
          EXPECT_TRUE(std::isfinite(value));
          EXPECT_TRUE(std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z));
        }
      }
    }
  }
}

// Legal but extreme records: a huge count under a tiny placement scale sends the
// triangular layout's nearest-centre fallback beyond the float range, and a depth near
// the float limit overflows the sums and blends formed from it.
TEST_F(TilingShader1Test, ExtremeFiniteRecordsGiveFiniteResults) {
  struct Case {
    uint32 layout;
    int32 count;
    float uScale, rotation, depth;
  };
  // 2147483647 / 1e-30 is about 2e39, past the float limit of about 3.4e38. Doubling a depth of
  // 3.4e38 overflows to infinity, and the difference of two like infinities is NaN, which would
  // spread through a blend.
  const Case cases[] = {
      {MakeFourCC("Opt4"), 2147483647, 1e-30f, 100, 0.1f},
      {MakeFourCC("Opt4"), 0, 100, 0, -3.4e38f},
      {MakeFourCC("Opt1"), 0, 100, 0, -3.4e38f},
      {MakeFourCC("Op12"), -5, 100, 30, 3.4e38f},
      {MakeFourCC("Opt8"), 2147483647, 1e-30f, 45, -3.4e38f},
  };
  Record().fTint = MakeColorShader(0.5f, 0.5f, 0.5f, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << " " << c.count);
    Record().fLayout = c.layout;
    Record().fCount = c.count;
    Record().fPlacement.fUScale = c.uScale;
    Record().fPlacement.fRotation = c.rotation;
    Record().fDepth = c.depth;
    Changed();
    constexpr int32 kSide = 16;
    // Walks the centres of a 16 x 16 grid over the unit square, with UV derivatives equal to its
    // spacing: pixel 17 is column 1, row 1, at 1.5 / 16 = 0.09375.
    for (int32 pixel = 0; pixel < kSide * kSide; ++pixel) {
      ShadingIn in = MakeShadingIn((static_cast<float>(pixel % kSide) + 0.5f) / kSide,
                                   (static_cast<float>(pixel / kSide) + 0.5f) / kSide);
      in.fUVDerivative1 = TVector2(1.0f / kSide, 0);
      in.fUVDerivative2 = TVector2(0, 1.0f / kSide);
      in.fPointLocDerivative1 = TVector3(1, 0, 0);
      in.fPointLocDerivative2 = TVector3(0, 1, 0);
      TMCColorRGBA color;
      float value = 0;
      TVector3 vector;
      uint8 fullArea = 0;
      fShader->GetColor(color, fullArea, in);
      fShader->GetValue(value, fullArea, in);
      fShader->GetVector(vector, in);
      EXPECT_TRUE(std::isfinite(color.red) && std::isfinite(color.green) && std::isfinite(color.blue) &&
                  std::isfinite(color.alpha));
      EXPECT_TRUE(std::isfinite(value));
      EXPECT_TRUE(std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z));
    }
  }
}

}  // namespace
