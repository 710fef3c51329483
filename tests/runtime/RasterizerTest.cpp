/*
 * Draws into a RecordingContext and checks what its record becomes, as pixels through Rasterize
 * and as text through RecordToSvg. A test makes a context, fills it, then passes the record on
 * with an image size, so drawing must come before rendering. Coordinates are pixels with y running
 * down, and a smaller depth is nearer to the eye. Square and PictureQuad split a quad into two
 * triangles, which the SVG tests rely on when they count polygons and clip paths.
 */
#include "runtime/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "host/TMCString.h"

namespace {

constexpr TMCColorRGBA8 kRed{220, 30, 30, 255};
constexpr TMCColorRGBA8 kBlue{30, 30, 220, 255};
constexpr TMCColorRGBA8 kBlack{0, 0, 0, 255};
// A normal along the depth axis. Facets with it come out brighter than those whose normal points
// sideways, as the shading test checks.
const TVector3 kFacingEye(0, 0, 1);

// Cuts the square along its diagonal from a to c. Both halves get the same depth and normal, so
// they shade alike and show no seam. Left 10, top 10 and size 20 reach from (10, 10) to (30, 30).
void Square(RecordingContext& context, float left, float top, float size, float depth, const TMCColorRGBA8& color) {
  const TVector3 a(left, top, depth), b(left + size, top, depth), c(left + size, top + size, depth),
      d(left, top + size, depth);
  const TVector3 first[3] = {a, b, c};
  const TVector3 second[3] = {a, c, d};
  context.DrawTriangle(first, kFacingEye, color);
  context.DrawTriangle(second, kFacingEye, color);
}

// Thresholds instead of exact colours, because a facet's colour is shaded: kRed's 220 may drop to
// 151 and still count as red.
bool Reddish(const TMCColorRGBA8& c) { return c.red > 150 && c.blue < 100; }
bool Bluish(const TMCColorRGBA8& c) { return c.blue > 150 && c.red < 100; }

TEST(RasterizerTest, TheNearerTriangleWinsWhicheverIsDrawnFirst) {
  // Just the drawing order differs between the two rounds. Pixel (20, 20) lies in both squares and
  // must be red each time, while (5, 5) lies in the blue one alone.
  for (const bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst);
    TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
    if (nearFirst) Square(*context, 10, 10, 20, 5, kRed);
    Square(*context, 0, 0, 40, 9, kBlue);
    if (!nearFirst) Square(*context, 10, 10, 20, 5, kRed);
    const RasterImage image = Rasterize(context->GetRecord(), 40, 40);
    EXPECT_TRUE(Reddish(image.At(20, 20)));
    EXPECT_TRUE(Bluish(image.At(5, 5)));
  }
}

TEST(RasterizerTest, ASegmentShowsOverTheFacetItLiesOnButNotOverANearerOne) {
  TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
  Square(*context, 0, 0, 40, 1000.5f, kBlue);
  // This square runs on to y = 70, past the image's 40 rows, so it also has to be cut off at the
  // edge.
  Square(*context, 0, 30, 40, 990, kRed);  // nearer, over the bottom rows
  // Both segments have exactly the depth of the blue square, so they show only if a tie goes to
  // the segment. At y = 20.5 the first runs through the middle of pixel row 20, and the second
  // does the same for column 20.
  context->DrawSegment({0, 20.5f, 1000.5f}, {40, 20.5f, 1000.5f}, kBlack);
  context->DrawSegment({20.5f, 0, 1000.5f}, {20.5f, 40, 1000.5f}, kBlack);
  const RasterImage image = Rasterize(context->GetRecord(), 40, 40);
  EXPECT_EQ(image.At(5, 20), kBlack);
  EXPECT_EQ(image.At(20, 5), kBlack);
  EXPECT_TRUE(Bluish(image.At(5, 10)));
  EXPECT_TRUE(Reddish(image.At(20, 35)));  // the segment runs behind the nearer square
}

TEST(RasterizerTest, FacetsAreShadedByHowTheyFaceTheEyeAndPointsShow) {
  TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
  const TVector3 facing[3] = {{0, 0, 5}, {20, 0, 5}, {0, 20, 5}};
  // The same triangle moved by (20, 20), so pixels (3, 3) and (23, 23) sit at matching places and
  // only the normal can make their red differ.
  const TVector3 edgeOn[3] = {{20, 20, 5}, {40, 20, 5}, {20, 40, 5}};
  context->DrawTriangle(facing, {0, 0, 1}, kRed);
  context->DrawTriangle(edgeOn, {1, 0, 0}, kRed);
  context->DrawPoint({30, 5, 0}, kBlack);
  const RasterImage image = Rasterize(context->GetRecord(), 40, 40);
  EXPECT_GT(image.At(3, 3).red, image.At(23, 23).red);
  // A point covers more than one pixel: its own and at least the diagonal neighbour below are
  // black.
  EXPECT_EQ(image.At(30, 5), kBlack);
  EXPECT_EQ(image.At(31, 6), kBlack);
}

// A text stays in its rectangle; one taller than wide reads up it unless kept upright.
TEST(RasterizerTest, TextIsDrawnInsideItsRectangleAndRunsUpATallOneUnlessKeptUpright) {
  // The two masks go to DrawText as its last arguments. The flag runsUp says whether the drawn
  // pixels should span more rows than columns.
  struct Case {
    const char* name;
    uint32 options;
    uint32 vertical;
    TMCRect rect;
    bool runsUp;
  };
  for (const Case& c : {Case{"centred", kTextCentered, kTextCentered, {10, 40, 90, 60}, false},
                        Case{"top left", 0, 0, {10, 40, 90, 60}, false},
                        Case{"wide and kept upright", kTextCentered, kTextCentered | kTextUpright, {10, 40, 90, 60}, false},
                        Case{"tall", kTextCentered, kTextCentered, {40, 10, 60, 90}, true},
                        Case{"tall and kept upright", kTextCentered, kTextCentered | kTextUpright, {25, 10, 75, 90}, false}}) {
    SCOPED_TRACE(c.name);
    TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
    // Black on the light background lets the test below take a pixel with red of 128 or less as
    // part of the text.
    context->SetTextColor({0, 0, 0});
    context->SetTextSize(14);
    TMCString31 text;
    text = "12.50";
    context->DrawText(text, c.rect, c.options, c.vertical);
    const RasterImage image = Rasterize(context->GetRecord(), 100, 100);
    // The bounds start inside out, so the first dark pixel sets all four. Should nothing be drawn,
    // both spans are -101 and compare equal, which would pass for a text lying across; the check
    // on inside catches that.
    int inside = 0, outside = 0, left = 100, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        if (image.At(x, y).red > 128) continue;
        (c.rect.Contains({x, y}) ? inside : outside) += 1;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    // Lying across, "12.50" is wider than tall, so a span with more rows than columns means that
    // the text was turned.
    EXPECT_EQ(bottom - top > right - left, c.runsUp);
  }
}

TEST(RasterizerTest, WithoutTheFontTextsAreLeftOutAndBadSizesRefused) {
  TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
  TMCString31 text;
  text = "label";
  context->DrawText(text, {0, 0, 50, 20}, 0, 0);
  const RasterImage image = Rasterize(context->GetRecord(), 50, 20, "/nonexistent/font.ttf");
  // Row 10 crosses the middle of the text's rectangle. If every pixel there equals the corner, no
  // text was drawn, and a font that cannot be opened did not make Rasterize throw.
  for (int x = 0; x < 50; ++x) EXPECT_EQ(image.At(x, 10), image.At(0, 0));
  EXPECT_THROW(Rasterize(context->GetRecord(), 0, 10), std::invalid_argument);
  EXPECT_THROW(Rasterize(context->GetRecord(), 10, 5000), std::invalid_argument);
  // Positions that are no numbers never reach the record.
  const TVector3 broken[3] = {{0, 0, 0}, {std::nanf(""), 1, 0}, {1, 1, 0}};
  // One bad coordinate among nine is enough for DrawTriangle to refuse the whole triangle.
  EXPECT_EQ(context->DrawTriangle(broken, kFacingEye, kRed), MC_E_INVALIDARG);
}

TEST(RasterizerTest, SvgPaintsFarthestFirstWithOverlaysAheadOfTheirFacetAndEscapedTexts) {
  TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
  // The near square is recorded first, so the order of the polygons shows sorting by depth and not
  // the order of the calls.
  Square(*context, 10, 10, 20, 5, kRed);
  Square(*context, 0, 0, 40, 9, kBlue);
  context->DrawSegment({0, 1, 1e9f}, {4, 1, 1e9f}, kBlack);  // behind everything: painted first
  context->DrawSegment({0, 2, 5}, {4, 2, 5}, kBlack);          // on the red square: after it
  TMCString31 text;
  text = "a<b";
  context->DrawText(text, {0, 0, 40, 10}, kTextCentered, kTextCentered);
  const std::string svg = RecordToSvg(context->GetRecord(), 40, 40);
  // Fills in the order they are painted: the far blue square's two, then the red's.
  std::vector<std::string> fills;
  // The marker before the colour is seven characters long, hence the 7; the six after it are the
  // hex digits. Searching on from at + 1 steps past the polygon just read, and npos ends the loop.
  for (std::size_t at = svg.find("<polygon"); at != std::string::npos; at = svg.find("<polygon", at + 1))
    fills.push_back(svg.substr(svg.find("fill=\"#", at) + 7, 6));
  ASSERT_EQ(fills.size(), 4u);
  // The last pair of digits is the blue part: unshaded, kBlue would read 1e1edc, and dc is 220,
  // while kRed ends in 1e, which is 30.
  const auto blueish = [](const std::string& hex) { return std::stoi(hex.substr(4, 2), nullptr, 16) > 150; };
  EXPECT_TRUE(blueish(fills[0]) && blueish(fills[1]));
  EXPECT_FALSE(blueish(fills[2]) || blueish(fills[3]));
  // The far segment is the first line and must come before the first polygon; the near one is the
  // last line and must follow the last polygon.
  EXPECT_LT(svg.find("<line"), svg.find("<polygon"));
  EXPECT_LT(svg.rfind("<polygon"), svg.rfind("<line"));
  EXPECT_NE(svg.find(">a&lt;b</text>"), std::string::npos);
}

// A 2 x 1 picture, red then blue, drawn over the quad from (0, 0) to (40, 20) at the
// depths given for its left and right edges.
void PictureQuad(RecordingContext& context, float leftDepth, float rightDepth) {
  auto picture = std::make_shared<RasterImage>();
  picture->fWidth = 2;
  picture->fHeight = 1;
  // Three bytes a pixel, row by row, so a 2 x 1 picture needs exactly six.
  picture->fRGB = {220, 30, 30, 30, 30, 220};
  const TVector3 a(0, 0, leftDepth), b(40, 0, rightDepth), c(40, 20, rightDepth), d(0, 20, leftDepth);
  const TVector3 first[3] = {a, b, c}, second[3] = {a, c, d};
  // The UV pairs follow the corners of first and second. Corners a and c carry the same pair in
  // both triangles, so the picture runs on unbroken across the diagonal.
  const TVector2 firstUV[3] = {{0, 0}, {1, 0}, {1, 1}}, secondUV[3] = {{0, 0}, {1, 1}, {0, 1}};
  // The ampersand in the name gives the SVG test something to escape.
  context.DrawPictureTriangle(first, firstUV, picture, "/pictures/a&b.png");
  context.DrawPictureTriangle(second, secondUV, picture, "/pictures/a&b.png");
}

TEST(RasterizerTest, APictureShowsUnshadedWherePerspectiveTakesItsPixelsAndNearerFacetsHideIt) {
  TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
  // With equal depths the picture spreads evenly, and its red half ends at x = 20. The colours are
  // compared exactly because pictures are not shaded.
  PictureQuad(*context, 4, 4);
  Square(*context, 30, 10, 10, 2, kBlack);
  RasterImage image = Rasterize(context->GetRecord(), 40, 40);
  EXPECT_EQ(image.At(5, 5), (TMCColorRGBA8{220, 30, 30, 255}));
  EXPECT_EQ(image.At(25, 15), (TMCColorRGBA8{30, 30, 220, 255}));
  EXPECT_EQ(image.At(35, 15), (TMCColorRGBA8{0, 0, 0, 255}));
  EXPECT_EQ(image.At(5, 30), (TMCColorRGBA8{247, 247, 244, 255}));  // below the picture
  // The right edge three times as far: the picture's middle lands three quarters across.
  context = RecordingContext::Make();
  // With depths 1 and 3, a point at fraction t across the screen shows u = (t/3) / ((1 - t) +
  // t/3). That is one half at t = 3/4, so red turns to blue at x = 30, between the two pixels
  // checked. Without perspective it would turn at 20 and both would be blue.
  PictureQuad(*context, 1, 3);
  image = Rasterize(context->GetRecord(), 40, 40);
  EXPECT_EQ(image.At(28, 10), (TMCColorRGBA8{220, 30, 30, 255}));
  EXPECT_EQ(image.At(32, 10), (TMCColorRGBA8{30, 30, 220, 255}));
  // A picture without pixels never reaches the record.
  const TVector3 corners[3] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
  const TVector2 uv[3] = {{0, 0}, {1, 0}, {0, 1}};
  EXPECT_EQ(context->DrawPictureTriangle(corners, uv, std::make_shared<RasterImage>(), "x.png"), MC_E_INVALIDARG);
}

TEST(RasterizerTest, SvgShowsAPictureFromItsFileMappedOntoAndClippedToEachTriangle) {
  TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
  PictureQuad(*context, 4, 4);
  const std::string svg = RecordToSvg(context->GetRecord(), 40, 40);
  // Clip paths are numbered from 0 in the order of the triangles; this one has the corners a, b
  // and c of the first.
  EXPECT_NE(svg.find("<clipPath id=\"picture0\"><polygon points=\"0.00,0.00 40.00,0.00 40.00,20.00\"/>"),
            std::string::npos)
      << svg;
  // The second triangle uses picture1. The matrix stretches the 2 x 1 image over the 40 x 20 quad:
  // 40 / 2 = 20 across and 20 / 1 = 20 down, with no shift.
  EXPECT_NE(svg.find("<g clip-path=\"url(#picture1)\"><image href=\"/pictures/a&amp;b.png\" width=\"2\" "
                     "height=\"1\" preserveAspectRatio=\"none\" transform=\"matrix(20 0 0 20 0 0)\"/></g>"),
            std::string::npos)
      << svg;
}

}  // namespace
