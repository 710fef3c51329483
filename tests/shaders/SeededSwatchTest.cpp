// A seeded pattern renders the same swatch after any number of preparations, whatever
// the host's random generator did in between.

#include <gtest/gtest.h>

#include <vector>

#include "ShaderTestSupport.h"
#include "runtime/SwatchRenderer.h"
#include "shaders/components/TilingShader2.h"
#include "shaders/components/TilingShader4.h"
#include "shaders/engines/MCRandom.h"

namespace {

using SeededSwatchTest = BoundHostTest;

// Takes over both shaders, which must be set up alike, and releases them at the end. The twin goes
// through none of the repeated preparations, so its match shows that the swatch depends on the
// record and not on one object's past.
template <class Shader>
void ExpectSameSwatchAfterPreparations(Shader* shader, Shader* twin) {
  const std::vector<uint8> first = RenderSwatch(*shader, 32, SwatchChannel::kColor);
  for (int round = 0; round < 3; ++round) {
    // Leaves the host generator in a different state each round, with seeds 1, 78 and 155 and ten
    // draws, so a preparation that drew from it could change the pixels.
    MCSetRandomSeed(round * 77 + 1);
    for (int k = 0; k < 10; ++k) MCRandom();
    shader->ExtensionDataChanged();
    EXPECT_EQ(RenderSwatch(*shader, 32, SwatchChannel::kColor), first) << round;
  }
  EXPECT_EQ(RenderSwatch(*twin, 32, SwatchChannel::kColor), first);
  std::size_t differing = 0;
  // A seed one higher must change at least one byte; otherwise the matches above could come from a
  // pattern that ignores its seed.
  twin->GetRecord().fSeed += 1;
  twin->ExtensionDataChanged();
  const std::vector<uint8> reseeded = RenderSwatch(*twin, 32, SwatchChannel::kColor);
  for (std::size_t k = 0; k < first.size(); ++k) differing += first[k] != reseeded[k];
  EXPECT_GT(differing, 0u);
  shader->Release();
  twin->Release();
}

TEST_F(SeededSwatchTest, NoiseRowsRepeatTheirSwatch) {
  // Called twice to give two separate shaders with equal records.
  const auto made = [] {
    TilingShader2* shader = new TilingShader2();
    shader->GetRecord().fLayout = MakeFourCC("Op12");
    shader->GetRecord().fCount1 = 3;
    shader->GetRecord().fCount2 = 8;
    shader->GetRecord().fTint = MakeColorShader(0.3f, 0.5f, 0.7f, 1);
    return shader;
  };
  ExpectSameSwatchAfterPreparations(made(), made());
}

TEST_F(SeededSwatchTest, CellsRepeatTheirSwatch) {
  for (const char* layout : {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5"}) {
    const auto made = [layout] {
      TilingShader4* shader = new TilingShader4();
      shader->GetRecord().fLayout = MakeFourCC(reinterpret_cast<const char(&)[5]>(*layout));
      shader->GetRecord().fCount = 4;
      return shader;
    };
    ExpectSameSwatchAfterPreparations(made(), made());
  }
}

}  // namespace
