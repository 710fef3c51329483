/*
 * Turns a shader into an RGB byte image by calling it once per pixel. RenderSwatch builds a
 * surface record for the pixel centre, calls the shader method that the channel selects, reduces
 * the answer to three floats and stores them as clamped bytes. Value and bump give grey, the bump
 * vector being lit first.
 */
#include "runtime/SwatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/interfaces/I3DExShader.h"

namespace {

uint8 ToByte(float value) {
  // Written as a negated test so that NaN also gives 0 instead of reaching lround. In range, 0.5
  // gives 127.5, rounded to 128.
  if (!(value > 0)) return 0;
  if (value >= 1) return 255;
  return static_cast<uint8>(std::lround(value * 255));
}

ShadingIn PixelRecord(float u, float v, float pixel) {
  ShadingIn in;
  in.fPoint = TVector3(u, v, 0);
  in.fPointLoc = in.fPoint;
  in.fNormal = TVector3(0, 0, 1);
  in.fNormalLoc = in.fNormal;
  in.fUV = TVector2(u, v);
  in.fUVDerivative1 = TVector2(pixel, 0);
  in.fUVDerivative2 = TVector2(0, pixel);
  in.fPointDerivative1 = TVector3(pixel, 0, 0);
  in.fPointDerivative2 = TVector3(0, pixel, 0);
  in.fPointLocDerivative1 = in.fPointDerivative1;
  in.fPointLocDerivative2 = in.fPointDerivative2;
  return in;
}

// Lambert shading of the bumped normal with a little ambient light.
float LitBump(const TVector3& bump) {
  // A zero bump leaves the normal at +z, where the light's share is about 0.728, so a flat surface
  // shows as 0.782, byte 199.
  TVector3 normal = TVector3(0, 0, 1) + bump;
  if (!normal.Normalize()) return 0;
  TVector3 light(-1, 1, 1.5f);
  light.Normalize();
  return 0.2f + 0.8f * std::max(0.0f, DotProduct(normal, light));
}

}  // namespace

SwatchChannel ParseSwatchChannel(const std::string& text) {
  if (text == "color") return SwatchChannel::kColor;
  if (text == "value") return SwatchChannel::kValue;
  if (text == "bump") return SwatchChannel::kBump;
  if (text == "shade") return SwatchChannel::kShade;
  throw std::invalid_argument("channel \"" + text + "\" is not color, value, bump or shade");
}

std::vector<uint8> RenderSwatch(I3DExShader& shader, int size, SwatchChannel channel) {
  std::vector<uint8> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
  const float pixel = 1.0f / static_cast<float>(size);
  for (int row = 0; row < size; ++row) {
    // Rows run downwards while v runs upwards: with size 4, row 0 samples v = 0.875 and row 3
    // samples v = 0.125.
    const float v = (static_cast<float>(size - 1 - row) + 0.5f) * pixel;
    for (int column = 0; column < size; ++column) {
      const float u = (static_cast<float>(column) + 0.5f) * pixel;
      // Built anew for each pixel because the shader gets it by non-const reference, so what it
      // changes cannot reach the next pixel.
      ShadingIn in = PixelRecord(u, v, pixel);
      uint8 fullArea = 1;
      float red = 0, green = 0, blue = 0;
      if (channel == SwatchChannel::kColor) {
        TMCColorRGBA color;
        shader.GetColor(color, fullArea, in);
        red = color.red, green = color.green, blue = color.blue;
      } else if (channel == SwatchChannel::kValue) {
        float value = 0;
        shader.GetValue(value, fullArea, in);
        red = green = blue = value;
      } else if (channel == SwatchChannel::kShade) {
        ShadingOut out;
        out.fScalar68 = 1;
        out.fNormal = in.fNormalLoc;
        shader.DoShade(out, in);
        red = out.fColor.red, green = out.fColor.green, blue = out.fColor.blue;
      } else {
        TVector3 bump;
        shader.GetVector(bump, in);
        red = green = blue = LitBump(bump);
      }
      // Widened before multiplying so that the offset is not computed in int. With size 4, row 1,
      // column 2 starts at byte 18.
      uint8* out = &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size) + column) * 3];
      out[0] = ToByte(red);
      out[1] = ToByte(green);
      out[2] = ToByte(blue);
    }
  }
  return pixels;
}
