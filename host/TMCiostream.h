#pragma once
// The host's underlying text stream: the byte stream below a token stream
// (`IShTokenStream::GetIOStream`), on which the plug-ins write and read raw values such
// as the tree-id path ("Chil", "Priv") and the reference image paths ("FBRP", ...).
//
// One cursor serves reading and writing. The token stream reads and writes through the
// very same cursor, so a raw value written here lands between the tokens written before
// and after it, and a raw value read here is the text right after the current token.
//
// The text is line-oriented (see runtime/TokenStream.h for the whole format):
// - an entry is a line: its four-character keyword at the start of the line (after
//   indentation), then its values, separated by blanks;
// - a raw value must stay on its keyword's line: none of the writers below writes an end
//   of line inside a value, and `WriteBytes` callers must not either, or skipping the
//   entry (`IShTokenStream::SkipValue`) would stop inside it.
//
// Primitives (pure virtual) are implemented by each stream (over memory, over a file);
// the helpers are plain functions of this class, in terms of the primitives, so that
// every stream shares one text form.
//
// Result codes: 0, MC_E_STREAMREAD for malformed or missing input, MC_E_STREAMWRITE when
// the bytes could not be stored. The message of the last error, naming its line, is kept
// by the stream (`GetErrorMessage`).

#include "host/MCTypes.h"

class TMCString;

// Malformed input of a stream (bad token, wrong type, missing value, truncated block,
// absurd count, unterminated string, nesting too deep); also the code that
// TTreeIdPath reading throws.
inline constexpr MCResult MC_E_STREAMREAD = static_cast<MCResult>(0x80010024u);
// The stream's storage refused the bytes (a file write failed, memory ran out).
inline constexpr MCResult MC_E_STREAMWRITE = static_cast<MCResult>(0x80010025u);

class TMCiostream {
 public:
  // Longest string value that a reader accepts, in bytes after unescaping; longer ones are
  // malformed input (never an allocation driven by the input beyond this).
  static constexpr uint32 kMaxStringBytes = 1u << 20;
  // Longest number text (an int32 or a float) that a reader accepts.
  static constexpr uint32 kMaxNumberChars = 63;

  virtual ~TMCiostream() = default;

  // ---- primitives ----

  // Writes `count` bytes at the cursor and moves it past them. Whatever lay after the
  // cursor is dropped: writing replaces the rest of the stream.
  virtual MCResult WriteBytes(const void* bytes, uint32 count) = 0;
  // Reads up to `count` bytes from the cursor; answers how many were read (0 at the end).
  virtual uint32 ReadBytes(void* bytes, uint32 count) = 0;
  // The byte at the cursor (0..255) without taking it, or -1 at the end.
  virtual int32 Peek() = 0;
  // The byte at the cursor, taken, or -1 at the end.
  virtual int32 Get() = 0;
  // The byte just before the cursor, or -1 at the start of the stream.
  virtual int32 PreviousByte() = 0;
  // Moves the cursor to `offset` (at most the stream's length).
  virtual MCResult Seek(uint64 offset) = 0;
  virtual uint64 Tell() = 0;
  virtual uint64 GetLength() = 0;
  // 1 + the number of ends of line before the cursor.
  virtual uint32 GetLineNumber() = 0;
  // Hands written bytes to the storage (a file); memory streams have nothing to do.
  virtual MCResult Flush() = 0;

  // ---- state kept for every stream ----

  // Blocks open around the cursor while writing: `BeginLine` indents by it.
  void SetIndent(uint32 depth) { fIndent = depth; }
  uint32 GetIndent() const { return fIndent; }
  // Records an error at the cursor's line ("line N: what") and answers `code`.
  MCResult SetError(MCResult code, const char* what);
  MCResult SetErrorAtLine(MCResult code, uint32 line, const char* what);
  void ClearError();
  // "" when no error was recorded.
  const char* GetErrorMessage() const { return fMessage; }
  uint32 GetErrorLine() const { return fErrorLine; }
  MCResult GetErrorCode() const { return fErrorCode; }

  // ---- writing helpers ----

  MCResult WriteChar(char c);
  // Ends the current line unless the cursor is at the start of a line.
  MCResult EndLine();
  // Writes an end of line ("\n").
  MCResult WriteEndOfLine();
  // Ends the current line if one is open, then writes two blanks per open block
  // (`SetIndent`): where every entry, block start and block end begins.
  MCResult BeginLine();
  // BeginLine, then `text`, in one write: an entry's keyword or a block's brace.
  MCResult BeginLine(const char* text, uint32 count);
  // True at the start of the stream and right after an end of line.
  bool AtLineStart() { const int32 p = PreviousByte(); return p < 0 || p == '\n'; }
  // One blank, unless the byte before the cursor is a blank, a tab, an end of line, a
  // comma, or there is none. Every value writer below starts with it, so that values
  // never run into their keyword or into each other, and comma lists stay tight.
  MCResult WriteSeparator();
  // WriteSeparator, then `text`, in one write.
  MCResult WriteSeparated(const char* text, uint32 count);
  // The four-character code as four units: a printable ASCII byte other than blank,
  // '\\', '"', '{' and '}' stands for itself, any other byte is written "\xNN" (two
  // lower-case hex digits). No separator, no end of line.
  MCResult WriteFourCC(uint32 code);
  // The units WriteFourCC writes, into `text` (room for 16); answers their count.
  static uint32 FormatFourCC(uint32 code, char* text);
  // Separator, then the decimal text ("-12", "0").
  MCResult WriteInt32(int32 value);
  MCResult WriteUInt32(uint32 value);
  // Separator, then the text between double quotes with '\\' escapes: \" \\ \n \r \t and
  // \xNN for the other bytes below 0x20 and 0x7f; other bytes (UTF-8) as they are. A null
  // text is the empty text. This is the one string form of the token stream too.
  MCResult WriteCString(const char* text);
  MCResult WriteQuoted(const char* bytes, uint32 count);
  // The form one byte of a string takes between the quotes, into `text` (room for 4);
  // answers its length.
  static uint32 FormatQuotedByte(uint8 b, char* text);

  // ---- reading helpers ----

  // The byte at the cursor, taken; MC_E_STREAMREAD at the end.
  MCResult ReadChar(char& c);
  bool AtEnd() { return Peek() < 0; }
  // Skips blanks, tabs and carriage returns (not ends of line).
  void SkipBlanks();
  // Skips blanks, then takes one end of line; the end of the stream counts as one.
  // Anything else on the line is MC_E_STREAMREAD.
  MCResult ReadEndOfLine();
  // Skips blanks, then reads a decimal integer: an optional '-' and digits (at most
  // kMaxNumberChars), stopping at the first other byte. Out of range, or no digit, is
  // MC_E_STREAMREAD. The value is stored only on success.
  MCResult ReadInt32(int32& value);
  MCResult ReadUInt32(uint32& value);
  // Skips blanks, then reads a string in the form `WriteCString` writes; an end of line
  // or of the stream before the closing quote, a bad escape or more than kMaxStringBytes
  // is MC_E_STREAMREAD. The text (cut to the string's capacity) is stored only on success.
  MCResult ReadCString(TMCString& text);

 protected:
  TMCiostream() = default;
  TMCiostream(const TMCiostream&) = delete;
  TMCiostream& operator=(const TMCiostream&) = delete;

 private:
  MCResult ReadDecimal(bool allowSign, int64 low, int64 high, int64& value);

  uint32 fIndent = 0;
  MCResult fErrorCode = MC_S_OK;
  uint32 fErrorLine = 0;
  char fMessage[256] = {};
};

namespace mc_stream {
// Parses the quoted string at the cursor of `stream` (the opening quote not yet taken),
// appending its unescaped bytes to `out`, or only checking it when `out` is null.
// Answers 0 or MC_E_STREAMREAD (with the error recorded on the stream).
MCResult ParseQuoted(TMCiostream& stream, TMCString* out);
// Blanks: space, tab and carriage return (a "\r" before "\n" is a blank). Spaces:
// the blanks and the end of line; a word ends at a space.
constexpr bool IsBlank(int32 c) { return c == ' ' || c == '\t' || c == '\r'; }
constexpr bool IsSpace(int32 c) { return IsBlank(c) || c == '\n'; }
// The value of a hexadecimal digit, or -1.
constexpr int32 HexValue(int32 c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace mc_stream
