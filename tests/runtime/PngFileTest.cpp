/*
 * Checks that ReadPngFile brings palette, 16-bit RGBA and grey-alpha fixtures to one flat form,
 * three bytes a pixel, and throws std::runtime_error for a file that is no PNG or does not exist.
 */
#include "runtime/PngFile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

std::string Fixture(const char* name) { return std::string(PLUGHOST_SOURCE_DIR) + "/tests/runtime/fixtures/" + name; }

TEST(PngFileTest, EveryColourTypeAndDepthIsReadAsEightBitRgbWithoutAlpha) {
  const struct {
    const char* file;
    std::vector<uint8> rgb;
  } cases[] = {
      {"picture-palette.png", {220, 30, 30, 30, 30, 220}},
      {"picture-rgba16.png", {220, 30, 30, 30, 30, 220}},
      {"picture-grey-alpha.png", {128, 128, 128, 255, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    int width = 0, height = 0;
    // Two pixels make six bytes; the sizes are checked afterwards because this call fills them in.
    EXPECT_EQ(ReadPngFile(Fixture(c.file), width, height), c.rgb);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
  }
  int width = 0, height = 0;
  EXPECT_THROW(ReadPngFile(Fixture("ui-resources.json"), width, height), std::runtime_error);
  EXPECT_THROW(ReadPngFile(Fixture("missing.png"), width, height), std::runtime_error);
}

}  // namespace
