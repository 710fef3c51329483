/*
 * Checks the field descriptions by which shader records are written from text. The first tests
 * compare names, offsets and sizes with the compiled record types, the next ones store and refuse
 * text values through SetRecordField, and the last renders swatches to see that each listed
 * four-letter code is known to its shader. That last test joins the pieces: it finds a
 * description, sets fields through it in a live record, signals the change and renders. A wrong
 * offset would write into the wrong place, so the other tests rest on the layout checks.
 */
#include "runtime/ShaderRecordFields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "ShaderTestSupport.h"
#include "runtime/SwatchRenderer.h"
#include "shaders/components/BumpNoise2DShader.h"
#include "shaders/components/BumpNoise3DShader.h"
#include "shaders/components/Gradient2DShader.h"
#include "shaders/components/Gradient3DShader.h"
#include "shaders/components/GridShader1.h"
#include "shaders/components/GridShader2.h"
#include "shaders/components/GridShader3.h"
#include "shaders/components/GridShader4.h"
#include "shaders/components/RandomLines2DShader.h"
#include "shaders/components/RandomLines3DShader.h"
#include "shaders/components/RoofShader1.h"
#include "shaders/components/TilingShader1.h"
#include "shaders/components/TilingShader2.h"
#include "shaders/components/TilingShader3.h"
#include "shaders/components/TilingShader4.h"
#include "shaders/components/WeaveShader1.h"
#include "shaders/components/PMapBumpNoise2DShader.h"
#include "shaders/components/PMapBumpNoise3DShader.h"
#include "shaders/components/PMapGradient2DShader.h"
#include "shaders/components/PMapGradient3DShader.h"
#include "shaders/components/PMapGridShader1.h"
#include "shaders/components/PMapGridShader2.h"
#include "shaders/components/PMapGridShader3.h"
#include "shaders/components/PMapGridShader4.h"
#include "shaders/components/PMapFilterShader.h"
#include "shaders/components/PMapPerturbationShader.h"
#include "shaders/components/PMapRoofShader1.h"
#include "shaders/components/PMapTilingShader1.h"
#include "shaders/components/PMapTilingShader2.h"
#include "shaders/components/PMapTilingShader3.h"
#include "shaders/components/PMapTilingShader4.h"

namespace {

// The host's description must match the record the bundle lays out.
TEST(ShaderRecordFieldsTest, TilingShaderFieldsLieWhereTheRecordHasThem) {
  const ShaderRecordDescription* description = FindRecordDescription("TilingShader1");
  ASSERT_NE(description, nullptr);
  // The last test hands this size to SetRecordField along with the record, so it has to agree with
  // the compiled type.
  EXPECT_EQ(description->fSize, static_cast<int32>(sizeof(PMapTilingShader1)));
  // The transform is nested in the record, so an inner offset counts from the start of fPlacement
  // and needs that start added to count from the record.
  const std::size_t placement = offsetof(PMapTilingShader1, fPlacement);
  const std::pair<const char*, std::size_t> expected[] = {
      {"scale", placement + offsetof(T2DTransformBase, fScale)},
      {"uScale", placement + offsetof(T2DTransformBase, fUScale)},
      {"vScale", placement + offsetof(T2DTransformBase, fVScale)},
      {"uOffset", placement + offsetof(T2DTransformBase, fUOffset)},
      {"vOffset", placement + offsetof(T2DTransformBase, fVOffset)},
      {"rotation", placement + offsetof(T2DTransformBase, fRotation)},
      {"layout", offsetof(PMapTilingShader1, fLayout)},
      {"count", offsetof(PMapTilingShader1, fCount)},
      {"shape", offsetof(PMapTilingShader1, fShape)},
      {"rotate", offsetof(PMapTilingShader1, fRotate)},
      {"offset", offsetof(PMapTilingShader1, fOffset)},
      {"jointWidth", offsetof(PMapTilingShader1, fJointWidth)},
      {"jointRatio", offsetof(PMapTilingShader1, fJointRatio)},
      {"depth", offsetof(PMapTilingShader1, fDepth)},
      {"slope1", offsetof(PMapTilingShader1, fSlope1)},
      {"slope2", offsetof(PMapTilingShader1, fSlope2)},
      {"product", offsetof(PMapTilingShader1, fProduct)},
      {"tile", offsetof(PMapTilingShader1, fTile)},
      {"mortar", offsetof(PMapTilingShader1, fMortar)},
      {"tint", offsetof(PMapTilingShader1, fTint)},
  };
  // Stops here on a mismatch, because the loop below indexes both lists by the same k. Equal
  // counts also rule out a described field that the expected list lacks.
  ASSERT_EQ(description->fFields.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    // Compares text, not pointers, and position by position, so the order of the description is
    // checked as well.
    EXPECT_STREQ(description->fFields[k].fName, expected[k].first);
    EXPECT_EQ(description->fFields[k].fOffset, expected[k].second) << expected[k].first;
  }
  // A name without a record description gives null. A companion gets the very same description
  // object as its shader, since the pointers are compared.
  EXPECT_EQ(FindRecordDescription("TParamChooserPart1"), nullptr);
  EXPECT_EQ(FindRecordDescription("GlobalTilingShader1"), description);
}

TEST(ShaderRecordFieldsTest, GridShaderFieldsLieWhereTheRecordHasThem) {
  const ShaderRecordDescription* description = FindRecordDescription("GridShader1");
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(FindRecordDescription("GlobalGridShader1"), description);
  EXPECT_EQ(description->fSize, static_cast<int32>(sizeof(PMapGridShader1)));
  // The transform offsets are used without adding a start, so these lines hold only while the
  // transform opens the record.
  const std::pair<const char*, std::size_t> expected[] = {
      {"scale", offsetof(T2DTransformBase, fScale)},
      {"uScale", offsetof(T2DTransformBase, fUScale)},
      {"vScale", offsetof(T2DTransformBase, fVScale)},
      {"uOffset", offsetof(T2DTransformBase, fUOffset)},
      {"vOffset", offsetof(T2DTransformBase, fVOffset)},
      {"rotation", offsetof(T2DTransformBase, fRotation)},
      {"layout", offsetof(PMapGridShader1, fLayout)},
      {"count", offsetof(PMapGridShader1, fCount)},
      {"shape", offsetof(PMapGridShader1, fShape)},
      {"jointWidth", offsetof(PMapGridShader1, fJointWidth)},
      {"jointRatio", offsetof(PMapGridShader1, fJointRatio)},
      {"depth", offsetof(PMapGridShader1, fDepth)},
      {"slope1", offsetof(PMapGridShader1, fSlope1)},
      {"slope2", offsetof(PMapGridShader1, fSlope2)},
      {"product", offsetof(PMapGridShader1, fProduct)},
      {"tile", offsetof(PMapGridShader1, fTile)},
      {"mortar", offsetof(PMapGridShader1, fMortar)},
      {"tint", offsetof(PMapGridShader1, fTint)},
  };
  ASSERT_EQ(description->fFields.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_STREQ(description->fFields[k].fName, expected[k].first);
    EXPECT_EQ(description->fFields[k].fOffset, expected[k].second) << expected[k].first;
  }
}

// Where the records of the row, brick and cell tiling and grid shaders, the gradients,
// the bump noises and the roof put the fields a swatch sets most; a companion shares
// its shader's record.
TEST(ShaderRecordFieldsTest, PatternShaderFieldsLieWhereTheRecordsHaveThem) {
  struct Case {
    const char* shader;
    const char* field;
    std::size_t offset;
    int32 size;
  };
  // Samples a few fields of each record. Here offsetof reaches into nested members, as in
  // fPlacement.fRotation, so those offsets already count from the start of the record and need
  // nothing added.
  const Case cases[] = {
      {"TilingShader2", "seed", offsetof(PMapTilingShader2, fSeed), sizeof(PMapTilingShader2)},
      {"TilingShader2", "layout", offsetof(PMapTilingShader2, fLayout), sizeof(PMapTilingShader2)},
      {"TilingShader2", "count2", offsetof(PMapTilingShader2, fCount2), sizeof(PMapTilingShader2)},
      {"TilingShader2", "unitLength", offsetof(PMapTilingShader2, fUnitLength), sizeof(PMapTilingShader2)},
      {"TilingShader2", "jointWidthB", offsetof(PMapTilingShader2, fJointWidthB), sizeof(PMapTilingShader2)},
      {"TilingShader2", "product", offsetof(PMapTilingShader2, fProduct), sizeof(PMapTilingShader2)},
      {"TilingShader2", "tint", offsetof(PMapTilingShader2, fTint), sizeof(PMapTilingShader2)},
      {"TilingShader4", "seed", offsetof(PMapTilingShader4, fSeed), sizeof(PMapTilingShader4)},
      {"TilingShader4", "stretch", offsetof(PMapTilingShader4, fStretch), sizeof(PMapTilingShader4)},
      {"TilingShader4", "offset", offsetof(PMapTilingShader4, fOffset), sizeof(PMapTilingShader4)},
      {"TilingShader4", "slope2", offsetof(PMapTilingShader4, fSlope2), sizeof(PMapTilingShader4)},
      {"TilingShader4", "tile", offsetof(PMapTilingShader4, fTile), sizeof(PMapTilingShader4)},
      {"TilingShader3", "wave", offsetof(PMapTilingShader3, fWave), sizeof(PMapTilingShader3)},
      {"TilingShader3", "amplitude", offsetof(PMapTilingShader3, fAmplitude), sizeof(PMapTilingShader3)},
      {"TilingShader3", "offset", offsetof(PMapTilingShader3, fOffset), sizeof(PMapTilingShader3)},
      {"TilingShader3", "product", offsetof(PMapTilingShader3, fProduct), sizeof(PMapTilingShader3)},
      {"GlobalTilingShader3", "tint", offsetof(PMapTilingShader3, fTint), sizeof(PMapTilingShader3)},
      {"GridShader2", "unitLength", offsetof(PMapGridShader2, fUnitLength), sizeof(PMapGridShader2)},
      {"GridShader2", "jointWidthA", offsetof(PMapGridShader2, fJointWidthA), sizeof(PMapGridShader2)},
      {"GridShader2", "product", offsetof(PMapGridShader2, fProduct), sizeof(PMapGridShader2)},
      {"GlobalGridShader2", "mortar", offsetof(PMapGridShader2, fMortar), sizeof(PMapGridShader2)},
      {"GridShader3", "amplitude", offsetof(PMapGridShader3, fAmplitude), sizeof(PMapGridShader3)},
      {"GridShader3", "jointWidth", offsetof(PMapGridShader3, fJointWidth), sizeof(PMapGridShader3)},
      {"GridShader3", "product", offsetof(PMapGridShader3, fProduct), sizeof(PMapGridShader3)},
      {"GridShader3", "tint", offsetof(PMapGridShader3, fTint), sizeof(PMapGridShader3)},
      {"GridShader4", "seed", offsetof(PMapGridShader4, fSeed), sizeof(PMapGridShader4)},
      {"GridShader4", "slope2", offsetof(PMapGridShader4, fSlope2), sizeof(PMapGridShader4)},
      {"GlobalGridShader4", "tile", offsetof(PMapGridShader4, fTile), sizeof(PMapGridShader4)},
      {"Gradient2DShader", "invert", offsetof(PMapGradient2DShader, fLevels.fInvert), sizeof(PMapGradient2DShader)},
      {"Gradient2DShader", "rotation", offsetof(PMapGradient2DShader, fPlacement.fRotation),
       sizeof(PMapGradient2DShader)},
      {"Gradient2DShader", "antialias", offsetof(PMapGradient2DShader, fAntialias), sizeof(PMapGradient2DShader)},
      {"Gradient3DShader", "space", offsetof(PMapGradient3DShader, fPlacement.fSpace), sizeof(PMapGradient3DShader)},
      {"Gradient3DShader", "repeat", offsetof(PMapGradient3DShader, fRepeat), sizeof(PMapGradient3DShader)},
      {"BumpNoise2DShader", "detail", offsetof(PMapBumpNoise2DShader, fDetail), sizeof(PMapBumpNoise2DShader)},
      {"BumpNoise2DShader", "type", offsetof(PMapBumpNoise2DShader, fType), sizeof(PMapBumpNoise2DShader)},
      {"BumpNoise3DShader", "zOffset", offsetof(PMapBumpNoise3DShader, fPlacement.fZOffset),
       sizeof(PMapBumpNoise3DShader)},
      {"BumpNoise3DShader", "supersampling", offsetof(PMapBumpNoise3DShader, fSupersampling),
       sizeof(PMapBumpNoise3DShader)},
      {"RoofShader1", "shift", offsetof(PMapRoofShader1, fShift), sizeof(PMapRoofShader1)},
      {"RoofShader1", "productProfile", offsetof(PMapRoofShader1, fProductProfile), sizeof(PMapRoofShader1)},
      {"GlobalRoofShader1", "tint", offsetof(PMapRoofShader1, fTint), sizeof(PMapRoofShader1)},
      {"RandomLines2DShader", "direction", offsetof(PMapRandomLines2DShader, fDirection),
       sizeof(PMapRandomLines2DShader)},
      {"RandomLines2DShader", "supersampling", offsetof(PMapRandomLines2DShader, fSupersampling),
       sizeof(PMapRandomLines2DShader)},
      {"RandomLines3DShader", "space", offsetof(PMapRandomLines3DShader, fPlacement.fSpace),
       sizeof(PMapRandomLines3DShader)},
      {"RandomLines3DShader", "density", offsetof(PMapRandomLines3DShader, fDensity), sizeof(PMapRandomLines3DShader)},
      {"FilterShader", "max", offsetof(PMapFilterShader, fLevels.fMax), sizeof(PMapFilterShader)},
      {"FilterShader", "input", offsetof(PMapFilterShader, fInput), sizeof(PMapFilterShader)},
      {"PerturbationShader", "perturbMode", offsetof(PMapPerturbationShader, fPerturbMode),
       sizeof(PMapPerturbationShader)},
      {"PerturbationShader", "perturbing", offsetof(PMapPerturbationShader, fPerturbing),
       sizeof(PMapPerturbationShader)},
  };
  for (const Case& c : cases) {
    const ShaderRecordDescription* description = FindRecordDescription(c.shader);
    ASSERT_NE(description, nullptr) << c.shader;
    EXPECT_EQ(description->fSize, c.size) << c.shader;
    // Fields are searched by name here, so their order is free. Without this flag a field missing
    // from the description would leave the loop without any failed check.
    bool found = false;
    for (const RecordField& field : description->fFields)
      if (std::string(field.fName) == c.field) {
        found = true;
        EXPECT_EQ(field.fOffset, c.offset) << c.shader << " " << c.field;
      }
    EXPECT_TRUE(found) << c.shader << " " << c.field;
  }
}

// Works on a bare record without a shader around it. The record keeps its defaults until a Set
// succeeds, and fMade counts how often a sub-shader was asked for.
class SetRecordFieldTest : public BoundHostTest {
 protected:
  const RecordField& Field(const char* name) {
    for (const RecordField& field : FindRecordDescription("TilingShader1")->fFields)
      if (std::string(field.fName) == name) return field;
    // Not invalid_argument, so that a misspelt field name fails the refusal test instead of
    // passing as a refused value: EXPECT_THROW there accepts invalid_argument but not its base
    // class.
    throw std::logic_error(name);
  }
  void Set(const char* name, const std::string& text) {
    // The callback turns a name into a shader. It counts before it decides, so refused names count
    // too.
    SetRecordField(&fRecord, sizeof(fRecord), Field(name), text, [this](const std::string& what) {
      ++fMade;
      // Detach gives up the counted pointer's reference to the caller, so the shader is not
      // released when the temporary goes. Any name but red throws, which the refusal test uses for
      // the tile.
      return what == "red" ? MakeColorShader(1, 0, 0, 1).Detach() : throw std::invalid_argument(what);
    });
  }
  PMapTilingShader1 fRecord;
  int fMade = 0;
};

TEST_F(SetRecordFieldTest, WritesEachKindOfField) {
  Set("rotation", "-12.5");
  Set("count", "7");
  Set("rotate", "0");
  Set("layout", "Op11");
  Set("tint", "red");
  EXPECT_EQ(fRecord.fPlacement.fRotation, -12.5f);
  EXPECT_EQ(fRecord.fCount, 7);
  EXPECT_EQ(fRecord.fRotate, 0);
  EXPECT_EQ(fRecord.fLayout, MakeFourCC("Op11"));
  EXPECT_NE(fRecord.fTint.get(), nullptr);
  // The word none clears the reference without asking the callback, so fMade stays at 1 below.
  Set("tint", "none");
  EXPECT_EQ(fRecord.fTint.get(), nullptr);
  EXPECT_EQ(fMade, 1);
}

TEST_F(SetRecordFieldTest, RefusesValuesThatDoNotFitTheField) {
  // Text must be used up completely and fit the field: 0.5x leaves an x over, 99999999999 exceeds
  // the int32 limit of 2147483647, 256 exceeds a byte, and a code needs exactly four letters, so
  // three and five are refused. The name blue gets as far as the callback, which throws.
  const std::pair<const char*, const char*> bad[] = {
      {"shape", "wide"}, {"shape", "0.5x"}, {"count", "1.5"}, {"count", "99999999999"}, {"rotate", "256"},
      {"product", "-1"}, {"layout", "Opt"}, {"layout", "Opt10"}, {"tile", "blue"},
  };
  for (const auto& [name, text] : bad) EXPECT_THROW(Set(name, text), std::invalid_argument) << name << "=" << text;
  // A refused value must leave the record as it was: the count still has its default of 10 and no
  // tile was stored.
  EXPECT_EQ(fRecord.fCount, 10);
  EXPECT_EQ(fRecord.fTile.get(), nullptr);
  // A float at offset 86 would take bytes 86 to 89, so the far end of a field matters, not only
  // its start. No callback is needed, as a float field names no shader.
  const RecordField beyond{"beyond", 86, RecordFieldType::kFloat};
  EXPECT_THROW(SetRecordField(&fRecord, sizeof(fRecord), beyond, "1", nullptr), std::invalid_argument);
}

// A shader in the shape the code-list check needs: its record to set and its swatch.
struct CodedShader {
  // Gives the live record, not a copy. The pointer is good until fRelease, so fields are set
  // first, then fRender is called, and fRelease comes once at the end.
  std::function<void*()> fRecord;
  std::function<std::vector<uint8>()> fRender;
  std::function<void()> fRelease;
};

// Hides the shader's type behind three closures over one raw pointer, so different shader classes
// fit in one table. Nothing releases the shader when a CodedShader goes out of scope; the caller
// has to call fRelease.
template <class Shader>
CodedShader MakeCoded() {
  Shader* shader = new Shader();
  return {[shader] { return static_cast<void*>(&shader->GetRecord()); },
          [shader] {
            // The fields were written straight into the record, so the shader must be told before
            // it renders.
            shader->ExtensionDataChanged();
            std::vector<uint8> pixels;
            // Joins the three swatches, so two codes that give the same colours can still differ
            // in value or bump.
            for (SwatchChannel channel : {SwatchChannel::kColor, SwatchChannel::kValue, SwatchChannel::kBump}) {
              const std::vector<uint8> one = RenderSwatch(*shader, 24, channel);
              pixels.insert(pixels.end(), one.begin(), one.end());
            }
            return pixels;
          },
          [shader] { shader->Release(); }};
}

// Compares each byte with the same component of the first pixel, three bytes to a pixel: byte 7
// with byte 1, for instance. An evenly coloured picture is thus constant even if its red, green
// and blue differ. Fewer than four bytes, or none, also count as constant, so an empty picture
// fails the test.
bool Constant(const std::vector<uint8>& pixels) {
  for (std::size_t k = 3; k < pixels.size(); ++k)
    if (pixels[k] != pixels[k % 3]) return false;
  return true;
}

using AcceptedCodesTest = BoundHostTest;

// A code the shader does not know falls back on the drawing of another code or on no
// pattern at all, so each listed code must draw something, and something of its own.
TEST_F(AcceptedCodesTest, EachListedCodeDrawsItsOwnPattern) {
  // Where the defaults hide a difference the codes make: one noise octave draws the
  // turbulence and the noise magnitude alike, thin joints show no slope, and the swatch's
  // flat square gives an unturned 3D gradient no depth.
  struct Case {
    const char* name;
    // A plain function pointer, called once per rendering so that each starts from a new shader
    // with default fields.
    CodedShader (*make)();
    std::vector<std::pair<const char*, const char*>> settings;
  };
  const Case shaders[] = {
      {"TilingShader1", MakeCoded<TilingShader1>, {{"jointWidth", "0.4"}}},
      {"TilingShader2", MakeCoded<TilingShader2>, {}},
      {"TilingShader3", MakeCoded<TilingShader3>, {{"jointWidth", "0.4"}}},
      {"TilingShader4", MakeCoded<TilingShader4>, {}},
      {"GridShader1", MakeCoded<GridShader1>, {}},
      {"GridShader2", MakeCoded<GridShader2>, {}},
      {"GridShader3", MakeCoded<GridShader3>, {}},
      {"GridShader4", MakeCoded<GridShader4>, {}},
      {"Gradient2DShader", MakeCoded<Gradient2DShader>, {}},
      {"Gradient3DShader", MakeCoded<Gradient3DShader>, {{"xRotation", "30"}, {"yRotation", "30"}}},
      {"BumpNoise2DShader", MakeCoded<BumpNoise2DShader>, {{"detail", "4"}}},
      {"BumpNoise3DShader", MakeCoded<BumpNoise3DShader>, {{"detail", "4"}}},
      {"RoofShader1", MakeCoded<RoofShader1>, {{"jointU", "0.4"}, {"jointV", "0.4"}}},
      {"WeaveShader1", MakeCoded<WeaveShader1>, {}},
      {"RandomLines2DShader", MakeCoded<RandomLines2DShader>, {}},
      {"RandomLines3DShader", MakeCoded<RandomLines3DShader>, {{"xRotation", "30"}, {"yRotation", "30"}}},
  };
  for (const auto& [name, make, settings] : shaders) {
    const ShaderRecordDescription* description = FindRecordDescription(name);
    ASSERT_NE(description, nullptr) << name;
    for (const RecordField& field : description->fFields) {
      const std::vector<const char*> codes = AcceptedCodes(*description, field);
      // Compared as strings, since == on two char pointers would compare addresses. These two code
      // fields may have an empty list; any other code field must list its codes.
      const bool anyCodeGoes = field.fName == std::string("space") || field.fName == std::string("diagonal");
      if (field.fType == RecordFieldType::kFourCC && !anyCodeGoes) {
        EXPECT_FALSE(codes.empty()) << name << " " << field.fName;
      }
      // Captures make and settings through initialisers, because lambdas could not capture
      // structured bindings directly before C++20. Each call builds a shader, sets it up, renders
      // and releases it, so no code can leave traces for the next.
      const auto render = [&, &make = make, &settings = settings](const char* code) {
        CodedShader shader = make();
        // The settings go in before the code, so the code under test has the last word on its
        // field.
        for (const auto& [setting, value] : settings)
          for (const RecordField& other : description->fFields)
            if (other.fName == std::string(setting))
              SetRecordField(shader.fRecord(), description->fSize, other, value, nullptr);
        SetRecordField(shader.fRecord(), description->fSize, field, code, nullptr);
        const std::vector<uint8> pixels = shader.fRender();
        shader.fRelease();
        return pixels;
      };
      if (codes.empty()) continue;
      // An unknown code draws as the first listed code or as no pattern.
      const std::vector<uint8> unknown = render("Zzzz");
      for (std::size_t k = 0; k < codes.size(); ++k) {
        const char* code = codes[k];
        const std::vector<uint8> pixels = render(code);
        EXPECT_FALSE(Constant(pixels)) << name << " " << field.fName << " " << code;
        // The first code may match the unknown one, as a shader may fall back on it. From the
        // second on, an equal picture means that the code was not recognised.
        if (k > 0) {
          EXPECT_TRUE(pixels != unknown) << name << " " << field.fName << " " << code;
        }
      }
    }
  }
}

}  // namespace
