/*
 * Pins down a woven pattern: which thread is on top at a crossing, how its profile rises from the
 * gap, and what the thread and gap sub-shaders are asked with. GetLocalUVCoordinates finds the
 * cell and leaves in the shader which threads cover the point; HasColumn, HasRow and
 * ComputeOneSample then work from that state, so the lookup has to come first. Record changes are
 * followed by PreProcess or ExtensionDataChanged before shading. The last test covers a companion
 * shader that works through DoShade.
 */
#include "shaders/components/WeaveShader1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ShaderTestSupport.h"
#include "runtime/HostShaderComponent.h"
#include "shaders/components/GlobalWeaveShader1.h"

namespace {

// Records what its colour is asked with.
class ThreadProbe final : public HostShaderComponent {
 public:
  MCResult GetShadingFlags(ShadingFlags&) override { return MC_S_OK; }
  MCResult DoShade(ShadingOut&, ShadingIn&) override { return MC_S_OK; }
  float GetValue(float& value, uint8&, ShadingIn&) override {
    value = 1;
    return 1;
  }
  float GetColor(TMCColorRGBA& color, uint8&, ShadingIn& in) override {
    fSeenUV = in.fUV;
    fSeenDerivative = in.fUVDerivative1;
    color = {1, 1, 1, 1};
    return 1;
  }
  float GetVector(TVector3& vector, ShadingIn&) override {
    vector = TVector3();
    return 1;
  }
  TVector2 fSeenUV, fSeenDerivative;
};

class WeaveShader1Test : public BoundHostTest {
 protected:
  void SetUp() override {
    BoundHostTest::SetUp();
    fShader = new WeaveShader1();
  }
  void TearDown() override {
    fShader->Release();
    BoundHostTest::TearDown();
  }
  // Which thread shows at the crossing centre of cell (i, j) (10 x 10 threads per UV).
  char TopAt(int i, int j) {
    // The centre of crossing i is at (i + 0.5) / 10, so 1 gives 0.15 and -1 gives -0.05. The
    // lookup also leaves the shader set to this cell, which the profile test relies on before
    // sampling.
    float u = 0, v = 0;
    int32 ci = 0, cj = 0;
    fShader->GetLocalUVCoordinates(TVector2((i + 0.5f) / 10, (j + 0.5f) / 10), u, v, ci, cj);
    if (fShader->HasColumn() && fShader->HasRow()) return 'b';
    return fShader->HasColumn() ? 'c' : fShader->HasRow() ? 'r' : '-';
  }
  // Writes both codes and prepares the shader directly. The parameters are arrays of five
  // characters: a four-character code and its terminator.
  void Prepare(const char (&pattern)[5], const char (&diagonal)[5] = "SSha") {
    fShader->GetRecord().fPattern = MakeFourCC(pattern);
    fShader->GetRecord().fDiagonal = MakeFourCC(diagonal);
    fShader->PreProcess();
  }
  WeaveShader1* fShader = nullptr;
};

TEST_F(WeaveShader1Test, EachPatternPutsItsThreadOnTopAtCrossingCentres) {
  struct Case {
    const char* pattern;
    const char* diagonal;
    int i, j;
    char top;  // 'r' row, 'c' column, 'b' both kept
  };
  const Case cases[] = {
      {"Opt1", "SSha", 0, 0, 'r'}, {"Opt1", "SSha", 1, 0, 'c'}, {"Opt1", "SSha", 1, 1, 'r'},
      {"Opt2", "SSha", 0, 0, 'r'}, {"Opt2", "SSha", 1, 0, 'r'}, {"Opt2", "SSha", 2, 0, 'c'},
      {"Opt2", "SSha", 2, 2, 'r'}, {"Opt3", "SSha", 0, 0, 'r'}, {"Opt3", "SSha", 1, 0, 'c'},
      {"Opt3", "SSha", 1, 1, 'r'}, {"Opt3", "SSha", 0, 1, 'c'}, {"Opt4", "SSha", 0, 0, 'r'},
      {"Opt4", "SSha", 1, 0, 'c'}, {"Opt4", "SSha", 1, 2, 'r'}, {"Opt5", "SSha", 0, 0, 'r'},
      {"Opt5", "SSha", 0, 2, 'c'}, {"Opt5", "SSha", 1, 0, 'c'}, {"Opt5", "SSha", 1, 1, 'r'},
      {"Opt5", "Othr", 0, 0, 'c'}, {"Opt5", "Othr", 1, 0, 'c'}, {"Opt5", "Othr", 0, 2, 'r'},
      {"Opt5", "Othr", 1, 1, 'r'}, {"Opt5", "Othr", 3, 0, 'r'}, {"Opt6", "SSha", 0, 0, 'r'},
      {"Opt6", "SSha", 0, 1, 'c'}, {"Opt6", "SSha", 1, 1, 'r'}, {"Opt7", "SSha", 0, 0, 'r'},
      {"Opt7", "SSha", 1, 0, 'c'}, {"Opt7", "SSha", 1, 1, 'r'}, {"Opt8", "SSha", 0, 0, 'r'},
      {"Opt8", "SSha", 1, 0, 'c'}, {"Opt8", "SSha", 1, 2, 'r'}, {"Opt8", "SSha", 0, 1, 'c'},
      {"Xyz9", "SSha", 4, 7, 'b'},
  };
  for (const Case& c : cases) {
    // The casts turn the pointers back into the arrays Prepare takes, which holds only while each
    // code in the table is exactly four characters plus the terminator.
    Prepare(reinterpret_cast<const char(&)[5]>(*c.pattern), reinterpret_cast<const char(&)[5]>(*c.diagonal));
    EXPECT_EQ(TopAt(c.i, c.j), c.top) << c.pattern << " " << c.diagonal << " at " << c.i << ", " << c.j;
  }
}

// Index -1 is a real thread: its presence is kept apart from the index.
TEST_F(WeaveShader1Test, ThreadsAtIndexMinusOneAreThreads) {
  Prepare("Opt1");
  // In this pattern an even i + j shows the row and an odd sum the column: -1 + 2 = 1. Truncating
  // -0.5 toward zero would pick cell 0 and show the row.
  EXPECT_EQ(TopAt(-1, 2), 'c');
  EXPECT_EQ(TopAt(-1, -1), 'r');
  EXPECT_EQ(TopAt(2, -1), 'c');
  float u = 0, v = 0;
  int32 i = 0, j = 0;
  // -0.09 x 10 = -0.9 floors to cell -1 with local coordinate 0.1, short of the 0.25 where the
  // threads begin.
  fShader->GetLocalUVCoordinates(TVector2(-0.09f, -0.09f), u, v, i, j);  // in both gaps of cell (-1, -1)
  EXPECT_FALSE(fShader->HasColumn());
  EXPECT_FALSE(fShader->HasRow());
  EXPECT_EQ(fShader->ComputeOneSample(u, v, 0), 0);
}

TEST_F(WeaveShader1Test, ProfileRisesFromTheGapEdgeToTheFlatTop) {
  Prepare("Opt1");
  TopAt(1, 0);  // a column
  // Gaps 0.5: the thread runs from u = 0.25 to 0.75.
  EXPECT_EQ(fShader->ComputeOneSample(0.2f, 0.5f, 0), 0);
  // Over half the thread's width t = (0.3125 - 0.25) / 0.25 = 0.25, and 1 - (1 - t)^2 = 1 - 0.5625
  // = 0.4375; in the middle t is 1.
  EXPECT_NEAR(fShader->ComputeOneSample(0.3125f, 0.5f, 0), 0.4375f, 1e-6);  // t = 0.25
  EXPECT_NEAR(fShader->ComputeOneSample(0.5f, 0.5f, 0), 1, 1e-6);
  fShader->GetRecord().fProfile = 1;
  fShader->PreProcess();
  TopAt(1, 0);
  // With fProfile at 1 the thread has no rounded sides, so the height is already 1 just inside its
  // edges at 0.25 and 0.75.
  EXPECT_EQ(fShader->ComputeOneSample(0.26f, 0.5f, 0), 1);
  EXPECT_EQ(fShader->ComputeOneSample(0.74f, 0.5f, 0), 1);
}

// The column thread's sub-shader sees the UV swapped in a copy; the caller's record
// keeps its own point and footprint.
TEST_F(WeaveShader1Test, ColumnsSwapUVInACopyForTheThreadOnly) {
  ThreadProbe* probe = new ThreadProbe();
  fShader->GetRecord().fThread.Adopt(probe->AsParameterComponent());
  fShader->ExtensionDataChanged();
  ShadingIn in = MakeShadingIn(0.15f, 0.05f);  // cell (1, 0): the column
  in.fUVDerivative1 = TVector2(0.001f, 0);
  in.fUVDerivative2 = TVector2(0, 0.002f);
  TMCColorRGBA color;
  uint8 fullArea = 0;
  fShader->GetColor(color, fullArea, in);
  EXPECT_EQ(probe->fSeenUV, TVector2(0.05f, 0.15f));
  // The two derivatives are exchanged whole: the thread's first is the caller's second. Their
  // different lengths tell this from swapping the components of the first, which would give (0,
  // 0.001).
  EXPECT_EQ(probe->fSeenDerivative, TVector2(0, 0.002f));
  EXPECT_EQ(in.fUV, TVector2(0.15f, 0.05f));
  EXPECT_EQ(in.fUVDerivative1, TVector2(0.001f, 0));
  EXPECT_EQ(in.fUVDerivative2, TVector2(0, 0.002f));
  ShadingIn row = MakeShadingIn(0.05f, 0.05f);  // cell (0, 0): the row
  fShader->GetColor(color, fullArea, row);
  EXPECT_EQ(probe->fSeenUV, TVector2(0.05f, 0.05f));
}

TEST_F(WeaveShader1Test, GapsTakeTheGapShaderAndThreadsAreDarkenedByTheirProfile) {
  fShader->GetRecord().fGap = MakeValueShader(0.2f);
  fShader->GetRecord().fThread = MakeValueShader(0.8f);
  fShader->ExtensionDataChanged();
  float value = 0;
  uint8 fullArea = 0;
  ShadingIn gap = MakeShadingIn(0.01f, 0.01f);
  fShader->GetValue(value, fullArea, gap);
  EXPECT_FLOAT_EQ(value, 0.2f);
  ShadingIn centre = MakeShadingIn(0.05f, 0.05f);
  // One sample at the exact centre keeps the profile at 1; the average of four spread samples
  // would fall a little short.
  TSuperSamplingBase::SetOneSampleGuard(centre, true);
  fShader->GetValue(value, fullArea, centre);
  EXPECT_FLOAT_EQ(value, 0.8f);  // k = 1 - 0.5 + 0.5 x 1
}

TEST_F(WeaveShader1Test, ComparesEveryFieldThatChangesTheImage) {
  WeaveShader1* other = new WeaveShader1();
  EXPECT_TRUE(fShader->IsEqualTo(other));
  other->GetRecord().fDiagonal = MakeFourCC("Othr");
  EXPECT_FALSE(fShader->IsEqualTo(other));
  other->GetRecord().fDiagonal = MakeFourCC("SSha");
  other->GetRecord().fProfile = 0.5f;
  EXPECT_FALSE(fShader->IsEqualTo(other));
  EXPECT_EQ(fShader->GetParamsBufferSize(), 80);
  EXPECT_EQ(fShader->GetImplementedOutput(), 14u);
  other->Release();
}

TEST_F(WeaveShader1Test, CompanionIsBornWithABlackGapAndBumpsTheThread) {
  GlobalWeaveShader1* companion = new GlobalWeaveShader1();
  EXPECT_NE(companion->GetRecord().fGap.get(), nullptr);
  EXPECT_EQ(companion->GetImplementedOutput(), 16u);
  // 0.131 x 10 puts the point in cell 1 at local 0.31, between 0.25 and 0.5 where a thread's
  // profile rises, so the relief has a slope here.
  ShadingIn in = MakeShadingIn(0.131f, 0.05f);
  in.fUVDerivative1 = TVector2(0.002f, 0);
  in.fUVDerivative2 = TVector2(0, 0.002f);
  ShadingOut out;
  EXPECT_EQ(companion->DoShade(out, in), MC_S_OK);
  EXPECT_EQ(in.fUV, TVector2(0.131f, 0.05f));
  EXPECT_TRUE(std::isfinite(out.fNormal.x));
  companion->Release();
}

}  // namespace
