/*
 * Writes and reads a line-based text form of integers, quoted strings and four-byte keywords on
 * top of the stream's byte operations. Writers build pieces in small local buffers and hand them
 * to WriteBytes; numbers and strings first look at the previous byte to decide whether a
 * separating blank is needed. Readers look one byte ahead with Peek and consume with Get. The
 * number readers and ReadCString store their value only on success. Errors in the text are
 * recorded by SetErrorAtLine, whose returned code callers pass straight up.
 */
#include "host/TMCiostream.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "host/TMCString.h"

using mc_stream::IsBlank;
using mc_stream::HexValue;
using mc_stream::IsSpace;

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The keyword units written as they stand: printable ASCII but blank, '\\', '"', '{', '}'.
constexpr std::array<bool, 256> kPlainUnits = [] {
  std::array<bool, 256> plain{};
  for (int b = 0x21; b < 0x7f; ++b) plain[b] = b != '\\' && b != '"' && b != '{' && b != '}';
  return plain;
}();

}  // namespace

// ---- state ----

MCResult TMCiostream::SetError(MCResult code, const char* what) {
  return SetErrorAtLine(code, GetLineNumber(), what);
}

MCResult TMCiostream::SetErrorAtLine(MCResult code, uint32 line, const char* what) {
  fErrorCode = code;
  fErrorLine = line;
  std::snprintf(fMessage, sizeof(fMessage), "line %u: %s", static_cast<unsigned>(line), what ? what : "error");
  return code;
}

void TMCiostream::ClearError() {
  fErrorCode = MC_S_OK;
  fErrorLine = 0;
  fMessage[0] = 0;
}

// ---- writing ----

MCResult TMCiostream::WriteChar(char c) { return WriteBytes(&c, 1); }

MCResult TMCiostream::WriteEndOfLine() { return WriteChar('\n'); }

MCResult TMCiostream::EndLine() {
  if (AtLineStart()) return MC_S_OK;
  return WriteEndOfLine();
}

MCResult TMCiostream::BeginLine() { return BeginLine(nullptr, 0); }

MCResult TMCiostream::BeginLine(const char* text, uint32 count) {
  // Writers start every entry here: the end of line, the indentation and the entry's
  // first text go out as one piece.
  char line[160];
  uint32 n = 0;
  if (!AtLineStart()) line[n++] = '\n';
  const uint32 blanks = fIndent * 2;
  // At indent 3, in the middle of a line, a 4-byte text makes 1 + 6 + 4 = 11 bytes and goes out in
  // one write. What does not fit in 160 bytes takes the piecewise path below.
  if (n + blanks + count <= sizeof(line)) {
    std::memset(line + n, ' ', blanks);
    n += blanks;
    if (count) std::memcpy(line + n, text, count);
    return WriteBytes(line, n + count);
  }
  MCResult result = n ? WriteEndOfLine() : MC_S_OK;
  static const char kBlanks[] = "                                                                ";
  // Deep indentation goes out in pieces of at most 64 blanks, so 200 blanks take writes of 64, 64,
  // 64 and 8; the first failed write ends the loop.
  for (uint32 left = blanks; result == MC_S_OK && left > 0;) {
    const uint32 piece = left < 64 ? left : 64;
    result = WriteBytes(kBlanks, piece);
    left -= piece;
  }
  if (result == MC_S_OK && count) result = WriteBytes(text, count);
  return result;
}

MCResult TMCiostream::WriteSeparator() {
  const int32 p = PreviousByte();
  // No blank is added after existing white space or a comma, nor when PreviousByte answers a
  // negative value. Two numbers in a row thus come out as "5 6".
  if (p < 0 || p == ' ' || p == '\t' || p == '\n' || p == ',') return MC_S_OK;
  return WriteChar(' ');
}

MCResult TMCiostream::WriteSeparated(const char* text, uint32 count) {
  const int32 p = PreviousByte();
  if (p < 0 || p == ' ' || p == '\t' || p == '\n' || p == ',') return WriteBytes(text, count);
  char piece[64];
  // The blank takes one of the 64 bytes, so up to 63 bytes of text go out together with it; longer
  // text needs a second write.
  if (count >= sizeof(piece)) {
    const MCResult result = WriteChar(' ');
    return result ? result : WriteBytes(text, count);
  }
  piece[0] = ' ';
  std::memcpy(piece + 1, text, count);
  return WriteBytes(piece, count + 1);
}

// Puts the most significant byte first: 0x41424344 becomes "ABCD". `text` needs room for 16 bytes,
// four escapes of four characters each, and gets no NUL; the length is the result.
uint32 TMCiostream::FormatFourCC(uint32 code, char* text) {
  const auto plain = [](uint8 b) { return kPlainUnits[b]; };
  // Every keyword the building writes is four plain units: written as they stand, at once.
  if (plain(static_cast<uint8>(code >> 24)) & plain(static_cast<uint8>(code >> 16)) &
      plain(static_cast<uint8>(code >> 8)) & plain(static_cast<uint8>(code))) {
    text[0] = static_cast<char>(code >> 24);
    text[1] = static_cast<char>(code >> 16);
    text[2] = static_cast<char>(code >> 8);
    text[3] = static_cast<char>(code);
    return 4;
  }
  // At least one unit needs an escape: 0x41422043 becomes "AB\x20C", 7 bytes.
  uint32 n = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const uint8 b = static_cast<uint8>(code >> shift);
    if (plain(b)) {
      text[n++] = static_cast<char>(b);
    } else {
      text[n++] = '\\';
      text[n++] = 'x';
      text[n++] = kHexDigits[b >> 4];
      text[n++] = kHexDigits[b & 15];
    }
  }
  return n;
}

MCResult TMCiostream::WriteFourCC(uint32 code) {
  char text[16];
  return WriteBytes(text, FormatFourCC(code, text));
}

MCResult TMCiostream::WriteInt32(int32 value) {
  char text[16];
  // The longest result, "-2147483648", has 11 characters, so the conversion cannot run out of
  // room.
  const auto r = std::to_chars(text, text + sizeof(text), value);
  return WriteSeparated(text, static_cast<uint32>(r.ptr - text));
}

MCResult TMCiostream::WriteUInt32(uint32 value) {
  char text[16];
  const auto r = std::to_chars(text, text + sizeof(text), value);
  return WriteSeparated(text, static_cast<uint32>(r.ptr - text));
}

MCResult TMCiostream::WriteCString(const char* text) {
  // A null text is written as an empty quoted string, so the value still takes its place on the
  // line.
  return WriteQuoted(text ? text : "", text ? static_cast<uint32>(std::strlen(text)) : 0);
}

// Returns how many bytes it stored, at most 4; WriteQuoted relies on that bound for its buffer.
uint32 TMCiostream::FormatQuotedByte(uint8 b, char* text) {
  switch (b) {
    case '"': text[0] = '\\'; text[1] = '"'; return 2;
    case '\\': text[0] = '\\'; text[1] = '\\'; return 2;
    case '\n': text[0] = '\\'; text[1] = 'n'; return 2;
    case '\r': text[0] = '\\'; text[1] = 'r'; return 2;
    case '\t': text[0] = '\\'; text[1] = 't'; return 2;
    default:
      // Other control bytes become \x escapes, while bytes from 0x80 up pass unchanged, which
      // keeps UTF-8 text readable.
      if (b < 0x20 || b == 0x7f) {
        text[0] = '\\';
        text[1] = 'x';
        text[2] = kHexDigits[b >> 4];
        text[3] = kHexDigits[b & 15];
        return 4;
      }
      text[0] = static_cast<char>(b);
      return 1;
  }
}

MCResult TMCiostream::WriteQuoted(const char* bytes, uint32 count) {
  MCResult result = WriteSeparator();
  if (result) return result;
  char chunk[256];
  uint32 n = 0;
  chunk[n++] = '"';
  for (uint32 i = 0; i < count; ++i) {
    // Flushes once more than 248 bytes are held. A byte formatted at 248 ends at 252 at most,
    // which leaves room for the closing quote after the loop.
    if (n > sizeof(chunk) - 8) {
      result = WriteBytes(chunk, n);
      if (result) return result;
      n = 0;
    }
    n += FormatQuotedByte(static_cast<uint8>(bytes[i]), chunk + n);
  }
  chunk[n++] = '"';
  return WriteBytes(chunk, n);
}

// ---- reading ----

MCResult TMCiostream::ReadChar(char& c) {
  const int32 b = Get();
  if (b < 0) return SetError(MC_E_STREAMREAD, "unexpected end of input");
  c = static_cast<char>(b);
  return MC_S_OK;
}

void TMCiostream::SkipBlanks() {
  while (IsBlank(Peek())) Get();
}

MCResult TMCiostream::ReadEndOfLine() {
  SkipBlanks();
  const int32 c = Peek();
  // The end of input counts as the end of a line, so a last line without '\n' is accepted.
  if (c < 0) return MC_S_OK;
  if (c != '\n') return SetError(MC_E_STREAMREAD, "unexpected text before the end of the line");
  Get();
  return MC_S_OK;
}

MCResult TMCiostream::ReadDecimal(bool allowSign, int64 low, int64 high, int64& value) {
  SkipBlanks();
  bool negative = false;
  // Without allowSign a '-' stays unread, and "-5" fails below for having no digits.
  if (allowSign && Peek() == '-') {
    Get();
    negative = true;
  }
  int64 magnitude = 0;
  uint32 digits = 0;
  bool overflow = false;
  while (Peek() >= '0' && Peek() <= '9') {
    const int32 d = Get() - '0';
    // Leading zeros count towards this limit too.
    if (++digits > kMaxNumberChars) return SetError(MC_E_STREAMREAD, "number too long");
    if (!overflow) {
      magnitude = magnitude * 10 + d;
      // 2^33 lies above the range of both int32 and uint32, so a larger magnitude is already out
      // of range. Accumulation stops there, before int64 could overflow, but the remaining digits
      // are still consumed.
      if (magnitude > (int64(1) << 33)) overflow = true;
    }
  }
  if (digits == 0) return SetError(MC_E_STREAMREAD, "expected a decimal number");
  const int64 v = negative ? -magnitude : magnitude;
  if (overflow || v < low || v > high) return SetError(MC_E_STREAMREAD, "number out of range");
  value = v;
  return MC_S_OK;
}

MCResult TMCiostream::ReadInt32(int32& value) {
  int64 v = 0;
  const MCResult result = ReadDecimal(true, INT32_MIN, INT32_MAX, v);
  if (result == MC_S_OK) value = static_cast<int32>(v);
  return result;
}

MCResult TMCiostream::ReadUInt32(uint32& value) {
  int64 v = 0;
  const MCResult result = ReadDecimal(false, 0, UINT32_MAX, v);
  if (result == MC_S_OK) value = static_cast<uint32>(v);
  return result;
}

MCResult TMCiostream::ReadCString(TMCString& text) {
  SkipBlanks();
  const int32 c = Peek();
  if (c < 0 || c == '\n') return SetError(MC_E_STREAMREAD, "missing value: expected a string");
  if (c != '"') return SetError(MC_E_STREAMREAD, "wrong type: expected a string");
  // Parsing into a temporary leaves `text` untouched on an error. The assignment afterwards cuts
  // the string to the capacity of `text`, so a long value is shortened without an error.
  TMCDynamicString read;
  const MCResult result = mc_stream::ParseQuoted(*this, &read);
  if (result == MC_S_OK) text = read;
  return result;
}

MCResult mc_stream::ParseQuoted(TMCiostream& stream, TMCString* out) {
  // Taken before anything is consumed, so that each error below names the line where the string
  // starts, even if the '\n' has been read by then.
  const uint32 line = stream.GetLineNumber();
  if (stream.Get() != '"') return stream.SetErrorAtLine(MC_E_STREAMREAD, line, "expected a string");
  char chunk[256];
  uint32 n = 0;
  uint32 total = 0;
  for (;;) {
    int32 c = stream.Get();
    if (c < 0 || c == '\n') return stream.SetErrorAtLine(MC_E_STREAMREAD, line, "unterminated string");
    // Tested before escapes are decoded, so an escaped quote becomes part of the text instead of
    // ending it.
    if (c == '"') break;
    if (c == '\\') {
      const int32 e = stream.Get();
      switch (e) {
        case '"': c = '"'; break;
        case '\\': c = '\\'; break;
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        case 'x': {
          const int32 hi = HexValue(stream.Get());
          // The second digit is read only if the first was valid. For \x41 the digits 4 and 1 give
          // 4 * 16 + 1 = 65, the letter A.
          const int32 lo = hi < 0 ? -1 : HexValue(stream.Get());
          if (lo < 0) return stream.SetErrorAtLine(MC_E_STREAMREAD, line, "bad \\x escape in string");
          c = hi * 16 + lo;
          break;
        }
        default:
          if (e < 0 || e == '\n') return stream.SetErrorAtLine(MC_E_STREAMREAD, line, "unterminated string");
          return stream.SetErrorAtLine(MC_E_STREAMREAD, line, "bad escape in string");
      }
    }
    // Counts decoded bytes, so \x41 counts as one, and applies even when `out` is null and the
    // string is only skipped.
    if (++total > TMCiostream::kMaxStringBytes)
      return stream.SetErrorAtLine(MC_E_STREAMREAD, line, "string too long");
    if (out) {
      chunk[n++] = static_cast<char>(c);
      // Full chunks are appended while parsing goes on, so `out` may already hold part of the
      // string when a later error is returned.
      if (n == sizeof(chunk)) {
        out->Append(chunk, n);
        n = 0;
      }
    }
  }
  if (out && n) out->Append(chunk, n);
  return MC_S_OK;
}
