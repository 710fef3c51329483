#pragma once
// Decodes a fuzzer's bytes into values: each take consumes what it needs and gives 0
// once the bytes run out, so every input decodes into something.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : fData(data), fSize(size) {}

  bool Empty() const { return fOffset >= fSize; }
  uint8_t Byte() { return fOffset < fSize ? fData[fOffset++] : 0; }
  uint16_t Short() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
  uint32_t Word() { return Short() | (static_cast<uint32_t>(Short()) << 16); }
  // An int in [low, high].
  int32_t Range(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Word() % static_cast<uint32_t>(high - low + 1));
  }
  // A float of any bits, the extremes included.
  float AnyFloat() {
    const uint32_t bits = Word();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
  }
  // Hundredths of a unit within +-327.67: coordinates that land on and near each other.
  float Coordinate() { return static_cast<float>(static_cast<int16_t>(Short())) / 100.0f; }
  std::string Rest() {
    const std::string rest(reinterpret_cast<const char*>(fData) + (fOffset < fSize ? fOffset : fSize),
                           fOffset < fSize ? fSize - fOffset : 0);
    fOffset = fSize;
    return rest;
  }

 private:
  const uint8_t* fData;
  size_t fSize;
  size_t fOffset = 0;
};

// A failed check: the fuzzer reports the input that led here.
#define FUZZ_CHECK(condition)                                                         \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)
