#include "runtime/TokenStream.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

#include "host/TMCException.h"
#include "host/TMCString.h"

using mc_stream::IsBlank;
using mc_stream::HexValue;
using mc_stream::IsSpace;

namespace {

// A short, printable rendering of a word read from the input, for messages.
void Printable(const char* word, uint32 length, char* out, uint32 size) {
  uint32 n = 0;
  for (uint32 i = 0; i < length && n + 4 < size; ++i) {
    const uint8 c = static_cast<uint8>(word[i]);
    out[n++] = (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  if (length > 0 && n + 4 >= size) {
    out[n++] = '.';
    out[n++] = '.';
    out[n++] = '.';
  }
  out[n] = 0;
}

// WriteBytes of each underlying stream, told the ends of line the bytes hold: the memory
// stream takes them inline without searching the bytes for them.
MCResult WriteCounted(TMCiostream& io, const char* bytes, uint32 count, uint32) { return io.WriteBytes(bytes, count); }
MCResult WriteCounted(MemoryIOStream& io, const char* bytes, uint32 count, uint32 lines) {
  return io.WriteCounted(bytes, count, lines);
}

// The text of the floats written last, by their bits: a record writes the same few
// values (0, 1, -1, the corners of every window) over and over, and each one's text is
// worked out once. An entry holds exactly what TokenStream::FormatFloat gave those bits.
struct FloatText {
  uint32 fBits;
  uint32 fLength;  // 0: the entry holds no text yet
  char fText[16];
};
thread_local FloatText tFloatTexts[128];

// TokenStream::FormatFloat's text, into `text` (room for 16); answers its length.
uint32 FormatFloatRecalled(real32 value, char* text) {
  const uint32 bits = std::bit_cast<uint32>(value);
  FloatText& entry = tFloatTexts[(bits * 0x9e3779b1u) >> 25];
  if (entry.fLength == 0 || entry.fBits != bits) {
    entry.fLength = TokenStream::FormatFloat(value, entry.fText);
    entry.fBits = bits;
  }
  std::memcpy(text, entry.fText, sizeof(entry.fText));
  return entry.fLength;
}

// Gathers the text of one write operation (an entry with its values, a block's line) and
// hands it to the underlying stream in one piece, or in pieces of kRoom bytes for a long
// one. It writes exactly the text of the stream's own helpers (BeginLine,
// WriteSeparated, WriteQuoted): the same end of line, indentation and separators.
template <class IO>
class PieceWriter {
 public:
  explicit PieceWriter(IO& io) : fIO(io), fPrevious(io.PreviousByte()) {}

  // TMCiostream::BeginLine: an end of line unless at the start of one, then two blanks
  // per open block.
  void StartLine(uint32 depth) {
    if (fPrevious >= 0 && fPrevious != '\n') {
      PutChar('\n');
      ++fLines;
    }
    for (uint32 left = depth * 2; left > 0;) {
      const uint32 piece = left < kRun ? left : kRun;
      char* room = Room(kRun);
      for (uint32 i = 0; i < piece; i += 8) std::memcpy(room + i, "        ", 8);
      Used(piece);
      left -= piece;
    }
  }
  void PutKeyword(uint32 keyword) {
    char* room = Room(16);
    Used(TMCiostream::FormatFourCC(keyword, room));
  }
  // TMCiostream::WriteSeparator's blank, unless the text before ends with a blank, a tab,
  // an end of line, a comma or there is none.
  void PutSeparator() {
    const int32 p = fPrevious;
    if (!(p < 0 || p == ' ' || p == '\t' || p == '\n' || p == ',')) PutChar(' ');
  }
  void PutFloat(real32 value) {
    PutSeparator();
    char* room = Room(16);
    Used(FormatFloatRecalled(value, room));
  }
  void PutInt32(int32 value) {
    PutSeparator();
    char* room = Room(16);
    Used(static_cast<uint32>(std::to_chars(room, room + 16, value).ptr - room));
  }
  void PutQuoted(const char* bytes, uint32 count) {
    PutSeparator();
    PutChar('"');
    for (uint32 i = 0; i < count; ++i) Used(TMCiostream::FormatQuotedByte(static_cast<uint8>(bytes[i]), Room(4)));
    PutChar('"');
  }
  // `count` is at most kRun; no end of line but StartLine's.
  void Put(const char* text, uint32 count) {
    std::memcpy(Room(count), text, count);
    Used(count);
  }
  void PutChar(char c) {
    *Room(1) = c;
    Used(1);
  }
  // Hands over what is gathered; answers the first failure of the stream.
  MCResult Finish() {
    Hand();
    return fResult;
  }

 private:
  static constexpr uint32 kRun = 64;
  static constexpr uint32 kRoom = 256;

  // Where the next `count` bytes (at most kRun) go; Used says how many went there.
  char* Room(uint32 count) {
    if (fCount + count > kRoom) Hand();
    return fText + fCount;
  }
  void Used(uint32 count) {
    fCount += count;
    fPrevious = static_cast<uint8>(fText[fCount - 1]);
  }
  void Hand() {
    // After a failure nothing more is written, as the helpers stop at their first one.
    if (fCount && !fResult) fResult = WriteCounted(fIO, fText, fCount, fLines);
    fCount = 0;
    fLines = 0;
  }

  IO& fIO;
  int32 fPrevious;  // the byte before the next one put, -1 at the start of the stream
  MCResult fResult = MC_S_OK;
  uint32 fCount = 0;
  uint32 fLines = 0;
  char fText[kRoom];
};

// The scans below read several bytes as one word, the first byte lowest.
static_assert(std::endian::native == std::endian::little);

// The lexer's scans. Over memory they run over the bytes in place (the overloads on
// MemoryIOStream); over any other stream byte by byte. A fast form that meets anything
// unusual answers false without moving, and the byte-by-byte form then reads it (and
// words its error) as always.

// Passes blanks and ends of line; true when an end of line was among them.
template <class IO>
bool PassSpaces(IO& io) {
  bool newLine = false;
  for (int32 c = io.Peek(); IsSpace(c); c = io.Peek()) {
    io.Get();
    if (c == '\n') newLine = true;
  }
  return newLine;
}

bool PassSpaces(MemoryIOStream& io) {
  // Mostly the indentation after an end of line: the blanks of eight bytes at a time are
  // counted at once.
  constexpr uint64 kEightBlanks = 0x2020202020202020ull;
  const char* p = io.ReadCursor();
  const char* const end = io.ReadEnd();
  uint32 lines = 0;
  for (;;) {
    if (end - p >= 8) {
      uint64 eight;
      std::memcpy(&eight, p, 8);
      const uint64 other = eight ^ kEightBlanks;
      if (other == 0) {
        p += 8;
        continue;
      }
      p += std::countr_zero(other) / 8;
    } else {
      while (p != end && *p == ' ') ++p;
    }
    if (p == end || !IsSpace(static_cast<uint8>(*p))) break;
    lines += *p++ == '\n';
  }
  io.MoveReadCursor(p, lines);
  return lines > 0;
}

// Passes a word up to the next blank or end of line.
template <class IO>
void PassWord(IO& io) {
  for (int32 c = io.Peek(); c >= 0 && !IsSpace(c); c = io.Peek()) io.Get();
}

void PassWord(MemoryIOStream& io) {
  const char* p = io.ReadCursor();
  const char* const end = io.ReadEnd();
  while (p != end && !IsSpace(static_cast<uint8>(*p))) ++p;
  io.MoveReadCursor(p, 0);
}

// A keyword of four units that need no escape, followed by what may follow a keyword.
template <class IO>
bool LexPlainKeyword(IO&, uint32&) {
  return false;
}

// Whether any byte of `word` is zero, or below `n` (n at most 0x80).
constexpr bool AnyZeroByte(uint32 word) { return ((word - 0x01010101u) & ~word & 0x80808080u) != 0; }
constexpr bool AnyByteBelow(uint32 word, uint32 n) { return ((word - 0x01010101u * n) & ~word & 0x80808080u) != 0; }
// Whether any byte of `word` is 0x7f or above.
constexpr bool AnyByteFromDel(uint32 word) {
  // Once no byte has its top bit, adding one to each carries into no other.
  return (word & 0x80808080u) || ((word + 0x01010101u) & 0x80808080u);
}

bool LexPlainKeyword(MemoryIOStream& io, uint32& keyword) {
  const char* p = io.ReadCursor();
  const char* const end = io.ReadEnd();
  if (end - p < 4) return false;
  // The four units at once: none at or below a blank, at or above 0x7f, a '"' or a '\\'.
  uint32 units;
  std::memcpy(&units, p, 4);
  if (AnyByteBelow(units, 0x21) || AnyByteFromDel(units) || AnyZeroByte(units ^ 0x22222222u) ||
      AnyZeroByte(units ^ 0x5c5c5c5cu))
    return false;
  const uint32 code = (units & 0xffu) << 24 | (units & 0xff00u) << 8 | (units >> 8 & 0xff00u) | units >> 24;
  if (end - p > 4) {
    const uint8 after = static_cast<uint8>(p[4]);
    if (!IsSpace(after) && after != '"') return false;
  }
  keyword = code;
  io.MoveReadCursor(p + 4, 0);
  return true;
}

// After blanks, a word of at most TMCiostream::kMaxNumberChars bytes that starts like a
// number would, copied into `word` (NUL added).
template <class IO>
bool ReadPlainWord(IO&, char*, uint32&) {
  return false;
}

bool ReadPlainWord(MemoryIOStream& io, char* word, uint32& length) {
  const char* p = io.ReadCursor();
  const char* const end = io.ReadEnd();
  while (p != end && IsBlank(static_cast<uint8>(*p))) ++p;
  if (p == end || *p == '\n' || *p == '"' || *p == '{' || *p == '}') return false;
  uint32 n = 0;
  for (; p != end && !IsSpace(static_cast<uint8>(*p)); ++p) {
    if (n == TMCiostream::kMaxNumberChars) return false;
    word[n++] = *p;
  }
  word[n] = 0;
  length = n;
  io.MoveReadCursor(p, 0);
  return true;
}

// After blanks, the bounds of the word ReadPlainWord would copy; null where it would
// answer false.
const char* PlainWordAt(MemoryIOStream& io, std::string_view& word) {
  const char* p = io.ReadCursor();
  const char* const end = io.ReadEnd();
  while (p != end && IsBlank(static_cast<uint8>(*p))) ++p;
  if (p == end || *p == '\n' || *p == '"' || *p == '{' || *p == '}') return nullptr;
  const char* const start = p;
  while (p != end && !IsSpace(static_cast<uint8>(*p))) ++p;
  if (static_cast<uint32>(p - start) > TMCiostream::kMaxNumberChars) return nullptr;
  word = std::string_view(start, static_cast<std::size_t>(p - start));
  return p;
}

// The digits of a decimal without exponent, scanned from `p` up to the first byte that
// is no digit (and no point, when `point` is asked for): at most nine digits.
struct ShortDigits {
  const char* fEnd;  // the byte after them
  uint32 fMantissa = 0;
  uint32 fDigits = 0;
  int32 fPoint = -1;  // digits before the point, once it is seen
  bool fNegative = false;
  bool fFits = true;  // false past nine digits (and, from ScanPlainDigits, before the word ends)
};

ShortDigits ScanShortDigits(const char* p, const char* end, bool point) {
  ShortDigits scan;
  if (p != end && *p == '-') {
    scan.fNegative = true;
    ++p;
  }
  for (; p != end; ++p) {
    const uint32 digit = static_cast<uint32>(static_cast<uint8>(*p)) - '0';
    if (digit < 10) {
      if (++scan.fDigits > 9) {
        scan.fFits = false;
        break;
      }
      scan.fMantissa = scan.fMantissa * 10 + digit;
    } else if (point && *p == '.' && scan.fPoint < 0 && scan.fDigits > 0) {
      scan.fPoint = static_cast<int32>(scan.fDigits);
    } else {
      break;
    }
  }
  scan.fEnd = p;
  return scan;
}

// The value of the digits ScanShortDigits found, when they make a short decimal (see
// ParseShortDecimal).
bool ShortDecimalValue(bool negative, uint32 mantissa, uint32 digits, int32 point, real32& value) {
  static constexpr double kPowers[9] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  if (digits == 0 || point == static_cast<int32>(digits)) return false;
  const uint32 fraction = point < 0 ? 0 : digits - static_cast<uint32>(point);
  if (fraction > 8) return false;
  const double magnitude = static_cast<double>(mantissa) / kPowers[fraction];
  value = static_cast<real32>(negative ? -magnitude : magnitude);
  return true;
}

// The digits of the word after the cursor's blanks (ScanShortDigits); they fit only when
// they end the word.
ShortDigits ScanPlainDigits(const MemoryIOStream& io, bool point) {
  const char* p = io.ReadCursor();
  const char* const end = io.ReadEnd();
  while (p != end && IsBlank(static_cast<uint8>(*p))) ++p;
  ShortDigits scan = ScanShortDigits(p, end, point);
  if (scan.fEnd != end && !IsSpace(static_cast<uint8>(*scan.fEnd))) scan.fFits = false;
  return scan;
}

// ReadPlainWord's word parsed where it stands, past which the cursor moves only when it
// is a float; a word that is not one is left for ReadWord to read and word its error.
// The usual short decimal is parsed as it is scanned, to the same value as
// ParseShortDecimal gives its word.
bool ReadPlainFloat(MemoryIOStream& io, real32& value) {
  const ShortDigits scan = ScanPlainDigits(io, true);
  if (scan.fFits && ShortDecimalValue(scan.fNegative, scan.fMantissa, scan.fDigits, scan.fPoint, value)) {
    io.MoveReadCursor(scan.fEnd, 0);
    return true;
  }
  std::string_view word;
  const char* const after = PlainWordAt(io, word);
  if (!after || !TokenStream::ParseFloat(word, value)) return false;
  io.MoveReadCursor(after, 0);
  return true;
}

// The same for a decimal int32 (from_chars' form; nine digits or fewer are parsed as
// they are scanned).
bool ReadPlainInt32(MemoryIOStream& io, int32& value) {
  const ShortDigits scan = ScanPlainDigits(io, false);
  if (scan.fFits && scan.fDigits > 0) {
    const int32 magnitude = static_cast<int32>(scan.fMantissa);
    value = scan.fNegative ? -magnitude : magnitude;
    io.MoveReadCursor(scan.fEnd, 0);
    return true;
  }
  std::string_view word;
  const char* const after = PlainWordAt(io, word);
  if (!after) return false;
  int32 parsed = 0;
  const auto r = std::from_chars(word.data(), word.data() + word.size(), parsed, 10);
  if (r.ec != std::errc() || r.ptr != word.data() + word.size()) return false;
  value = parsed;
  io.MoveReadCursor(after, 0);
  return true;
}

// After blanks, a string of at most 255 bytes without escapes, into `text` as a longer
// read would store it.
bool ReadPlainString(MemoryIOStream& io, TMCString& text) {
  const char* p = io.ReadCursor();
  const char* const end = io.ReadEnd();
  while (p != end && IsBlank(static_cast<uint8>(*p))) ++p;
  if (p == end || *p != '"') return false;
  const char* const start = ++p;
  while (p != end && *p != '"' && *p != '\\' && *p != '\n') ++p;
  if (p == end || *p != '"' || p - start > 255) return false;
  // At most 255 bytes, which a longer read would hold whole before storing them.
  text.Clear();
  text.Append(start, static_cast<uint32>(p - start));
  io.MoveReadCursor(p + 1, 0);
  return true;
}

// A decimal without exponent of at most nine digits, at most eight of them after the
// point ("-12", "0.79999995"), the form most floats are written in. Its digits m and
// point place e give m / 10^e, exact for both in a double and divided with one rounding;
// that double rounds to the same float as the decimal itself: a float midpoint K / 2^k
// (25 significant bits) differs from m / 10^e by at least 1 / (10^e 2^k), more than half
// a double's step there (at most 2^-28 / 2^k) since 10^e < 2^28, so no midpoint lies
// between the decimal and its double. Any other word is left to from_chars.
bool ParseShortDecimal(std::string_view word, real32& value) {
  const char* const end = word.data() + word.size();
  const ShortDigits scan = ScanShortDigits(word.data(), end, true);
  return scan.fFits && scan.fEnd == end &&
         ShortDecimalValue(scan.fNegative, scan.fMantissa, scan.fDigits, scan.fPoint, value);
}

}  // namespace

// ---- construction ----

TokenStream::TokenStream(std::unique_ptr<TMCiostream> io) : THostObject(IID_IShTokenStream), fIO(std::move(io)) {}

TokenStream::TokenStream(std::unique_ptr<MemoryIOStream> memory)
    : THostObject(IID_IShTokenStream), fMemory(memory.get()) {
  fIO = std::move(memory);
}

TokenStream::~TokenStream() {
  if (fWrote && fIO->Tell() == fIO->GetLength()) fIO->EndLine();
  fIO->Flush();
}

template <class Body>
MCResult TokenStream::Guarded(Body&& body) {
  if (fError) return Fail(fError);
  try {
    return body();
  } catch (const TMCException& e) {
    fIO->SetError(e.GetCode(), "the stream could not be processed (host exception)");
    return Fail(e.GetCode());
  } catch (const std::bad_alloc&) {
    fIO->SetError(MC_E_OUTOFMEMORY, "out of memory");
    return Fail(MC_E_OUTOFMEMORY);
  } catch (...) {
    fIO->SetError(MC_E_FAIL, "unexpected failure");
    return Fail(MC_E_FAIL);
  }
}

MCResult TokenStream::Fail(MCResult code) {
  fError = code;
  fKind = EShTokenKind::kEndOfStream;
  fKeyword = 0;
  return code;
}

MCResult TokenStream::ReadError(uint32 line, const char* what) {
  fIO->SetErrorAtLine(MC_E_STREAMREAD, line, what);
  return Fail(MC_E_STREAMREAD);
}

MCResult TokenStream::UnclosedBlock(uint32 openLine) {
  char what[96];
  std::snprintf(what, sizeof(what), "block not closed: the input ends at line %u",
                static_cast<unsigned>(fIO->GetLineNumber()));
  return ReadError(openLine, what);
}

MCResult TokenStream::WriteResult(MCResult result) {
  fWrote = true;
  if (result) return Fail(result);
  return MC_S_OK;
}

// ---- floats ----

uint32 TokenStream::FormatFloat(real32 value, char* text) {
  if (std::isfinite(value)) {
    const auto r = std::to_chars(text, text + 15, value);
    *r.ptr = 0;
    return static_cast<uint32>(r.ptr - text);
  }
  const uint32 bits = std::bit_cast<uint32>(value);
  std::snprintf(text, 16, "#%08x", static_cast<unsigned>(bits));
  return 9;
}

bool TokenStream::ParseFloat(std::string_view word, real32& value) {
  if (word.empty()) return false;
  if (word[0] == '#') {
    if (word.size() != 9) return false;
    uint32 bits = 0;
    for (std::size_t i = 1; i < 9; ++i) {
      const int32 h = HexValue(static_cast<uint8>(word[i]));
      if (h < 0) return false;
      bits = (bits << 4) | static_cast<uint32>(h);
    }
    value = std::bit_cast<real32>(bits);
    return true;
  }
  if (ParseShortDecimal(word, value)) return true;
  real32 parsed = 0;
  const auto r = std::from_chars(word.data(), word.data() + word.size(), parsed, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != word.data() + word.size()) return false;
  value = parsed;
  return true;
}

// ---- writing ----

template <class Put>
MCResult TokenStream::WritePiece(Put&& put) {
  if (fMemory) {
    PieceWriter<MemoryIOStream> writer(*fMemory);
    put(writer);
    return writer.Finish();
  }
  PieceWriter<TMCiostream> writer(*fIO);
  put(writer);
  return writer.Finish();
}

MCResult TokenStream::BeginBlock(uint32 keyword) {
  return Guarded([&] {
    if (fWriteDepth >= kMaxBlockDepth) {
      fIO->SetError(MC_E_INVALIDARG, "blocks nested too deep for writing");
      return MC_E_INVALIDARG;
    }
    fIO->SetIndent(fWriteDepth);
    const MCResult result = WritePiece([&](auto& writer) {
      writer.StartLine(fWriteDepth);
      writer.PutKeyword(keyword);
      writer.Put(" {", 2);
    });
    if (!result) fIO->SetIndent(++fWriteDepth);
    return WriteResult(result);
  });
}

MCResult TokenStream::EndBlock() {
  return Guarded([&] {
    if (fWriteDepth == 0) {
      fIO->SetError(MC_E_INVALIDARG, "EndBlock without an open block");
      return MC_E_INVALIDARG;
    }
    fIO->SetIndent(--fWriteDepth);
    return WriteResult(WritePiece([&](auto& writer) {
      writer.StartLine(fWriteDepth);
      writer.PutChar('}');
    }));
  });
}

MCResult TokenStream::WriteKeyword(uint32 keyword) {
  return Guarded([&] {
    fIO->SetIndent(fWriteDepth);
    return WriteResult(WritePiece([&](auto& writer) {
      writer.StartLine(fWriteDepth);
      writer.PutKeyword(keyword);
    }));
  });
}

MCResult TokenStream::WriteFloat(real32 value) {
  return Guarded([&] { return WriteResult(WritePiece([&](auto& writer) { writer.PutFloat(value); })); });
}

MCResult TokenStream::WriteFloat2(const real32 values[2]) {
  if (!values) return MC_E_INVALIDARG;
  return Guarded([&] {
    return WriteResult(WritePiece([&](auto& writer) {
      writer.PutFloat(values[0]);
      writer.PutFloat(values[1]);
    }));
  });
}

MCResult TokenStream::WriteFloat3(const real32 values[3]) {
  if (!values) return MC_E_INVALIDARG;
  return Guarded([&] {
    return WriteResult(WritePiece([&](auto& writer) {
      writer.PutFloat(values[0]);
      writer.PutFloat(values[1]);
      writer.PutFloat(values[2]);
    }));
  });
}

MCResult TokenStream::WriteInt32(int32 value) {
  return Guarded([&] { return WriteResult(WritePiece([&](auto& writer) { writer.PutInt32(value); })); });
}

MCResult TokenStream::WriteInt32Entry(uint32 keyword, int32 value) {
  return Guarded([&] {
    fIO->SetIndent(fWriteDepth);
    return WriteResult(WritePiece([&](auto& writer) {
      writer.StartLine(fWriteDepth);
      writer.PutKeyword(keyword);
      writer.PutInt32(value);
    }));
  });
}

MCResult TokenStream::WriteInt32ArrayEntry(uint32 keyword, uint32 count, const int32* values) {
  if (count > 0 && !values) return MC_E_INVALIDARG;
  if (count > static_cast<uint32>(INT32_MAX)) return MC_E_INVALIDARG;
  return Guarded([&] {
    fIO->SetIndent(fWriteDepth);
    return WriteResult(WritePiece([&](auto& writer) {
      writer.StartLine(fWriteDepth);
      writer.PutKeyword(keyword);
      writer.PutInt32(static_cast<int32>(count));
      for (uint32 i = 0; i < count; ++i) writer.PutInt32(values[i]);
    }));
  });
}

MCResult TokenStream::WriteString(const TMCString& text) {
  return Guarded([&] {
    return WriteResult(WritePiece([&](auto& writer) { writer.PutQuoted(text.StrGet(), text.Length()); }));
  });
}

// ---- reading: tokens ----

template <class IO>
MCResult TokenStream::LexKeyword(IO& io, uint32& keyword) {
  if (LexPlainKeyword(io, keyword)) return MC_S_OK;
  const uint32 line = io.GetLineNumber();
  uint32 code = 0;
  for (int unit = 0; unit < 4; ++unit) {
    const int32 c = io.Peek();
    uint32 byte;
    if (c == '\\') {
      io.Get();
      if (io.Get() != 'x') return ReadError(line, "bad keyword: bad escape");
      const int32 hi = HexValue(io.Get());
      const int32 lo = hi < 0 ? -1 : HexValue(io.Get());
      if (lo < 0) return ReadError(line, "bad keyword: bad \\x escape");
      byte = static_cast<uint32>(hi * 16 + lo);
    } else if (c > 0x20 && c < 0x7f && c != '"') {
      io.Get();
      byte = static_cast<uint32>(c);
    } else {
      return ReadError(line, "bad keyword: expected four characters");
    }
    code = (code << 8) | byte;
  }
  const int32 after = io.Peek();
  if (!(after < 0 || IsSpace(after) || after == '"')) return ReadError(line, "bad keyword: longer than four characters");
  keyword = code;
  return MC_S_OK;
}

MCResult TokenStream::PassValue() { return fMemory ? PassValue(*fMemory) : PassValue(*fIO); }

template <class IO>
MCResult TokenStream::PassValue(IO& io) {
  if (io.Peek() == '"') {
    const MCResult result = mc_stream::ParseQuoted(io, nullptr);
    if (result) return Fail(result);
    return MC_S_OK;
  }
  PassWord(io);
  return MC_S_OK;
}

MCResult TokenStream::NextToken() {
  return Guarded([&] { return fMemory ? NextTokenFrom(*fMemory) : NextTokenFrom(*fIO); });
}

template <class IO>
MCResult TokenStream::NextTokenFrom(IO& io) {
  bool lineStart = io.AtLineStart();
  if (PassSpaces(io)) lineStart = true;
  fTokenLine = io.GetLineNumber();
  fKeyword = 0;
  const int32 c = io.Peek();
  if (c < 0) {
    if (fDepth > 0) return UnclosedBlock(fOpenLines[fDepth - 1]);
    fKind = EShTokenKind::kEndOfStream;
    return MC_S_OK;
  }
  if (c == '{') {
    io.Get();
    if (fDepth >= kMaxBlockDepth) return ReadError(fTokenLine, "blocks nested too deep");
    fOpenLines[fDepth++] = fTokenLine;
    fKind = EShTokenKind::kBlockStart;
    return MC_S_OK;
  }
  if (c == '}') {
    io.Get();
    if (fDepth == 0) return ReadError(fTokenLine, "'}' without an open block");
    --fDepth;
    fKind = EShTokenKind::kBlockEnd;
    return MC_S_OK;
  }
  if (lineStart) {
    uint32 keyword = 0;
    const MCResult result = LexKeyword(io, keyword);
    if (result) return result;
    fKind = EShTokenKind::kKeyword;
    fKeyword = keyword;
    return MC_S_OK;
  }
  const MCResult result = PassValue(io);
  if (result) return result;
  fKind = EShTokenKind::kValue;
  return MC_S_OK;
}

// ---- reading: values ----

MCResult TokenStream::ReadWord(const char* expected, char* word, uint32& length) {
  return fMemory ? ReadWordFrom(*fMemory, expected, word, length) : ReadWordFrom(*fIO, expected, word, length);
}

template <class IO>
MCResult TokenStream::ReadWordFrom(IO& io, const char* expected, char* word, uint32& length) {
  if (ReadPlainWord(io, word, length)) return MC_S_OK;
  while (IsBlank(io.Peek())) io.Get();
  const uint32 line = io.GetLineNumber();
  char what[160];
  const int32 c = io.Peek();
  if (c < 0 || c == '\n') {
    std::snprintf(what, sizeof(what), "missing value: expected %s", expected);
    return ReadError(line, what);
  }
  if (c == '"') {
    std::snprintf(what, sizeof(what), "wrong type: expected %s, found a string", expected);
    return ReadError(line, what);
  }
  if (c == '{' || c == '}') {
    std::snprintf(what, sizeof(what), "wrong type: expected %s, found a block", expected);
    return ReadError(line, what);
  }
  length = 0;
  for (int32 b = io.Peek(); b >= 0 && !IsSpace(b); b = io.Peek()) {
    if (length >= TMCiostream::kMaxNumberChars) {
      std::snprintf(what, sizeof(what), "bad value: expected %s, found an overlong word", expected);
      return ReadError(line, what);
    }
    word[length++] = static_cast<char>(io.Get());
  }
  word[length] = 0;
  return MC_S_OK;
}

MCResult TokenStream::ReadFloat(real32& value) {
  return Guarded([&] {
    if (fMemory && ReadPlainFloat(*fMemory, value)) return MC_S_OK;
    char word[TMCiostream::kMaxNumberChars + 1];
    uint32 length = 0;
    const uint32 line = fIO->GetLineNumber();
    MCResult result = ReadWord("a float", word, length);
    if (result) return result;
    real32 parsed = 0;
    if (!ParseFloat(std::string_view(word, length), parsed)) {
      char shown[40], what[96];
      Printable(word, length, shown, sizeof(shown));
      std::snprintf(what, sizeof(what), "wrong type: expected a float, found '%s'", shown);
      return ReadError(line, what);
    }
    value = parsed;
    return MC_S_OK;
  });
}

MCResult TokenStream::ReadFloat2(real32 values[2]) {
  if (!values) return MC_E_INVALIDARG;
  real32 a = 0, b = 0;
  MCResult result = ReadFloat(a);
  if (!result) result = ReadFloat(b);
  if (!result) {
    values[0] = a;
    values[1] = b;
  }
  return result;
}

MCResult TokenStream::ReadFloat3(real32 values[3]) {
  if (!values) return MC_E_INVALIDARG;
  real32 a = 0, b = 0, c = 0;
  MCResult result = ReadFloat(a);
  if (!result) result = ReadFloat(b);
  if (!result) result = ReadFloat(c);
  if (!result) {
    values[0] = a;
    values[1] = b;
    values[2] = c;
  }
  return result;
}

MCResult TokenStream::ReadInt32Value(const char* expected, int32& value) {
  if (fMemory && ReadPlainInt32(*fMemory, value)) return MC_S_OK;
  char word[TMCiostream::kMaxNumberChars + 1];
  uint32 length = 0;
  const uint32 line = fIO->GetLineNumber();
  MCResult result = ReadWord(expected, word, length);
  if (result) return result;
  int32 parsed = 0;
  const auto r = std::from_chars(word, word + length, parsed, 10);
  if (r.ec != std::errc() || r.ptr != word + length) {
    char shown[40], what[128];
    Printable(word, length, shown, sizeof(shown));
    std::snprintf(what, sizeof(what), "%s: expected %s, found '%s'",
                  r.ec == std::errc::result_out_of_range ? "value out of range" : "wrong type", expected, shown);
    return ReadError(line, what);
  }
  value = parsed;
  return MC_S_OK;
}

MCResult TokenStream::ReadInt32(int32& value) {
  return Guarded([&] { return ReadInt32Value("an int32", value); });
}

MCResult TokenStream::ReadInt32Array(uint32 count, int32* values) {
  if (count > 0 && !values) return MC_E_INVALIDARG;
  return Guarded([&] {
    const uint32 line = fIO->GetLineNumber();
    int32 stored = 0;
    MCResult result = ReadInt32Value("an array count", stored);
    if (result) return result;
    char what[128];
    if (stored < 0) {
      std::snprintf(what, sizeof(what), "bad array count %d", static_cast<int>(stored));
      return ReadError(line, what);
    }
    if (static_cast<uint32>(stored) < count) {
      std::snprintf(what, sizeof(what), "the array holds %d values, %u were asked for", static_cast<int>(stored),
                    static_cast<unsigned>(count));
      return ReadError(line, what);
    }
    for (uint32 i = 0; i < count; ++i) {
      result = ReadInt32Value("an array value", values[i]);
      if (result) return result;
    }
    // The values beyond those asked for are read (checked) and dropped; each one takes
    // input, so this ends with the line at the latest.
    for (uint32 i = count; i < static_cast<uint32>(stored); ++i) {
      int32 dropped = 0;
      result = ReadInt32Value("an array value", dropped);
      if (result) return result;
    }
    return MC_S_OK;
  });
}

MCResult TokenStream::ReadInt32ArrayAll(TMCArray<int32>& values) {
  return Guarded([&] {
    const uint32 line = fIO->GetLineNumber();
    int32 stored = 0;
    MCResult result = ReadInt32Value("an array count", stored);
    if (result) return result;
    if (stored < 0) {
      char what[64];
      std::snprintf(what, sizeof(what), "bad array count %d", static_cast<int>(stored));
      return ReadError(line, what);
    }
    TMCArray<int32> read;
    read.Reserve(static_cast<std::size_t>(stored < 1024 ? stored : 1024));
    for (int32 i = 0; i < stored; ++i) {
      int32 value = 0;
      result = ReadInt32Value("an array value", value);
      if (result) return result;
      read.AddElem(value);
    }
    values.SwapWith(read);
    return MC_S_OK;
  });
}

MCResult TokenStream::ReadString(TMCString& text) {
  return Guarded([&] {
    if (fMemory && ReadPlainString(*fMemory, text)) return MC_S_OK;
    TMCiostream& io = *fIO;
    io.SkipBlanks();
    const uint32 line = io.GetLineNumber();
    const int32 c = io.Peek();
    if (c < 0 || c == '\n') return ReadError(line, "missing value: expected a string");
    if (c != '"') {
      char word[24];
      uint32 length = 0;
      for (int32 b = io.Peek(); b >= 0 && !IsSpace(b) && length < 16; b = io.Peek()) word[length++] = static_cast<char>(io.Get());
      char shown[40], what[96];
      Printable(word, length, shown, sizeof(shown));
      std::snprintf(what, sizeof(what), "wrong type: expected a string, found '%s'", shown);
      return ReadError(line, what);
    }
    TMCDynamicString read;
    const MCResult result = mc_stream::ParseQuoted(io, &read);
    if (result) return Fail(result);
    text = read;
    return MC_S_OK;
  });
}

// ---- reading: skipping ----

MCResult TokenStream::SkipBlock(uint32 outer) {
  // fOpenLines[outer] holds the line of the "{" being skipped; the blocks nested in it
  // use the slots after it.
  TMCiostream& io = *fIO;
  uint32 depth = 1;
  bool lineStart = io.AtLineStart();
  for (;;) {
    for (int32 c = io.Peek(); IsSpace(c); c = io.Peek()) {
      io.Get();
      if (c == '\n') lineStart = true;
    }
    const uint32 line = io.GetLineNumber();
    const int32 c = io.Peek();
    if (c < 0) return UnclosedBlock(fOpenLines[outer + depth - 1]);
    if (c == '{') {
      io.Get();
      if (outer + depth >= kMaxBlockDepth) return ReadError(line, "blocks nested too deep");
      fOpenLines[outer + depth] = line;
      ++depth;
    } else if (c == '}') {
      io.Get();
      if (--depth == 0) return MC_S_OK;
    } else if (lineStart) {
      uint32 keyword = 0;
      const MCResult result = fMemory ? LexKeyword(*fMemory, keyword) : LexKeyword(*fIO, keyword);
      if (result) return result;
    } else {
      const MCResult result = PassValue();
      if (result) return result;
    }
    lineStart = false;
  }
}

MCResult TokenStream::SkipRestOfLine() {
  TMCiostream& io = *fIO;
  for (;;) {
    io.SkipBlanks();
    const int32 c = io.Peek();
    if (c < 0 || c == '\n' || c == '}') return MC_S_OK;
    if (c == '{') {
      const uint32 line = io.GetLineNumber();
      io.Get();
      if (fDepth >= kMaxBlockDepth) return ReadError(line, "blocks nested too deep");
      fOpenLines[fDepth] = line;
      return SkipBlock(fDepth);
    }
    const MCResult result = PassValue();
    if (result) return result;
  }
}

MCResult TokenStream::SkipValue() {
  return Guarded([&] {
    switch (fKind) {
      case EShTokenKind::kKeyword:
      case EShTokenKind::kValue:
        return SkipRestOfLine();
      case EShTokenKind::kBlockStart: {
        const MCResult result = SkipBlock(fDepth - 1);
        if (result) return result;
        --fDepth;
        return MC_S_OK;
      }
      default:
        return MC_S_OK;
    }
  });
}

// ---- both ----

MCResult TokenStream::StartStream() {
  try {
    MCResult result = MC_S_OK;
    if (fWrote && fIO->Tell() == fIO->GetLength()) result = fIO->EndLine();
    const MCResult flushed = fIO->Flush();
    if (!result) result = flushed;
    const MCResult sought = fIO->Seek(0);
    if (!result) result = sought;
    fIO->SetIndent(0);
    fKind = EShTokenKind::kNone;
    fKeyword = 0;
    fTokenLine = 0;
    fDepth = 0;
    fWriteDepth = 0;
    fWrote = false;
    if (result) return Fail(result);
    fIO->ClearError();
    fError = MC_S_OK;
    return MC_S_OK;
  } catch (...) {
    return Fail(MC_E_FAIL);
  }
}

// ---- memory and file ----

MemoryTokenStream::MemoryTokenStream(std::unique_ptr<MemoryIOStream> memory)
    : TokenStream(std::move(memory)) {}

TMCCountedPtr<MemoryTokenStream> MemoryTokenStream::Create() {
  TMCCountedPtr<MemoryTokenStream> stream;
  stream.Adopt(new MemoryTokenStream(std::make_unique<MemoryIOStream>()));
  return stream;
}

TMCCountedPtr<MemoryTokenStream> MemoryTokenStream::CreateFromText(std::string_view text) {
  TMCCountedPtr<MemoryTokenStream> stream = Create();
  stream->GetMemory()->SetText(text);
  stream->StartStream();
  return stream;
}

FileTokenStream::FileTokenStream(std::unique_ptr<FileIOStream> file) : TokenStream(std::move(file)) {}

TMCCountedPtr<FileTokenStream> FileTokenStream::Open(const char* path, EMode mode, MCResult& result) {
  TMCCountedPtr<FileTokenStream> stream;
  std::unique_ptr<FileIOStream> file = FileIOStream::Open(path, mode, result);
  if (file) stream.Adopt(new FileTokenStream(std::move(file)));
  return stream;
}
