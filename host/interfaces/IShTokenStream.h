#pragma once
// IShTokenStream: the host's data stream of keyword blocks. Documents, primitives and
// the building's undo snapshots are written and read through it.
// The headless host implements it over files and over memory (runtime/TokenStream.h,
// which also describes the text form).
//
// Tokens. Reading walks a sequence of tokens, one at a time:
// - a keyword: a four-character code at the start of a line (an entry's name);
// - a block start "{" and a block end "}";
// - a value: a number, a "#xxxxxxxx" float bit form, a quoted string, or any other word
//   (for instance a raw value written through GetIOStream) that follows a keyword on its
//   line;
// - the end of the stream, after the last token.
// A block is written as its keyword, then "{", its entries, and "}". An entry is its
// keyword followed by its values on the same line.
//
// Reading contract:
// - `NextToken` steps to the next token and classifies it (`GetTokenKind`). It never
//   reads ahead: after it the cursor of the underlying stream is right after the token,
//   so a raw value read through `GetIOStream` is the text that follows the keyword.
// - A value not read is not skipped by `NextToken`: it is the next token (kind kValue),
//   so a reader that only steps over tokens passes values over one by one. Readers of
//   entries they do not know call `SkipValue` instead.
// - The value reads (`ReadFloat` ... `ReadString`) read the next value(s) on the current
//   line, after the keyword or after the values read so far; a missing value (end of
//   the line), a value of another type, or a malformed one is MC_E_STREAMREAD. The out
//   parameters are changed only on success (`ReadInt32Array(count, values)` may have
//   filled part of `values` when it fails).
// - `IsBlockEnd` is true on "}" and at the end of the stream, so that a loop "step; while
//   not at the block end: dispatch, step" ends at the end of its block and, at the top
//   level, at the end of the stream.
// - Errors are sticky: after the first error every operation answers the same code, and
//   the current token is the end of the stream (IsBlockEnd true), so no reading loop can
//   run on. `StartStream` clears the error. `GetErrorMessage` answers "line N: what".
// - The end of the stream inside an open block, a "}" without an open block, blocks
//   nested deeper than kMaxBlockDepth, a malformed keyword or an unterminated string are
//   MC_E_STREAMREAD from `NextToken` (or `SkipValue`).
//
// Writing contract: every operation answers 0 or an error code (MC_E_STREAMWRITE when the
// storage refused the bytes, MC_E_INVALIDARG for an EndBlock without an open block or a
// null array). Entries start on a line of their own; values follow on the keyword's line.
// A raw value written through GetIOStream right after `WriteKeyword` is that keyword's
// value; `TTreeIdPath` writing (host/TreeIdPathIO.h) starts its own line.
//
// Floats read back bit for bit: finite values in their shortest round-trip decimal form,
// infinities and NaNs (sign and payload kept) in the bit form "#7fc00000".

#include "host/IMCUnknown.h"
#include "host/TMCArray.h"
#include "host/TMCiostream.h"
#include "host/TVector.h"

class TMCString;

enum class EShTokenKind : int32 {
  kNone = 0,         // before the first NextToken (and right after StartStream)
  kKeyword = 1,      // TokenKeyword() is its code
  kBlockStart = 2,   // "{"
  kBlockEnd = 3,     // "}"
  kValue = 4,        // a value stepped over by NextToken
  kEndOfStream = 5,  // no more tokens (also after an error)
};

struct IShTokenStream : public IMCUnknown {
  // Deepest nesting of blocks that a stream reads or writes.
  static constexpr uint32 kMaxBlockDepth = 256;

  // ---- writing ----

  // Starts a line with the keyword and "{"; the entries that follow are inside the block.
  virtual MCResult BeginBlock(uint32 keyword) = 0;
  // Writes "}" on a line of its own, closing the innermost block.
  virtual MCResult EndBlock() = 0;
  // Starts an entry: a new line holding the keyword; its values follow.
  virtual MCResult WriteKeyword(uint32 keyword) = 0;
  virtual MCResult WriteFloat(real32 value) = 0;
  virtual MCResult WriteFloat2(const real32 values[2]) = 0;
  virtual MCResult WriteFloat3(const real32 values[3]) = 0;
  virtual MCResult WriteInt32(int32 value) = 0;
  // The keyword, then the value.
  virtual MCResult WriteInt32Entry(uint32 keyword, int32 value) = 0;
  // The keyword, the count, then the `count` values.
  virtual MCResult WriteInt32ArrayEntry(uint32 keyword, uint32 count, const int32* values) = 0;
  // A quoted string with escapes (bytes as they are, NUL bytes included).
  virtual MCResult WriteString(const TMCString& text) = 0;

  // ---- reading ----

  // Steps to the next token (see above). At the end of the stream outside every block it
  // answers 0 with the kind kEndOfStream, again at each further call.
  virtual MCResult NextToken() = 0;
  virtual EShTokenKind GetTokenKind() = 0;
  // The current token is "{".
  virtual bool IsBlockStart() = 0;
  // The current token is "}" or the end of the stream.
  virtual bool IsBlockEnd() = 0;
  // The current token's four-character code, or 0 when it is not a keyword.
  virtual uint32 TokenKeyword() = 0;
  // Line (from 1) where the current token starts; 0 before the first token.
  virtual uint32 TokenLine() = 0;

  virtual MCResult ReadFloat(real32& value) = 0;
  virtual MCResult ReadFloat2(real32 values[2]) = 0;
  virtual MCResult ReadFloat3(real32 values[3]) = 0;
  virtual MCResult ReadInt32(int32& value) = 0;
  // Reads an array entry's values: the stored count must be at least `count` (else
  // MC_E_STREAMREAD, nothing beyond `count` values is ever written); the first `count`
  // values land in `values` and the others on the line are passed over.
  virtual MCResult ReadInt32Array(uint32 count, int32* values) = 0;
  // Reads all the values of an array entry, as many as its stored count. The memory taken
  // grows with the values actually read, never with the stored count alone.
  virtual MCResult ReadInt32ArrayAll(TMCArray<int32>& values) = 0;
  // The text, cut to the string's capacity.
  virtual MCResult ReadString(TMCString& text) = 0;

  // Skips what the current token leads:
  // - a keyword (or a value): the rest of its line, and when "{" stands on it the whole
  //   block up to its matching "}" (strings are read as strings, so braces inside them do
  //   not count; raw values are passed over as words);
  // - "{": the block's contents and its "}";
  // - "}", the end of the stream or no token: nothing.
  // The current token stays as it was; the next NextToken steps past what was skipped.
  virtual MCResult SkipValue() = 0;

  // ---- both ----

  // The underlying text stream (owned by this token stream, valid while it lives), with
  // the same cursor.
  virtual TMCiostream* GetIOStream() = 0;
  // Starts the stream from its beginning: ends an open written line, rewinds to offset 0,
  // clears the error and the block nesting. On a memory stream, called before the
  // snapshot is written into it and again before it is read back.
  virtual MCResult StartStream() = 0;
  // "line N: what" for the last error, "" when there was none.
  virtual const char* GetErrorMessage() = 0;
  // The line of the last error, 0 when there was none.
  virtual uint32 GetErrorLine() = 0;

  // ---- conveniences over the operations above ----

  MCResult WriteFloat2(const TVector2& v) {
    const real32 values[2] = {v.x, v.y};
    return WriteFloat2(values);
  }
  MCResult WriteFloat3(const TVector3& v) {
    const real32 values[3] = {v.x, v.y, v.z};
    return WriteFloat3(values);
  }
  MCResult ReadFloat2(TVector2& v) {
    real32 values[2];
    const MCResult result = ReadFloat2(values);
    if (result == MC_S_OK) v = TVector2(values[0], values[1]);
    return result;
  }
  MCResult ReadFloat3(TVector3& v) {
    real32 values[3];
    const MCResult result = ReadFloat3(values);
    if (result == MC_S_OK) v = TVector3(values[0], values[1], values[2]);
    return result;
  }

 protected:
  ~IShTokenStream() = default;
};
