#include "TMCString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "MCMemory.h"
#include "TMCException.h"

namespace {

uint32 TextLength(const char* text) {
  if (!text) return 0;
  const std::size_t length = std::strlen(text);
  return static_cast<uint32>(std::min<std::size_t>(length, std::numeric_limits<uint32>::max()));
}

bool IsContinuation(char byte) { return (static_cast<uint8>(byte) & 0xc0) == 0x80; }

// Bytes of the sequence that `lead` starts, or 0 when it starts none (not UTF-8).
uint32 SequenceLength(char lead) {
  const uint8 byte = static_cast<uint8>(lead);
  if (byte < 0x80) return 1;
  if (byte >= 0xc0 && byte < 0xe0) return 2;
  if (byte >= 0xe0 && byte < 0xf0) return 3;
  if (byte >= 0xf0 && byte < 0xf8) return 4;
  return 0;
}

// A block from the host's memory service, given back on every path.
struct TemporaryBlock {
  explicit TemporaryBlock(std::size_t size) : fBlock(static_cast<char*>(MCmalloc(size))) {
    if (!fBlock) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
  }
  ~TemporaryBlock() { MCfree(fBlock); }
  TemporaryBlock(const TemporaryBlock&) = delete;
  TemporaryBlock& operator=(const TemporaryBlock&) = delete;
  char* fBlock;
};

}  // namespace

namespace mc_string {

uint32 WholeCharacterLength(const char* text, uint32 length) {
  // Find the start of the last sequence: a 4-byte character has 3 continuation bytes.
  uint32 start = length;
  while (start > 0 && length - start < 3 && IsContinuation(text[start - 1])) --start;
  if (start == 0) return length;  // only continuation bytes: not UTF-8
  const uint32 lead = start - 1;
  const uint32 needed = SequenceLength(text[lead]);
  if (needed == 0) return length;  // not a lead byte: not UTF-8
  return length - lead < needed ? lead : length;
}

}  // namespace mc_string

// ---------------------------------------------------------------------------------------
// TMCString

TMCString& TMCString::operator=(const char* text) {
  ReplaceTail(0, text, TextLength(text));
  return *this;
}

TMCString& TMCString::operator=(const TMCString& other) {
  if (&other != this) ReplaceTail(0, other.StrGet(), other.Length());
  return *this;
}

TMCString& TMCString::operator+=(const char* text) {
  ReplaceTail(Length(), text, TextLength(text));
  return *this;
}

TMCString& TMCString::operator+=(const TMCString& other) {
  ReplaceTail(Length(), other.StrGet(), other.Length());
  return *this;
}

void TMCString::Append(const char* bytes, uint32 count) {
  if (!bytes || count == 0) return;
  ReplaceTail(Length(), bytes, count);
}

void TMCString::Clear() { ReplaceTail(0, nullptr, 0); }

bool TMCString::operator==(const TMCString& other) const {
  // Most names a record repeats are empty: those need no bytes compared.
  const uint32 length = Length();
  return length == other.Length() && (length == 0 || std::memcmp(StrGet(), other.StrGet(), length) == 0);
}

bool TMCString::operator==(const char* text) const {
  const uint32 length = TextLength(text);
  return Length() == length && std::memcmp(StrGet(), text ? text : "", length) == 0;
}

int32 TMCString::Compare(const TMCString& other) const {
  const int result = std::strcoll(StrGet(), other.StrGet());
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

void TMCString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  try {
    FormatV(format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

void TMCString::FormatV(const char* format, va_list args) {
  if (!format) {
    Clear();
    return;
  }
  // The text is made apart first: the arguments may be this string's own text.
  char local[1024];
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(local, sizeof(local), format, copy);
  va_end(copy);
  if (length < 0) {
    Clear();
    return;
  }
  const uint32 needed = static_cast<uint32>(length);
  if (needed < sizeof(local)) {
    ReplaceTail(0, local, needed);
    return;
  }
  // Longer texts: one byte past the capacity is enough for the cut to see it.
  const uint32 kept = std::min<uint64>(needed, static_cast<uint64>(MaxLength()) + 1);
  TemporaryBlock block(static_cast<std::size_t>(kept) + 1);
  std::vsnprintf(block.fBlock, static_cast<std::size_t>(kept) + 1, format, args);
  ReplaceTail(0, block.fBlock, kept);
}

// ---------------------------------------------------------------------------------------
// TMCDynamicString

TMCDynamicString::TMCDynamicString(TMCDynamicString&& other) noexcept
    : TMCString(), fText(other.fText), fLength(other.fLength), fCapacity(other.fCapacity) {
  other.fText = nullptr;
  other.fLength = 0;
  other.fCapacity = 0;
}

TMCDynamicString& TMCDynamicString::operator=(TMCDynamicString&& other) noexcept {
  if (&other != this) {
    MCfree(fText);
    fText = other.fText;
    fLength = other.fLength;
    fCapacity = other.fCapacity;
    other.fText = nullptr;
    other.fLength = 0;
    other.fCapacity = 0;
  }
  return *this;
}

TMCDynamicString::~TMCDynamicString() { MCfree(fText); }

void TMCDynamicString::ReplaceTail(uint32 keep, const char* bytes, uint32 count) {
  const bool cut = static_cast<uint64>(keep) + count > kMaxLength;
  const uint32 take = cut ? kMaxLength - keep : count;
  uint32 length = keep + take;
  if (length > fCapacity) {
    // Grows by half (at least to 15 bytes), so appending is linear overall.
    const uint32 capacity = std::min(kMaxLength, std::max({length, fCapacity + fCapacity / 2, 15u}));
    // The source may lie in the block that is about to move.
    const std::less<const char*> before;
    const bool inside = fText && !before(bytes, fText) && before(bytes, fText + fCapacity + 1);
    const std::size_t offset = inside ? static_cast<std::size_t>(bytes - fText) : 0;
    char* block = static_cast<char*>(MCrealloc(fText, static_cast<std::size_t>(capacity) + 1));
    if (!block) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    fText = block;
    fCapacity = capacity;
    if (inside) bytes = fText + offset;
  }
  if (take) std::memmove(fText + keep, bytes, take);
  if (cut) length = mc_string::WholeCharacterLength(fText, length);
  fLength = length;
  if (fText) fText[length] = 0;
}

void TMCString::FromReal32(float value, int32 decimals) {
  Format("%.*f", std::clamp<int32>(decimals, 0, 9), static_cast<double>(value));
}
