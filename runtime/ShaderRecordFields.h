#pragma once
// What the host's shader editor knows of each shader's parameter record: its size and
// its fields by name, offset and type, so that a record can be edited in place by name.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host/MCTypes.h"

struct IShParameterComponent;

enum class RecordFieldType { kFloat, kInt32, kByte, kFourCC, kSubShader };

struct RecordField {
  const char* fName;
  std::size_t fOffset;
  RecordFieldType fType;
};

// The codes a four-character field accepts.
struct FieldCodes {
  const char* fField;
  std::vector<const char*> fCodes;
};

struct ShaderRecordDescription {
  const char* fShaderName;
  int32 fSize;
  std::vector<RecordField> fFields;
  std::vector<FieldCodes> fCodes;
};

// The type of a field as a word ("float", "int32", "byte", "code", "sub-shader").
const char* FieldTypeName(RecordFieldType type);
// The value of the field in the record at `record`, in the form --set takes it; a
// sub-shader field shows "none" when empty and "set" otherwise.
std::string FieldValueText(const void* record, const RecordField& field);
// The codes `field` accepts, empty when any value of its type goes.
std::vector<const char*> AcceptedCodes(const ShaderRecordDescription& description, const RecordField& field);

// The description of a shader's record, or null for a shader without one.
const ShaderRecordDescription* FindRecordDescription(const std::string& shaderName);

// Makes the sub-shader component that a text names; throws std::invalid_argument.
using SubShaderMaker = std::function<IShParameterComponent*(const std::string& text)>;

// Writes `text` into the field of the record at `record` (of `recordSize` bytes):
// numbers for floats, ints and bytes, four characters for codes, and for a sub-shader
// what `makeSubShader` makes of it ("none" empties the field). Throws
// std::invalid_argument naming the field.
void SetRecordField(void* record, int32 recordSize, const RecordField& field, const std::string& text,
                    const SubShaderMaker& makeSubShader);
