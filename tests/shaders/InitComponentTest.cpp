// The host's reset of a one-value shader: every field of its record back to its default,
// the padding left as it was, a filter's input kept, and the shader unprepared.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "ShaderTestSupport.h"
#include "shaders/components/BumpNoise2DShader.h"
#include "shaders/components/BumpNoise3DShader.h"
#include "shaders/components/FilterShader.h"
#include "shaders/components/Gradient2DShader.h"
#include "shaders/components/Gradient3DShader.h"
#include "shaders/components/RandomLines2DShader.h"
#include "shaders/components/RandomLines3DShader.h"

namespace {

class InitComponentTest : public BoundHostTest {};

constexpr unsigned char kScribble = 0x5a;

// Scribbles over the whole record, resets it, and checks it byte by byte against a fresh
// record, except for the record's padding [paddingAt, paddingAt + paddingSize), which keeps
// the scribble, and the levels block's own tail, which the compiler pads. The value before
// and after the reset tells whether the shader was prepared again.
template <class Shader, class Record>
void ExpectResetToDefaults(const char* name, std::size_t paddingAt, std::size_t paddingSize) {
  SCOPED_TRACE(name);
  Shader* shader = new Shader();
  ShadingIn point = MakeShadingIn(0.3f, 0.7f);
  float fresh = 0;
  uint8 full = 0;
  shader->GetValue(fresh, full, point);
  Record& record = shader->GetRecord();
  std::memset(static_cast<void*>(&record), kScribble, sizeof(Record));
  EXPECT_EQ(shader->InitComponent(), MC_S_OK);
  const Record defaults;
  const auto* got = reinterpret_cast<const unsigned char*>(&record);
  const auto* want = reinterpret_cast<const unsigned char*>(&defaults);
  constexpr std::size_t kLevelsFields = offsetof(GrayScaleBasePMap, fInvert) + 1;
  for (std::size_t at = 0; at < sizeof(Record); ++at) {
    if (at >= kLevelsFields && at < sizeof(GrayScaleBasePMap)) continue;
    const bool padding = at >= paddingAt && at < paddingAt + paddingSize;
    EXPECT_EQ(got[at], padding ? kScribble : want[at]) << "byte " << at;
  }
  float reset = 0;
  shader->GetValue(reset, full, point);
  EXPECT_EQ(reset, fresh);
  shader->Release();
}

TEST_F(InitComponentTest, OneValueShadersResetEveryFieldButThePadding) {
  ExpectResetToDefaults<BumpNoise2DShader, PMapBumpNoise2DShader>(
      "bump noise 2D", offsetof(PMapBumpNoise2DShader, fPadding61), 3);
  ExpectResetToDefaults<BumpNoise3DShader, PMapBumpNoise3DShader>(
      "bump noise 3D", offsetof(PMapBumpNoise3DShader, fPadding81), 3);
  ExpectResetToDefaults<RandomLines2DShader, PMapRandomLines2DShader>(
      "random lines 2D", offsetof(PMapRandomLines2DShader, fPadding61), 3);
  ExpectResetToDefaults<RandomLines3DShader, PMapRandomLines3DShader>(
      "random lines 3D", offsetof(PMapRandomLines3DShader, fPadding81), 3);
  ExpectResetToDefaults<Gradient2DShader, PMapGradient2DShader>(
      "gradient 2D", offsetof(PMapGradient2DShader, fPadding54), 2);
  ExpectResetToDefaults<Gradient3DShader, PMapGradient3DShader>(
      "gradient 3D", offsetof(PMapGradient3DShader, fPadding74), 2);
}

TEST_F(InitComponentTest, TheFilterResetsItsLevelsAndKeepsItsInput) {
  FilterShader* filter = new FilterShader();
  TMCCountedPtr<IShParameterComponent> input = MakeValueShader(0.25f);
  filter->GetRecord().fInput = input;
  ShadingIn point = MakeShadingIn(0.5f, 0.5f);
  float before = 0;
  uint8 full = 0;
  filter->GetValue(before, full, point);
  filter->GetRecord().fLevels.fInvert = 1;
  filter->GetRecord().fLevels.fGain = 0.9f;
  EXPECT_EQ(filter->InitComponent(), MC_S_OK);
  const GrayScaleBasePMap defaults;
  EXPECT_EQ(filter->GetRecord().fLevels.fGain, defaults.fGain);
  EXPECT_EQ(filter->GetRecord().fLevels.fInvert, defaults.fInvert);
  EXPECT_EQ(filter->GetRecord().fInput, input);
  float after = 0;
  filter->GetValue(after, full, point);
  EXPECT_EQ(after, before);
  filter->GetRecord().fInput = nullptr;
  filter->Release();
}

}  // namespace
