/*
 * Describes the parameter records of a fixed set of shaders as tables of named, typed byte
 * offsets, and reads or writes single fields of such a record as text. The tables are built once
 * at start-up from shared runs of fields, which At shifts into place and Join strings together. A
 * caller finds a description by shader name, picks a field from it and passes that field with the
 * record's address to FieldValueText or SetRecordField. Both work from the field's offset and type
 * alone, so a table must match the real record byte for byte.
 */
#include "runtime/ShaderRecordFields.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "host/interfaces/IShParameterComponent.h"

namespace {

// The option codes in their order, "Opt1".."Opt9" then "Op10".."Op20".
std::vector<const char*> Options(int first, int last) {
  // Both spellings are four characters long, which is why the prefix shortens from "Opt" to "Op"
  // at ten: a code field holds exactly four bytes. The array is static, so the pointers handed out
  // stay valid for the whole run.
  static const char* const kNames[] = {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5", "Opt6", "Opt7",
                                       "Opt8", "Opt9", "Op10", "Op11", "Op12", "Op13", "Op14",
                                       "Op15", "Op16", "Op17", "Op18", "Op19", "Op20"};
  // `first` and `last` count from 1 and are both included, and must stay within 1 to 20.
  // Options(7, 12) copies the elements at indexes 6 to 11, "Opt7" to "Op12".
  return std::vector<const char*>(kNames + first - 1, kNames + last);
}

// A joint's slope: flat, rising, rounded.
const std::vector<const char*> kSlopes = Options(1, 3);

// Shared by the 2D and 3D bump-noise records, so a code added here is offered by both. Constants
// at this level are initialised from top to bottom, so this list, kSlopes and the field runs must
// stay above the descriptions that copy them.
const std::vector<const char*> kBumpNoiseTypes = {
    "Noi1", "Noi2", "Noi3", "Noi4", "Box1", "Sph1", "Sin1", "Cel1", "Cel2", "Cel3", "Cel4", "Cel5",
    "Cel6", "Cel7", "Cel8", "Ama1", "Ama2", "Ama3", "Ama4", "Ama5", "Ama6", "Puz1", "Puz2", "Puz3",
    "Puz4", "Puz5", "Reg1", "Reg2", "Reg3", "Reg4", "Reg5", "Syn1", "Syn2", "Syn3", "Syn4", "Syn5",
    "Syn6", "Syn7", "Syn8", "Syn9"};

using Fields = std::vector<RecordField>;

// Runs of fields that many records share, each field at its offset from the run's start.
const Fields kPlacement2D{
    {"scale", 0, RecordFieldType::kFloat},    {"uScale", 4, RecordFieldType::kFloat},
    {"vScale", 8, RecordFieldType::kFloat},   {"uOffset", 12, RecordFieldType::kFloat},
    {"vOffset", 16, RecordFieldType::kFloat}, {"rotation", 20, RecordFieldType::kFloat},
};
// Eleven fields of four bytes, 44 in all. Placed at 20, after the levels, the run ends at 64,
// where the 3D records continue with their own fields. No description lists codes for "space", so
// AcceptedCodes returns an empty list for it.
const Fields kPlacement3D{
    {"scale", 0, RecordFieldType::kFloat},      {"xScale", 4, RecordFieldType::kFloat},
    {"yScale", 8, RecordFieldType::kFloat},     {"zScale", 12, RecordFieldType::kFloat},
    {"xOffset", 16, RecordFieldType::kFloat},   {"yOffset", 20, RecordFieldType::kFloat},
    {"zOffset", 24, RecordFieldType::kFloat},   {"xRotation", 28, RecordFieldType::kFloat},
    {"yRotation", 32, RecordFieldType::kFloat}, {"zRotation", 36, RecordFieldType::kFloat},
    {"space", 40, RecordFieldType::kFourCC},
};
// The last field is a single byte at 16, so the run ends at 17. The next four-byte field can start
// no earlier than 20 if it is to be aligned, hence the placement runs at 20 in the records that
// open with the levels.
const Fields kLevels{
    {"gain", 0, RecordFieldType::kFloat}, {"bias", 4, RecordFieldType::kFloat},
    {"min", 8, RecordFieldType::kFloat},  {"max", 12, RecordFieldType::kFloat},
    {"invert", 16, RecordFieldType::kByte},
};
// Ten fields of four bytes, 40 in all: placed at 24, the run ends at 64. The codes for "layout"
// are not part of the run; each description that uses it gives them under the same field name.
const Fields kRows{
    {"seed", 0, RecordFieldType::kInt32},        {"layout", 4, RecordFieldType::kFourCC},
    {"count1", 8, RecordFieldType::kInt32},      {"count2", 12, RecordFieldType::kInt32},
    {"lengthRatio", 16, RecordFieldType::kFloat}, {"stagger", 20, RecordFieldType::kFloat},
    {"slant", 24, RecordFieldType::kFloat},      {"waist", 28, RecordFieldType::kFloat},
    {"flatLength", 32, RecordFieldType::kFloat}, {"unitLength", 36, RecordFieldType::kFloat},
};
// Differs from kJoints in having two joint widths, which moves every later field up by four bytes,
// so the two runs are not interchangeable. It takes 24 bytes: from 68 to 92 in TilingShader2, from
// 64 to 88 in GridShader2.
const Fields kRowJoints{
    {"jointWidthA", 0, RecordFieldType::kFloat}, {"jointWidthB", 4, RecordFieldType::kFloat},
    {"jointRatio", 8, RecordFieldType::kFloat},  {"depth", 12, RecordFieldType::kFloat},
    {"slope1", 16, RecordFieldType::kFourCC},    {"slope2", 20, RecordFieldType::kFourCC},
};
// Takes 20 bytes, for example from 40 to 60 in TilingShader1, where the "product" byte follows at
// 60.
const Fields kJoints{
    {"jointWidth", 0, RecordFieldType::kFloat}, {"jointRatio", 4, RecordFieldType::kFloat},
    {"depth", 8, RecordFieldType::kFloat},      {"slope1", 12, RecordFieldType::kFourCC},
    {"slope2", 16, RecordFieldType::kFourCC},
};
// Three pointers spaced for eight-byte addresses, so the offsets hold for a 64-bit build. The run
// is placed at multiples of eight, which can leave a gap before it: in TilingShader3 the "product"
// byte is at 64 and the run starts at 72. It also closes each record that uses it: 72 + 24 gives
// that record's size of 96.
const Fields kSubShaders{
    {"tile", 0, RecordFieldType::kSubShader},
    {"mortar", 8, RecordFieldType::kSubShader},
    {"tint", 16, RecordFieldType::kSubShader},
};

// `block` moved to start at `base`.
Fields At(const Fields& block, std::size_t base) {
  // Works on a copy, because the shared run is placed at other offsets in other records.
  Fields fields = block;
  // Only the offsets move. With kPlacement2D at 20, "rotation" goes from 20 to 40. The names stay
  // as they are, so placing one run twice in a record would give two fields of the same name.
  for (RecordField& field : fields) field.fOffset += base;
  return fields;
}

// The fields of a record: its parts in order.
Fields Join(std::initializer_list<Fields> parts) {
  // The offsets must already count from the start of the record, since nothing is shifted, sorted
  // or checked for overlap here. Padding between the parts simply has no field.
  Fields fields;
  for (const Fields& part : parts) fields.insert(fields.end(), part.begin(), part.end());
  return fields;
}

// The tiling shader's record, as laid out by the plug-in.
const ShaderRecordDescription kTilingShader1{
    "TilingShader1",
    88,
    Join({
        At(kPlacement2D, 0),
        {
            {"layout", 24, RecordFieldType::kFourCC},
            {"count", 28, RecordFieldType::kInt32},
            {"shape", 32, RecordFieldType::kFloat},
            {"rotate", 36, RecordFieldType::kByte},
            {"offset", 37, RecordFieldType::kByte},
        },
        At(kJoints, 40),
        {
            {"product", 60, RecordFieldType::kByte},
        },
        At(kSubShaders, 64),
    }),
    {
        {"layout", Options(1, 20)},
        {"slope1", kSlopes},
        {"slope2", kSlopes},
    },
};

// The grid shader's record.
const ShaderRecordDescription kGridShader1{
    "GridShader1",
    88,
    Join({
        At(kPlacement2D, 0),
        {
            {"layout", 24, RecordFieldType::kFourCC},
            {"count", 28, RecordFieldType::kInt32},
            {"shape", 32, RecordFieldType::kFloat},
        },
        At(kJoints, 36),
        {
            {"product", 56, RecordFieldType::kByte},
        },
        At(kSubShaders, 64),
    }),
    {
        {"layout", Options(1, 20)},
        {"slope1", kSlopes},
        {"slope2", kSlopes},
    },
};

// The row tiling shader's record.
const ShaderRecordDescription kTilingShader2{
    "TilingShader2",
    120,
    Join({
        At(kPlacement2D, 0),
        At(kRows, 24),
        {
            {"firstTexture", 64, RecordFieldType::kByte},
            {"offset", 65, RecordFieldType::kByte},
        },
        At(kRowJoints, 68),
        {
            {"product", 92, RecordFieldType::kByte},
        },
        At(kSubShaders, 96),
    }),
    {
        {"layout", Options(7, 12)},
        {"slope1", kSlopes},
        {"slope2", kSlopes},
    },
};

// The cell tiling shader's record.
const ShaderRecordDescription kTilingShader4{
    "TilingShader4",
    88,
    Join({
        At(kPlacement2D, 0),
        {
            {"layout", 24, RecordFieldType::kFourCC},
            {"seed", 28, RecordFieldType::kInt32},
            {"count", 32, RecordFieldType::kInt32},
            {"stretch", 36, RecordFieldType::kFloat},
            {"firstTexture", 40, RecordFieldType::kByte},
            {"offset", 41, RecordFieldType::kByte},
        },
        At(kJoints, 44),
        At(kSubShaders, 64),
    }),
    {
        {"layout", Options(1, 5)},
        {"slope1", kSlopes},
        {"slope2", kSlopes},
    },
};

// The brick tiling shader's record.
const ShaderRecordDescription kTilingShader3{
    "TilingShader3",
    96,
    Join({
        At(kPlacement2D, 0),
        {
            {"layout", 24, RecordFieldType::kFourCC},
            {"count", 28, RecordFieldType::kInt32},
            {"wave", 32, RecordFieldType::kFourCC},
            {"amplitude", 36, RecordFieldType::kFloat},
            {"firstTexture", 40, RecordFieldType::kByte},
            {"offset", 41, RecordFieldType::kByte},
        },
        At(kJoints, 44),
        {
            {"product", 64, RecordFieldType::kByte},
        },
        At(kSubShaders, 72),
    }),
    {
        {"layout", Options(1, 3)},
        {"wave", Options(1, 3)},
        {"slope1", kSlopes},
        {"slope2", kSlopes},
    },
};

// The row grid shader's record.
const ShaderRecordDescription kGridShader2{
    "GridShader2",
    120,
    Join({
        At(kPlacement2D, 0),
        At(kRows, 24),
        At(kRowJoints, 64),
        {
            {"product", 88, RecordFieldType::kByte},
        },
        At(kSubShaders, 96),
    }),
    {
        {"layout", Options(7, 12)},
        {"slope1", kSlopes},
        {"slope2", kSlopes},
    },
};

// The brick grid shader's record.
const ShaderRecordDescription kGridShader3{
    "GridShader3",
    88,
    Join({
        At(kPlacement2D, 0),
        {
            {"layout", 24, RecordFieldType::kFourCC},
            {"count", 28, RecordFieldType::kInt32},
            {"wave", 32, RecordFieldType::kFourCC},
            {"amplitude", 36, RecordFieldType::kFloat},
        },
        At(kJoints, 40),
        {
            {"product", 60, RecordFieldType::kByte},
        },
        At(kSubShaders, 64),
    }),
    {
        {"layout", Options(1, 3)},
        {"wave", Options(1, 3)},
        {"slope1", kSlopes},
        {"slope2", kSlopes},
    },
};

// The cell grid shader's record.
const ShaderRecordDescription kGridShader4{
    "GridShader4",
    88,
    Join({
        At(kPlacement2D, 0),
        {
            {"layout", 24, RecordFieldType::kFourCC},
            {"seed", 28, RecordFieldType::kInt32},
            {"count", 32, RecordFieldType::kInt32},
            {"stretch", 36, RecordFieldType::kFloat},
        },
        At(kJoints, 40),
        At(kSubShaders, 64),
    }),
    {
        {"layout", Options(1, 5)},
        {"slope1", kSlopes},
        {"slope2", kSlopes},
    },
};

// The 2D gradient's record: the levels, the placement and the gradient.
const ShaderRecordDescription kGradient2DShader{
    "Gradient2DShader",
    56,
    Join({
        At(kLevels, 0),
        At(kPlacement2D, 20),
        {
            {"gradientType", 44, RecordFieldType::kFourCC},
            {"repeat", 48, RecordFieldType::kFloat},
            {"smooth", 52, RecordFieldType::kByte},
            {"antialias", 53, RecordFieldType::kByte},
        },
    }),
    {
        {"gradientType", Options(1, 14)},
    },
};

// The 3D gradient's record.
const ShaderRecordDescription kGradient3DShader{
    "Gradient3DShader",
    76,
    Join({
        At(kLevels, 0),
        At(kPlacement3D, 20),
        {
            {"gradientType", 64, RecordFieldType::kFourCC},
            {"repeat", 68, RecordFieldType::kFloat},
            {"smooth", 72, RecordFieldType::kByte},
            {"antialias", 73, RecordFieldType::kByte},
        },
    }),
    {
        {"gradientType", Options(1, 16)},
    },
};

// The bump-noise 2D shader's record.
const ShaderRecordDescription kBumpNoise2DShader{
    "BumpNoise2DShader",
    64,
    Join({
        At(kLevels, 0),
        At(kPlacement2D, 20),
        {
            {"seed", 44, RecordFieldType::kInt32},
            {"type", 48, RecordFieldType::kFourCC},
            {"roughness", 52, RecordFieldType::kFloat},
            {"detail", 56, RecordFieldType::kFloat},
            {"supersampling", 60, RecordFieldType::kByte},
        },
    }),
    {
        {"type", kBumpNoiseTypes},
    },
};

// The bump-noise 3D shader's record.
const ShaderRecordDescription kBumpNoise3DShader{
    "BumpNoise3DShader",
    84,
    Join({
        At(kLevels, 0),
        At(kPlacement3D, 20),
        {
            {"seed", 64, RecordFieldType::kInt32},
            {"type", 68, RecordFieldType::kFourCC},
            {"roughness", 72, RecordFieldType::kFloat},
            {"detail", 76, RecordFieldType::kFloat},
            {"supersampling", 80, RecordFieldType::kByte},
        },
    }),
    {
        {"type", kBumpNoiseTypes},
    },
};

// The roof-tile shader's record.
const ShaderRecordDescription kRoofShader1{
    "RoofShader1",
    120,
    Join({
        At(kPlacement2D, 0),
        {
            {"seed", 24, RecordFieldType::kInt32},
            {"roofType", 28, RecordFieldType::kFourCC},
            {"countU", 32, RecordFieldType::kInt32},
            {"countV", 36, RecordFieldType::kInt32},
            {"gap", 40, RecordFieldType::kFloat},
            {"amplitude", 44, RecordFieldType::kFloat},
            {"period", 48, RecordFieldType::kInt32},
            {"shift", 52, RecordFieldType::kInt32},
            {"intensity", 56, RecordFieldType::kFloat},
            {"proportion", 60, RecordFieldType::kFloat},
            {"alignTexture", 64, RecordFieldType::kByte},
            {"offsetTexture", 65, RecordFieldType::kByte},
            {"jointU", 68, RecordFieldType::kFloat},
            {"jointV", 72, RecordFieldType::kFloat},
            {"depth", 76, RecordFieldType::kFloat},
            {"edgeSlope", 80, RecordFieldType::kFourCC},
            {"innerSlope", 84, RecordFieldType::kFourCC},
            {"productProfile", 88, RecordFieldType::kByte},
        },
        At(kSubShaders, 96),
    }),
    {
        {"roofType", Options(1, 6)},
        {"edgeSlope", kSlopes},
        {"innerSlope", kSlopes},
    },
};

// The weave shader's record.
const ShaderRecordDescription kWeaveShader1{
    "WeaveShader1",
    80,
    Join({
        At(kPlacement2D, 0),
        {
            {"pattern", 24, RecordFieldType::kFourCC},
            {"diagonal", 28, RecordFieldType::kFourCC},
            {"countU", 32, RecordFieldType::kInt32},
            {"countV", 36, RecordFieldType::kInt32},
            {"gapU", 40, RecordFieldType::kFloat},
            {"gapV", 44, RecordFieldType::kFloat},
            {"profile", 48, RecordFieldType::kFloat},
            {"relief", 52, RecordFieldType::kFloat},
            {"thread", 56, RecordFieldType::kSubShader},
            {"gap", 64, RecordFieldType::kSubShader},
            {"tint", 72, RecordFieldType::kSubShader},
        },
    }),
    {
        {"pattern", Options(1, 8)},
    },
};

// The random-lines 2D shader's record.
const ShaderRecordDescription kRandomLines2DShader{
    "RandomLines2DShader",
    64,
    Join({
        At(kLevels, 0),
        At(kPlacement2D, 20),
        {
            {"direction", 44, RecordFieldType::kFourCC},
            {"seed", 48, RecordFieldType::kInt32},
            {"irregularity", 52, RecordFieldType::kFloat},
            {"density", 56, RecordFieldType::kFloat},
            {"supersampling", 60, RecordFieldType::kByte},
        },
    }),
    {
        {"direction", Options(1, 3)},
    },
};

// The random-lines 3D shader's record.
const ShaderRecordDescription kRandomLines3DShader{
    "RandomLines3DShader",
    84,
    Join({
        At(kLevels, 0),
        At(kPlacement3D, 20),
        {
            {"direction", 64, RecordFieldType::kFourCC},
            {"seed", 68, RecordFieldType::kInt32},
            {"irregularity", 72, RecordFieldType::kFloat},
            {"density", 76, RecordFieldType::kFloat},
            {"supersampling", 80, RecordFieldType::kByte},
        },
    }),
    {
        {"direction", Options(1, 6)},
    },
};

// The filter's record: the levels and the filtered sub-shader.
const ShaderRecordDescription kFilterShader{
    "FilterShader",
    32,
    Join({
        At(kLevels, 0),
        {
            {"input", 24, RecordFieldType::kSubShader},
        },
    }),
    {},
};

// The perturbation shader's record.
const ShaderRecordDescription kPerturbationShader{
    "PerturbationShader",
    40,
    {
        {"amount", 0, RecordFieldType::kFloat},
        {"scaleU", 4, RecordFieldType::kFloat},
        {"scaleV", 8, RecordFieldType::kFloat},
        {"scaleW", 12, RecordFieldType::kFloat},
        {"perturbMode", 16, RecordFieldType::kFourCC},
        {"input", 24, RecordFieldType::kSubShader},
        {"perturbing", 32, RecordFieldType::kSubShader},
    },
    {
        {"perturbMode", {"Scal", "Vect"}},
    },
};

// Gives the number of bytes a field takes in the record, which SetRecordField needs for its bounds
// check. It must agree with the width of the value passed to Store for the same type.
std::size_t SizeOf(RecordFieldType type) {
  switch (type) {
    case RecordFieldType::kByte: return 1;
    case RecordFieldType::kSubShader: return sizeof(void*);
    // Floats, 32-bit integers and four-character codes share this width. A new field type of
    // another width needs its own case, or the bounds check would work with the wrong size.
    default: return 4;
  }
}

// Builds the exception and leaves the throw to the caller, so the compiler sees that control ends
// there. For the text abc in an integer field "count" the message reads: field count: "abc" is not
// an integer.
std::invalid_argument BadValue(const RecordField& field, const std::string& text, const char* expected) {
  return std::invalid_argument(std::string("field ") + field.fName + ": \"" + text + "\" is not " + expected);
}

// The type of `value` decides how many bytes are written, so callers first cast to the field's
// exact width. Four bytes stored at "rotate" in TilingShader1, a byte at 36, would also overwrite
// "offset" at 37. There is no bounds check here; SetRecordField makes it beforehand.
template <class T>
void Store(void* record, const RecordField& field, T value) {
  // Copying bytes avoids treating the untyped record memory as a T, and works at any alignment.
  std::memcpy(static_cast<char*>(record) + field.fOffset, &value, sizeof(T));
}

}  // namespace

// The switch has no default, so a compiler can warn when a new field type lacks a word.
const char* FieldTypeName(RecordFieldType type) {
  switch (type) {
    case RecordFieldType::kFloat: return "float";
    case RecordFieldType::kInt32: return "int32";
    case RecordFieldType::kByte: return "byte";
    case RecordFieldType::kFourCC: return "code";
    case RecordFieldType::kSubShader: return "sub-shader";
  }
  // Reached only with a value outside the enumeration.
  return "";
}

// Takes no record size, so the caller must make sure that `record` is not null and reaches past
// the end of the field. The record is only read, and a sub-shader's reference count is left alone.
std::string FieldValueText(const void* record, const RecordField& field) {
  const char* at = static_cast<const char*>(record) + field.fOffset;
  switch (field.fType) {
    case RecordFieldType::kFloat: {
      float value = 0;
      std::memcpy(&value, at, sizeof(value));
      char text[32];
      // %g keeps six significant digits, so 0.1234567 comes out as 0.123457, and drops trailing
      // zeros, so 1.0 comes out as 1. The longest result is well within the 32 characters.
      std::snprintf(text, sizeof(text), "%g", value);
      return text;
    }
    case RecordFieldType::kInt32: {
      int32 value = 0;
      std::memcpy(&value, at, sizeof(value));
      return std::to_string(value);
    }
    // The step through uint8 matters where char is signed: a stored 200 would be read as -56 and
    // widen to a huge unsigned number.
    case RecordFieldType::kByte: return std::to_string(static_cast<unsigned>(static_cast<uint8>(*at)));
    case RecordFieldType::kFourCC: {
      uint32 code = 0;
      std::memcpy(&code, at, sizeof(code));
      std::string text;
      // Takes the bytes from the highest to the lowest, whatever the machine's byte order:
      // 0x4F707431 gives "Opt1". The text is always four characters long; a code of zero gives
      // four zero characters.
      for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((code >> shift) & 0xff);
      return text;
    }
    case RecordFieldType::kSubShader: {
      void* shader = nullptr;
      // The pointer is copied out only to test it for null, so no reference is taken and nothing
      // needs releasing.
      std::memcpy(&shader, at, sizeof(shader));
      return shader ? "set" : "none";
    }
  }
  return "";
}

// Goes by the field's name, not its offset or type, so the names in a description's code lists
// must be spelt exactly like those of its fields.
std::vector<const char*> AcceptedCodes(const ShaderRecordDescription& description, const RecordField& field) {
  for (const FieldCodes& codes : description.fCodes)
    if (std::strcmp(codes.fField, field.fName) == 0) return codes.fCodes;
  // A four-character field can end up here too, such as "diagonal" in WeaveShader1, which has no
  // list. SetRecordField does not consult these lists and checks only the length of a code, so a
  // caller that wants to keep to a list has to compare against it first.
  return {};
}

// The name must match exactly, including case. The result points to a constant that lives as long
// as the program, so the caller must not free it. For a "Global" name the returned fShaderName is
// the plain one.
const ShaderRecordDescription* FindRecordDescription(const std::string& shaderName) {
  // A multi-channel companion shares its shader's record.
  if (shaderName == "TilingShader1" || shaderName == "GlobalTilingShader1") return &kTilingShader1;
  if (shaderName == "GridShader1" || shaderName == "GlobalGridShader1") return &kGridShader1;
  // A new description has to be added to this list to be found. The "Global" name is formed by
  // putting the prefix before the plain one, so "GlobalRoofShader1" leads to kRoofShader1.
  for (const ShaderRecordDescription* description :
       {&kTilingShader2, &kTilingShader3, &kTilingShader4, &kGridShader2, &kGridShader3, &kGridShader4,
        &kGradient2DShader, &kGradient3DShader, &kBumpNoise2DShader, &kBumpNoise3DShader,
        &kRoofShader1, &kWeaveShader1, &kRandomLines2DShader, &kRandomLines3DShader, &kFilterShader,
        &kPerturbationShader})
    if (shaderName == description->fShaderName || shaderName == std::string("Global") + description->fShaderName)
      return description;
  return nullptr;
}

// Checks the bounds, then converts the whole text, and stores only at the end, so a throw leaves
// the record as it was.
void SetRecordField(void* record, int32 recordSize, const RecordField& field, const std::string& text,
                    const SubShaderMaker& makeSubShader) {
  // The sign is tested before the cast, since -1 would turn into a huge unsigned size and let any
  // field pass. A field may end exactly at the end of the record: a pointer at 80 takes 8 bytes
  // and fits a record of 88.
  if (!record || recordSize < 0 || field.fOffset + SizeOf(field.fType) > static_cast<std::size_t>(recordSize))
    throw std::invalid_argument(std::string("field ") + field.fName + " lies outside the shader's record");
  // Receives the number of characters that the conversion consumed.
  std::size_t used = 0;
  switch (field.fType) {
    case RecordFieldType::kFloat: {
      float value = 0;
      try {
        value = std::stof(text, &used);
      } catch (const std::exception&) {
        // Text without a number, empty text and a number out of range all land here, so the caller
        // sees one exception type that names the field.
        throw BadValue(field, text, "a number");
      }
      // std::stof stops at the first character it cannot use and reports success. For "1.5x" it
      // consumes 3 of 4 characters, and this comparison turns the text down.
      if (used != text.size()) throw BadValue(field, text, "a number");
      Store(record, field, value);
      return;
    }
    case RecordFieldType::kInt32:
    case RecordFieldType::kByte: {
      // Both integer types are parsed as long, so that a value too large for the field can still
      // be seen and refused before it is narrowed.
      long value = 0;
      try {
        value = std::stol(text, &used);
      } catch (const std::exception&) {
        throw BadValue(field, text, "an integer");
      }
      // Only decimal integers get past this: "1.5" stops after 1 character of 3, and "0x10" after
      // the zero.
      if (used != text.size()) throw BadValue(field, text, "an integer");
      if (field.fType == RecordFieldType::kByte) {
        // Without this test the cast below would wrap, storing 256 as 0.
        if (value < 0 || value > 255) throw BadValue(field, text, "a byte (0 to 255)");
        Store(record, field, static_cast<uint8>(value));
      } else {
        // Matters where long has 64 bits: 2147483648 parses but does not fit. Where long has 32
        // bits, std::stol throws for it instead and the message is the one for a non-integer.
        if (value < INT32_MIN || value > INT32_MAX) throw BadValue(field, text, "a 32-bit integer");
        Store(record, field, static_cast<int32>(value));
      }
      return;
    }
    case RecordFieldType::kFourCC: {
      // The length is counted in bytes, so a character that takes several bytes in UTF-8 counts
      // more than once. Shorter codes are not padded.
      if (text.size() != 4) throw BadValue(field, text, "a four-character code");
      // The fifth element closes the text with a zero, giving the array the shape of a
      // four-character string literal.
      const char code[5] = {text[0], text[1], text[2], text[3], 0};
      Store(record, field, MakeFourCC(code));
      return;
    }
    case RecordFieldType::kSubShader: {
      // The maker runs before the record is touched, so if it throws, the old sub-shader stays in
      // place with its reference.
      IShParameterComponent* made = text == "none" ? nullptr : makeSubShader(text);
      IShParameterComponent* old = nullptr;
      // The old pointer has to be read before the store overwrites it, or its reference could no
      // longer be released.
      std::memcpy(&old, static_cast<char*>(record) + field.fOffset, sizeof(old));
      Store(record, field, made);  // the record takes over the maker's reference
      // Released only after the new pointer is in place, so the record does not point to a
      // released component while Release runs. An empty field has nothing to release.
      if (old) old->Release();
      return;
    }
  }
}
