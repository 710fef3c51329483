#pragma once
// Basic scalar types and the result codes that cross the plug-in boundary.

#include <cstdint>

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using real32 = float;
using real64 = double;

// Every host interface operation answers one of these (0 is success).
using MCResult = int32;

constexpr MCResult MC_S_OK = 0;
constexpr MCResult MC_S_FALSE = 1;
constexpr MCResult MC_E_NOTIMPL = static_cast<MCResult>(0x80014001u);
constexpr MCResult MC_E_NOINTERFACE = static_cast<MCResult>(0x80014002u);
constexpr MCResult MC_E_CLASSNOTAVAILABLE = static_cast<MCResult>(0x8001ffffu);
constexpr MCResult MC_E_OUTOFMEMORY = static_cast<MCResult>(0x80010002u);
constexpr MCResult MC_E_CANNOTCREATE = static_cast<MCResult>(0x80010005u);
constexpr MCResult MC_E_FAIL = static_cast<MCResult>(0x80004005u);
constexpr MCResult MC_E_INVALIDARG = static_cast<MCResult>(0x80070057u);

// Four-character codes are big-endian: the first character is the most significant byte.
constexpr uint32 MakeFourCC(const char (&code)[5]) {
  return (static_cast<uint32>(static_cast<uint8>(code[0])) << 24) |
         (static_cast<uint32>(static_cast<uint8>(code[1])) << 16) |
         (static_cast<uint32>(static_cast<uint8>(code[2])) << 8) |
         static_cast<uint32>(static_cast<uint8>(code[3]));
}
