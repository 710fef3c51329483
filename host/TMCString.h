#pragma once
// UTF-8 strings of the host SDK.
//
// `TMCString` is the common base: every string answers its text (always NUL-terminated),
// its length in bytes and its capacity in bytes. Two kinds derive from it:
// - `TMCString15` ... `TMCString1023` (`TMCFixedString<N>`): N bytes of text plus the NUL,
//   inside the object;
// - `TMCDynamicString`: growing storage from the host's memory service, 32 bytes.
//
// Rules shared by every string:
// - Text beyond the capacity is cut silently, and never inside a UTF-8 multi-byte
//   sequence: the cut goes back to the end of the last whole character. Text that fits is
//   taken byte for byte as it is (no validation).
// - Equality compares bytes (the length included); ordering is the system's localized
//   comparison of the texts (strcoll, the LC_COLLATE of the process), which stops at the
//   first NUL byte.
// - A null `const char*` counts as the empty text.
// - The source of an assignment or an append may be the string's own text.
// - No string holds a pointer into itself: every string may be moved bytewise (memcpy),
//   as the SDK's arrays do.

#include <cstdarg>
#include <cstring>

#include "MCTypes.h"

class TMCString {
 public:
  virtual ~TMCString() = default;

  // The text: never null, always NUL-terminated.
  virtual const char* StrGet() const = 0;
  // Length of the text in bytes, without the NUL.
  virtual uint32 Length() const = 0;
  // Capacity in bytes, without the NUL (very large for a dynamic string).
  virtual uint32 MaxLength() const = 0;
  bool IsEmpty() const { return Length() == 0; }

  // Copies the text, cut to this string's capacity.
  TMCString& operator=(const char* text);
  TMCString& operator=(const TMCString& other);
  TMCString& operator+=(const char* text);
  TMCString& operator+=(const TMCString& other);
  // Appends `count` bytes (taken as they are, NUL bytes included).
  void Append(const char* bytes, uint32 count);
  void Clear();

  // Byte equality.
  bool operator==(const TMCString& other) const;
  bool operator==(const char* text) const;
  bool operator!=(const TMCString& other) const { return !(*this == other); }
  bool operator!=(const char* text) const { return !(*this == text); }

  // Localized comparison (strcoll): negative, zero or positive.
  int32 Compare(const TMCString& other) const;
  bool operator<(const TMCString& other) const { return Compare(other) < 0; }

  // printf-style; the result is cut at the capacity like any text. A format error
  // leaves the string empty.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  // The value in fixed notation with `decimals` digits after the point (0 to 9, clamped);
  // "nan" and "inf" as the C library writes them.
  void FromReal32(float value, int32 decimals);

 protected:
  TMCString() = default;
  TMCString(const TMCString&) = default;

  // The one primitive of every kind: keeps the first `keep` bytes of the text (keep <=
  // Length()), then appends `count` bytes from `bytes`, which may lie inside this
  // string's own text; cuts the result at the capacity by the UTF-8 rule.
  virtual void ReplaceTail(uint32 keep, const char* bytes, uint32 count) = 0;
};

// Also lets a text stand on the left: "abc" == string.
inline bool operator==(const char* text, const TMCString& string) { return string == text; }
inline bool operator!=(const char* text, const TMCString& string) { return string != text; }

namespace mc_string {
// The length to which `length` bytes of `text` were cut so that they do not end inside
// a multi-byte sequence: the start of that sequence, or `length` when the text ends with
// a whole character (or with bytes that are not UTF-8, which are kept as they are).
uint32 WholeCharacterLength(const char* text, uint32 length);
}  // namespace mc_string

// N bytes of text plus the NUL, inside the object.
template <uint32 N>
class TMCFixedString : public TMCString {
  static_assert(N > 0);

 public:
  TMCFixedString() { fText[0] = 0; }
  TMCFixedString(const char* text) : TMCFixedString() { TMCString::operator=(text); }
  TMCFixedString(const TMCString& other) : TMCFixedString() { TMCString::operator=(other); }
  TMCFixedString(const TMCFixedString& other) : TMCFixedString() { TMCString::operator=(other); }
  TMCFixedString& operator=(const TMCFixedString& other) {
    TMCString::operator=(other);
    return *this;
  }
  using TMCString::operator=;

  const char* StrGet() const override { return fText; }
  uint32 Length() const override { return fLength; }
  uint32 MaxLength() const override { return N; }

 protected:
  void ReplaceTail(uint32 keep, const char* bytes, uint32 count) override;

 private:
  uint32 fLength = 0;
  char fText[N + 1];
};

using TMCString15 = TMCFixedString<15>;
using TMCString31 = TMCFixedString<31>;
using TMCString63 = TMCFixedString<63>;
using TMCString255 = TMCFixedString<255>;
using TMCString1023 = TMCFixedString<1023>;

// Growing text in a block from the host's memory service (MCmalloc family). An empty
// string that never held text owns no block. Running out of memory throws
// TMCException(MC_E_OUTOFMEMORY) and leaves the string as it was.
//
// Exactly 32 bytes: it sits at fixed offsets inside host records (the building's
// parameter record), so its layout is part of the record's.
class TMCDynamicString : public TMCString {
 public:
  // The capacity of a dynamic string: longer text is cut like that of any string.
  static constexpr uint32 kMaxLength = 0x7ffffffeu;

  TMCDynamicString() = default;
  TMCDynamicString(const char* text) { TMCString::operator=(text); }
  TMCDynamicString(const TMCString& other) { TMCString::operator=(other); }
  TMCDynamicString(const TMCDynamicString& other) : TMCString() { TMCString::operator=(other); }
  TMCDynamicString(TMCDynamicString&& other) noexcept;
  TMCDynamicString& operator=(const TMCDynamicString& other) {
    TMCString::operator=(other);
    return *this;
  }
  TMCDynamicString& operator=(TMCDynamicString&& other) noexcept;
  using TMCString::operator=;
  ~TMCDynamicString() override;

  const char* StrGet() const override { return fText ? fText : ""; }
  uint32 Length() const override { return fLength; }
  uint32 MaxLength() const override { return kMaxLength; }

  // Bytes of text the current block holds without growing (0 without a block).
  uint32 Capacity() const { return fCapacity; }

 protected:
  void ReplaceTail(uint32 keep, const char* bytes, uint32 count) override;

 private:
  char* fText = nullptr;  // block of fCapacity + 1 bytes, or null
  uint32 fLength = 0;
  uint32 fCapacity = 0;
  uint64 fReserved = 0;  // keeps the 32 bytes the host records reserve; always 0
};
static_assert(sizeof(TMCDynamicString) == 32);

template <uint32 N>
void TMCFixedString<N>::ReplaceTail(uint32 keep, const char* bytes, uint32 count) {
  const bool cut = static_cast<uint64>(keep) + count > N;
  const uint32 take = cut ? N - keep : count;
  if (take) std::memmove(fText + keep, bytes, take);
  uint32 length = keep + take;
  if (cut) length = mc_string::WholeCharacterLength(fText, length);
  fLength = length;
  fText[length] = 0;
}
