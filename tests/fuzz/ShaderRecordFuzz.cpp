// The tiling shader with a record of decoded field values, shaded at decoded points with
// decoded derivatives: every finite record gives finite colours, values and vectors.

#include <cmath>

#include "runtime/ConstantColorShader.h"
#include "shaders/components/TilingShader1.h"
#include "tests/fuzz/FuzzHost.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// The order matters: the slope fields draw from the first four entries only, while the layout
// draws from the whole list.
constexpr const char* kLayouts[] = {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5", "Opt6", "Opt7",
                                    "Opt8", "Opt9", "Op10", "Op11", "Op12", "Op13", "Op21"};

// Puts the first character in the highest byte, so "Opt1" becomes 0x4F707431. It reads exactly
// four characters, which every entry of the list has.
uint32 FourCC(const char* code) {
  return static_cast<uint32>(code[0]) << 24 | static_cast<uint32>(code[1]) << 16 | static_cast<uint32>(code[2]) << 8 |
         static_cast<uint32>(code[3]);
}

// Any float but a NaN or an infinity: the records a user can enter.
float FiniteFloat(FuzzInput& input) {
  const float value = input.AnyFloat();
  // The four bytes are spent even when the value is replaced, so the fields after it decode from
  // the same place either way.
  return std::isfinite(value) ? value : 0.5f;
}

bool Finite(const TVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BoundFuzzHost("shader");
  FuzzInput input(data, size);
  TilingShader1* shader = new TilingShader1();
  PMapTilingShader1& record = shader->GetRecord();
  record.fLayout = FourCC(kLayouts[input.Range(0, sizeof(kLayouts) / sizeof(kLayouts[0]) - 1)]);
  // Takes the bits as they come, so zero, negative and huge counts all reach the shader.
  record.fCount = static_cast<int32>(input.Word());
  record.fShape = FiniteFloat(input);
  record.fRotate = input.Byte() & 1;
  record.fOffset = input.Byte() & 1;
  record.fJointWidth = FiniteFloat(input);
  record.fJointRatio = FiniteFloat(input);
  record.fDepth = FiniteFloat(input);
  record.fSlope1 = FourCC(kLayouts[input.Range(0, 3)]);
  record.fSlope2 = FourCC(kLayouts[input.Range(0, 3)]);
  record.fProduct = input.Byte() & 1;
  record.fPlacement.fScale = FiniteFloat(input);
  record.fPlacement.fUScale = FiniteFloat(input);
  record.fPlacement.fVScale = FiniteFloat(input);
  record.fPlacement.fUOffset = FiniteFloat(input);
  record.fPlacement.fVOffset = FiniteFloat(input);
  record.fPlacement.fRotation = FiniteFloat(input);
  if (input.Byte() & 1) {
    record.fTint.Adopt((new ConstantColorShader(TMCColorRGBA{0.5f, 0.2f, 0.1f, 1}))->AsParameterComponent());
  }
  // The fields were written straight through the reference, so the shader is told once, after the
  // last write and before the first shading.
  shader->ExtensionDataChanged();
  // The record takes 60 bytes, so an input no longer than that shades nothing. Each point takes 12
  // more, and a last point cut short is filled with zeros and still shaded.
  while (!input.Empty()) {
    ShadingIn in;
    in.fUV = TVector2(FiniteFloat(input), FiniteFloat(input));
    in.fNormalLoc = TVector3(0, 0, 1);
    // One value serves all four derivatives, which gives a square footprint along the axes. It may
    // be zero, negative or huge.
    const float pixel = FiniteFloat(input);
    in.fUVDerivative1 = TVector2(pixel, 0);
    in.fUVDerivative2 = TVector2(0, pixel);
    in.fPointLocDerivative1 = TVector3(pixel, 0, 0);
    in.fPointLocDerivative2 = TVector3(0, pixel, 0);
    TMCColorRGBA color;
    float value = 0;
    TVector3 vector;
    uint8 fullArea = 0;
    shader->GetColor(color, fullArea, in);
    shader->GetValue(value, fullArea, in);
    shader->GetVector(vector, in);
    FUZZ_CHECK(std::isfinite(color.red) && std::isfinite(color.green) && std::isfinite(color.blue) &&
               std::isfinite(color.alpha));
    FUZZ_CHECK(std::isfinite(value));
    FUZZ_CHECK(Finite(vector));
  }
  shader->Release();
  return 0;
}
