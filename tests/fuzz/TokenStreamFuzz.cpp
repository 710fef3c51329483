// The token stream alone: every token of any bytes read with each kind of read, the
// skips and the block structure walked to the end. Errors are sticky, so the walk ends.

#include "host/TMCString.h"
#include "runtime/TokenStream.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t choices = input.Byte();
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(input.Rest());
  uint32 steps = 0;
  while (stream->NextToken() == MC_S_OK && stream->GetTokenKind() != EShTokenKind::kEndOfStream) {
    FUZZ_CHECK(++steps <= size + 2);
    if (stream->IsBlockStart() || stream->IsBlockEnd()) continue;
    switch ((choices + steps) % 8) {
      case 0: {
        float value;
        stream->ReadFloat(value);
        break;
      }
      case 1: {
        float values[3];
        stream->ReadFloat3(values);
        break;
      }
      case 2: {
        int32 value;
        stream->ReadInt32(value);
        break;
      }
      case 3: {
        TMCArray<int32> values;
        stream->ReadInt32ArrayAll(values);
        break;
      }
      case 4: {
        TMCString255 text;
        stream->ReadString(text);
        break;
      }
      case 5: {
        int32 values[4];
        stream->ReadInt32Array(4, values);
        break;
      }
      default:
        stream->SkipValue();
        break;
    }
  }
  return 0;
}
