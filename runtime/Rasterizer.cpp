/*
 * Draws a record of DrawOps, already in pixel coordinates with a depth in z, either to an RGB
 * image or to SVG text. Rasterize fills a Canvas: facets and pictures first, setting the depth
 * buffer, then segments and points tested against it, and last frames and text, which ignore
 * depth. RecordToSvg has no depth buffer and sorts the shapes from far to near instead. Both share
 * the shading, the overlay margin and the background colour, so the two outputs stay alike; a
 * change to one path usually needs its match in the other.
 */
#include "runtime/Rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

const char* const kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

namespace {

constexpr TMCColorRGBA8 kBackground{247, 247, 244, 255};

// How much of its colour a facet keeps: a light over the eye's shoulder, both faces lit.
float Shade(const TVector3& normal) {
  TVector3 light(0.3f, 0.4f, 0.87f);
  light.Normalize();
  TVector3 n = normal;
  if (!n.Normalize()) return 1.0f;
  // The absolute value lights both faces alike. The factor runs from 0.5 edge-on to 1 facing the
  // light: a normal of (0, 0, 1) gives about 0.93, turning a channel of 200 into 187.
  return 0.5f + 0.5f * std::fabs(DotProduct(n, light));
}

TMCColorRGBA8 Shaded(const TMCColorRGBA8& c, float shade) {
  const auto channel = [&](uint8 v) { return static_cast<uint8>(std::lround(std::fmin(255.0f, v * shade))); };
  return {channel(c.red), channel(c.green), channel(c.blue), 255};
}

// Segments and points win a depth tie with the facet they lie on.
float OverlayMargin(float depth) { return 1e-4f * std::fabs(depth) + 1e-3f; }

class Canvas {
 public:
  // Depths start at infinity, so whatever is drawn first at a pixel passes the test against the
  // empty background.
  Canvas(int width, int height)
      : fWidth(width), fHeight(height), fDepth(static_cast<std::size_t>(width) * height, std::numeric_limits<float>::infinity()) {
    fImage.fWidth = width;
    fImage.fHeight = height;
    fImage.fRGB.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < fImage.fRGB.size(); i += 3) {
      fImage.fRGB[i] = kBackground.red;
      fImage.fRGB[i + 1] = kBackground.green;
      fImage.fRGB[i + 2] = kBackground.blue;
    }
  }

  void Triangle(const DrawOp& op) {
    const TVector3* p = op.fCorners;
    // Twice the signed area. Dividing the weights by it cancels the sign, so both windings fill.
    // For corners (0,0), (4,0), (0,4) it is 16, and pixel (1,1), with its centre at (1.5,1.5),
    // gets weights 0.25, 0.375 and 0.375.
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    // An edge-on triangle covers nothing and would make the weights divide by nearly zero.
    if (std::fabs(area) < 1e-9f) return;
    const TMCColorRGBA8 color = Shaded(op.fColor, Shade(op.fNormal));
    // The corners' bounding box is cut to the canvas, so the loops need no further check before
    // Index and Put. A triangle wholly outside leaves an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(fWidth - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(fHeight - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
        const float w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
        const float w2 = 1.0f - w0 - w1;
        // A little slack, so the pixels on an edge two triangles share are never left out.
        constexpr float kSlack = -1e-5f;
        if (w0 < kSlack || w1 < kSlack || w2 < kSlack) continue;
        const float depth = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
        float& z = fDepth[Index(x, y)];
        // Smaller is nearer. On an equal depth the facet drawn first stays.
        if (depth >= z) continue;
        z = depth;
        Put(x, y, color);
      }
  }

  // A picture over a triangle, unshaded, its pixels looked up where each pixel's centre
  // falls in the picture (perspective-correct: the corners' depths weigh the lookup).
  void Picture(const DrawOp& op) {
    const TVector3* p = op.fCorners;
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (std::fabs(area) < 1e-9f || !op.fPicture) return;
    const RasterImage& picture = *op.fPicture;
    float inverse[3];
    // One over the depth is what makes the lookup perspective-correct. A corner at depth zero or
    // less gets 1 instead, avoiding a division by zero.
    for (int i = 0; i < 3; ++i) inverse[i] = p[i].z > 0 ? 1.0f / p[i].z : 1.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(fWidth - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(fHeight - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        float w[3];
        w[0] = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
        w[1] = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
        w[2] = 1.0f - w[0] - w[1];
        constexpr float kSlack = -1e-5f;
        if (w[0] < kSlack || w[1] < kSlack || w[2] < kSlack) continue;
        const float depth = w[0] * p[0].z + w[1] * p[1].z + w[2] * p[2].z;
        float& z = fDepth[Index(x, y)];
        if (depth >= z) continue;
        float weight = 0, u = 0, v = 0;
        for (int i = 0; i < 3; ++i) {
          // Each corner counts by its screen weight times its inverse depth, and the sums are
          // divided by the total below. With equal weights and depths 1 and 3 at two corners, the
          // nearer one counts three times as much.
          const float k = w[i] * inverse[i];
          weight += k;
          u += k * op.fPictureUV[i].x;
          v += k * op.fPictureUV[i].y;
        }
        // Also skips a total that is not a number. The depth is stored only after this test, so a
        // skipped pixel does not hide what lies behind it.
        if (!(weight > 0)) continue;
        // A position of exactly 1 would fall one past the end: with 64 columns it gives 64, which
        // is clamped to 63.
        const int column = std::clamp(static_cast<int>(std::floor(u / weight * picture.fWidth)), 0, picture.fWidth - 1);
        const int row = std::clamp(static_cast<int>(std::floor(v / weight * picture.fHeight)), 0, picture.fHeight - 1);
        z = depth;
        Put(x, y, picture.At(column, row));
      }
  }

  void Segment(const DrawOp& op) {
    const TVector3& a = op.fCorners[0];
    const TVector3& b = op.fCorners[1];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Two samples a pixel leave no gaps: a length of 10 takes 20 steps. At least one step keeps
    // the division below defined when both ends coincide, and the upper limit bounds the work for
    // ends far off the canvas.
    const int steps = std::min(100000, std::max(1, static_cast<int>(std::ceil(length * 2))));
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Overlay(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, op.fColor);
    }
  }

  void Point(const DrawOp& op) {
    const TVector3& p = op.fCorners[0];
    // Paints 3 x 3 pixels, each tested at the point's own depth.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) Overlay(p.x + dx, p.y + dy, p.z, op.fColor);
  }

  void Frame(const DrawOp& op) {
    // The right and bottom edges are exclusive, so the last column and row drawn are right - 1 and
    // bottom - 1. The rectangle may reach beyond the canvas, hence the clipped writes.
    const TMCRect& r = op.fRect;
    for (int x = r.left; x < r.right; ++x) {
      PutClipped(x, r.top, op.fColor);
      PutClipped(x, r.bottom - 1, op.fColor);
    }
    for (int y = r.top; y < r.bottom; ++y) {
      PutClipped(r.left, y, op.fColor);
      PutClipped(r.right - 1, y, op.fColor);
    }
  }

  // Mixes `color` over the pixel by `coverage` (0 to 255).
  void Blend(int x, int y, const TMCColorRGBA8& color, int coverage) {
    if (x < 0 || y < 0 || x >= fWidth || y >= fHeight || coverage <= 0) return;
    uint8* pixel = &fImage.fRGB[Index(x, y) * 3];
    const auto mix = [&](uint8 under, uint8 over) {
      // Adding 127 rounds the division by 255 to nearest. Black at coverage 128 over 247 gives
      // (247 * 127 + 127) / 255 = 123; coverage 255 replaces the pixel outright.
      return static_cast<uint8>((under * (255 - coverage) + over * coverage + 127) / 255);
    };
    pixel[0] = mix(pixel[0], color.red);
    pixel[1] = mix(pixel[1], color.green);
    pixel[2] = mix(pixel[2], color.blue);
  }

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  // Moves the pixels out, so this is the last call on a canvas.
  RasterImage Take() { return std::move(fImage); }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * fWidth + x; }
  void Put(int x, int y, const TMCColorRGBA8& c) {
    // Unchecked: callers pass coordinates already inside the canvas. Index counts pixels, and the
    // factor of 3 turns that into bytes.
    uint8* pixel = &fImage.fRGB[Index(x, y) * 3];
    pixel[0] = c.red;
    pixel[1] = c.green;
    pixel[2] = c.blue;
  }
  void PutClipped(int x, int y, const TMCColorRGBA8& c) {
    if (x >= 0 && y >= 0 && x < fWidth && y < fHeight) Put(x, y, c);
  }
  void Overlay(float fx, float fy, float depth, const TMCColorRGBA8& color) {
    const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
    if (x < 0 || y < 0 || x >= fWidth || y >= fHeight) return;
    // Tests the depth without storing it, so overlays never hide one another and the later one in
    // the record ends on top. This relies on the facets being drawn already.
    if (depth > fDepth[Index(x, y)] + OverlayMargin(depth)) return;
    Put(x, y, color);
  }

  int fWidth;
  int fHeight;
  std::vector<float> fDepth;
  RasterImage fImage;
};

// Decodes UTF-8; a broken sequence gives U+FFFD and resumes at the next byte.
std::vector<uint32> CodePoints(const std::string& text) {
  std::vector<uint32> points;
  for (std::size_t i = 0; i < text.size();) {
    const uint8 lead = static_cast<uint8>(text[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // sequence, such as a stray continuation byte.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    uint32 point = extra == 0 ? lead : extra == 1 ? (lead & 0x1f) : extra == 2 ? (lead & 0x0f) : (lead & 0x07);
    bool valid = extra >= 0;
    for (int k = 1; valid && k <= extra; ++k) {
      if (i + static_cast<std::size_t>(k) >= text.size()) {
        valid = false;
        break;
      }
      const uint8 next = static_cast<uint8>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xc0) == 0x80;
      // Each following byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 = 0xE9.
      point = (point << 6) | (next & 0x3f);
    }
    points.push_back(valid ? point : 0xfffd);
    i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return points;
}

class TextRenderer {
 public:
  // A library or font that fails to load is not an error: fFace stays null and Draw does nothing,
  // so the image comes out without its text.
  explicit TextRenderer(const std::string& fontPath) {
    if (FT_Init_FreeType(&fLibrary) != 0) {
      fLibrary = nullptr;
      return;
    }
    if (FT_New_Face(fLibrary, fontPath.c_str(), 0, &fFace) != 0) fFace = nullptr;
  }
  ~TextRenderer() {
    // The face belongs to the library and has to go first.
    if (fFace) FT_Done_Face(fFace);
    if (fLibrary) FT_Done_FreeType(fLibrary);
  }
  // A copy would release the same FreeType handles twice.
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  void Draw(Canvas& canvas, const DrawOp& op) {
    if (!fFace || op.fText.empty()) return;
    if (FT_Set_Pixel_Sizes(fFace, 0, static_cast<FT_UInt>(op.fTextSize)) != 0) return;
    // Lay the line out into a coverage buffer first, so it can be placed and turned.
    const int ascent = static_cast<int>(fFace->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(fFace->size->metrics.descender >> 6));
    const int height = std::max(1, ascent + descent);
    std::vector<uint32> points = CodePoints(op.fText);
    int width = 0;
    // A first pass adds up the advances to size the buffer. Characters that fail to load are
    // skipped here as in the drawing pass, which keeps the two in step. The cap limits the buffer,
    // and glyph pixels past it are dropped below.
    for (uint32 point : points)
      if (FT_Load_Char(fFace, point, FT_LOAD_DEFAULT) == 0) width += static_cast<int>(fFace->glyph->advance.x >> 6);
    width = std::min(std::max(width, 1), 4096);
    std::vector<uint8> coverage(static_cast<std::size_t>(width) * height, 0);
    int pen = 0;
    for (uint32 point : points) {
      if (FT_Load_Char(fFace, point, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot glyph = fFace->glyph;
      const FT_Bitmap& bitmap = glyph->bitmap;
      for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col) {
          const int x = pen + glyph->bitmap_left + static_cast<int>(col);
          // The baseline sits at row `ascent`, and bitmap_top counts upward from it to the glyph's
          // first row: with an ascent of 15 and a top of 11, the glyph starts at row 4.
          const int y = ascent - glyph->bitmap_top + static_cast<int>(row);
          if (x < 0 || y < 0 || x >= width || y >= height) continue;
          uint8& c = coverage[static_cast<std::size_t>(y) * width + x];
          // Where neighbouring glyphs overlap, the heavier coverage stays, so the later one cannot
          // erase the earlier.
          c = std::max(c, bitmap.buffer[row * bitmap.pitch + col]);
        }
      pen += static_cast<int>(glyph->advance.x >> 6);
    }
    const bool turned = TextRunsUp(op.fRect, op.fVerticalOptions);
    // A quarter turn swaps the sides of the box that is placed in the rectangle.
    const int boxW = turned ? height : width, boxH = turned ? width : height;
    const TMCRect& r = op.fRect;
    // A 40-pixel box centred in 100 to 200 starts at 130. Text wider than its rectangle gets a
    // negative offset and hangs over on both sides.
    const int left = (op.fOptions & kTextCentered) ? r.left + (r.Width() - boxW) / 2 : r.left;
    const int top = (op.fVerticalOptions & kTextCentered) ? r.top + (r.Height() - boxH) / 2 : r.top;
    // Keeps the high byte of each channel, 0xffff becoming 0xff.
    const TMCColorRGBA8 color{static_cast<uint8>(op.fTextColor.red >> 8), static_cast<uint8>(op.fTextColor.green >> 8),
                              static_cast<uint8>(op.fTextColor.blue >> 8), 255};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int c = coverage[static_cast<std::size_t>(y) * width + x];
        // Turned text reads upward: with a width of 40, the line's first column lands at top + 39
        // and its last at top, while the buffer's rows run from left to right.
        if (turned)
          canvas.Blend(left + y, top + (width - 1 - x), color, c);
        else
          canvas.Blend(left + x, top + y, color, c);
      }
  }

 private:
  FT_Library fLibrary = nullptr;
  FT_Face fFace = nullptr;
};

std::string Hex(const TMCColorRGBA8& c) {
  // Exactly room for the hash sign, six digits and the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Covers element text and double-quoted attributes, the two places the SVG code puts free
    // text; an apostrophe needs no escape in either.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

// The picture's file, clipped to the triangle and mapped onto it by the affine map that
// takes the corners' picture positions to their pixels (exact in the plan panes).
std::string PictureTriangleSvg(const DrawOp& op, const std::string& id) {
  const float width = static_cast<float>(op.fPicture->fWidth), height = static_cast<float>(op.fPicture->fHeight);
  TVector2 q[3];
  // The picture positions run from 0 to 1 and are scaled to picture pixels, the units in which the
  // image element below is laid out.
  for (int i = 0; i < 3; ++i) q[i] = {op.fPictureUV[i].x * width, op.fPictureUV[i].y * height};
  const float q1x = q[1].x - q[0].x, q1y = q[1].y - q[0].y, q2x = q[2].x - q[0].x, q2y = q[2].y - q[0].y;
  const float det = q1x * q2y - q2x * q1y;
  // Corners whose picture positions lie on one line have no inverse map, so nothing is written for
  // that triangle.
  if (std::fabs(det) < 1e-9f) return {};
  const TVector3* s = op.fCorners;
  const float s1x = s[1].x - s[0].x, s1y = s[1].y - s[0].y, s2x = s[2].x - s[0].x, s2y = s[2].y - s[0].y;
  // M = [s1 s2] [q1 q2]^-1; then the translation takes q0 to s0.
  const float a = (s1x * q2y - s2x * q1y) / det, c = (s2x * q1x - s1x * q2x) / det;
  const float b = (s1y * q2y - s2y * q1y) / det, d = (s2y * q1x - s1y * q2x) / det;
  const float e = s[0].x - a * q[0].x - c * q[0].y, f = s[0].y - b * q[0].x - d * q[0].y;
  std::string svg = "<clipPath id=\"" + id + "\"><polygon points=\"";
  for (int i = 0; i < 3; ++i) svg += Number(s[i].x) + "," + Number(s[i].y) + (i < 2 ? " " : "");
  // The image is referred to by its path, not embedded, so whoever opens the SVG must be able to
  // reach that file.
  svg += "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\"><image href=\"" + Escaped(op.fPicturePath) +
         "\" width=\"" + std::to_string(op.fPicture->fWidth) + "\" height=\"" + std::to_string(op.fPicture->fHeight) +
         "\" preserveAspectRatio=\"none\" transform=\"matrix(";
  // The order SVG's matrix() expects: x' = a x + c y + e and y' = b x + d y + f.
  const float m[6] = {a, b, c, d, e, f};
  for (int i = 0; i < 6; ++i) {
    char text[32];
    // Six significant digits rather than Number's two decimals: a scale of 0.0125 would shrink to
    // 0.01 and visibly misplace a large picture.
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(m[i]));
    svg += std::string(text) + (i < 5 ? " " : "");
  }
  svg += ")\"/></g>\n";
  return svg;
}

}  // namespace

RasterImage Rasterize(const std::vector<DrawOp>& record, int width, int height, const std::string& fontPath) {
  // Refused before anything is allotted, since both the pixel and the depth buffer grow with width
  // times height.
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
    throw std::invalid_argument("an image is 1 to 4096 pixels wide and high");
  Canvas canvas(width, height);
  // Facets need a pass of their own: a segment recorded before the facet that hides it would
  // otherwise be tested against an unfinished depth buffer.
  for (const DrawOp& op : record) {
    if (op.fKind == DrawOp::kTriangle) canvas.Triangle(op);
    if (op.fKind == DrawOp::kPicture) canvas.Picture(op);
  }
  for (const DrawOp& op : record) {
    if (op.fKind == DrawOp::kSegment) canvas.Segment(op);
    if (op.fKind == DrawOp::kPoint) canvas.Point(op);
  }
  TextRenderer text(fontPath);
  // Frames and text share one pass, so between them the record's order decides which lies on top.
  for (const DrawOp& op : record) {
    if (op.fKind == DrawOp::kFrame) canvas.Frame(op);
    if (op.fKind == DrawOp::kText) text.Draw(canvas, op);
  }
  return canvas.Take();
}

std::string RecordToSvg(const std::vector<DrawOp>& record, int width, int height) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                    std::to_string(height) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + Hex(kBackground) + "\"/>\n";
  // Painted from the farthest to the nearest; segments and points a little nearer than
  // where they lie, as the rasterizer lets them win over their facet.
  std::vector<std::pair<float, const DrawOp*>> painted;
  for (const DrawOp& op : record) {
    if (op.fKind == DrawOp::kTriangle || op.fKind == DrawOp::kPicture)
      painted.emplace_back((op.fCorners[0].z + op.fCorners[1].z + op.fCorners[2].z) / 3, &op);
    else if (op.fKind == DrawOp::kSegment)
      painted.emplace_back((op.fCorners[0].z + op.fCorners[1].z) / 2 - OverlayMargin(op.fCorners[0].z), &op);
    else if (op.fKind == DrawOp::kPoint)
      painted.emplace_back(op.fCorners[0].z - OverlayMargin(op.fCorners[0].z), &op);
  }
  // Stable, so shapes of equal depth keep the record's order and the later one is painted on top.
  std::stable_sort(painted.begin(), painted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  int pictures = 0;
  for (const auto& [depth, op] : painted) {
    if (op->fKind == DrawOp::kPicture) {
      // Each picture triangle needs a clip path id of its own, because an id has to be unique
      // within the document.
      svg += PictureTriangleSvg(*op, "picture" + std::to_string(pictures++));
    } else if (op->fKind == DrawOp::kTriangle) {
      const std::string fill = Hex(Shaded(op->fColor, Shade(op->fNormal)));
      svg += "<polygon points=\"";
      for (int i = 0; i < 3; ++i)
        svg += Number(op->fCorners[i].x) + "," + Number(op->fCorners[i].y) + (i < 2 ? " " : "");
      // The thin stroke in the fill's own colour covers the light seams that antialiasing leaves
      // between adjoining polygons.
      svg += "\" fill=\"" + fill + "\" stroke=\"" + fill + "\" stroke-width=\"0.5\"/>\n";
    } else if (op->fKind == DrawOp::kSegment) {
      svg += "<line x1=\"" + Number(op->fCorners[0].x) + "\" y1=\"" + Number(op->fCorners[0].y) + "\" x2=\"" +
             Number(op->fCorners[1].x) + "\" y2=\"" + Number(op->fCorners[1].y) + "\" stroke=\"" + Hex(op->fColor) +
             "\" stroke-width=\"1\"/>\n";
    } else {
      // Only points are left here, as the list above takes in just four kinds. The offset of 1.5
      // centres the 3 x 3 square on the point.
      svg += "<rect x=\"" + Number(op->fCorners[0].x - 1.5f) + "\" y=\"" + Number(op->fCorners[0].y - 1.5f) +
             "\" width=\"3\" height=\"3\" fill=\"" + Hex(op->fColor) + "\"/>\n";
    }
  }
  // Frames and labels are written after the sorted shapes and so lie over them, in record order as
  // in the image.
  for (const DrawOp& op : record) {
    if (op.fKind == DrawOp::kFrame)
      svg += "<rect x=\"" + std::to_string(op.fRect.left) + "\" y=\"" + std::to_string(op.fRect.top) + "\" width=\"" +
             std::to_string(op.fRect.Width()) + "\" height=\"" + std::to_string(op.fRect.Height()) +
             "\" fill=\"none\" stroke=\"" + Hex(op.fColor) + "\"/>\n";
    if (op.fKind != DrawOp::kText) continue;
    const bool centred = (op.fOptions & kTextCentered) != 0;
    const bool turned = TextRunsUp(op.fRect, op.fVerticalOptions);
    const float cx = centred ? (op.fRect.left + op.fRect.right) * 0.5f : static_cast<float>(op.fRect.left);
    // This is the middle of the line, to match the central baseline set below. Without vertical
    // centring, a top of 10 and a text size of 12 put it at 16.
    const float cy = (op.fVerticalOptions & kTextCentered) ? (op.fRect.top + op.fRect.bottom) * 0.5f
                                                           : op.fRect.top + op.fTextSize * 0.5f;
    const TMCColorRGBA8 color{static_cast<uint8>(op.fTextColor.red >> 8), static_cast<uint8>(op.fTextColor.green >> 8),
                              static_cast<uint8>(op.fTextColor.blue >> 8), 255};
    // Text that runs up is rotated by -90 degrees about its own anchor, which is counter-clockwise
    // in SVG, so the anchor stays in place. The label is escaped because it may contain markup
    // characters.
    svg += "<text x=\"" + Number(cx) + "\" y=\"" + Number(cy) + "\" font-family=\"DejaVu Sans\" font-size=\"" +
           std::to_string(op.fTextSize) + "\" dominant-baseline=\"central\" fill=\"" + Hex(color) + "\"" +
           (centred ? " text-anchor=\"middle\"" : "") +
           (turned ? " transform=\"rotate(-90 " + Number(cx) + " " + Number(cy) + ")\"" : "") + ">" +
           Escaped(op.fText) + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}
