#pragma once

#include <cstdint>

// The signed integer with the same 32 bits, two's complement, spelled out so
// it is defined in C++17 (a cast of a value above INT32_MAX is not).
constexpr std::int32_t Int32FromBits(std::uint32_t bits) {
  return bits <= 0x7FFFFFFFu ? static_cast<std::int32_t>(bits)
                             : -static_cast<std::int32_t>(~bits) - 1;
}
