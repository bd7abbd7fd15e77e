#pragma once

#include <cstdint>

// A 128-bit unsigned number for the few products that exceed 64 bits; the
// 32-bit target has no wider built-in type.
struct WideUnsigned {
  std::uint64_t high = 0, low = 0;
};

WideUnsigned Multiply(std::uint64_t a, std::uint64_t b);
WideUnsigned Add(WideUnsigned a, std::uint64_t b);
// The quotient of `dividend` by `divisor` (not 0), where the caller knows it
// fits 64 bits.
std::uint64_t DivideToNarrow(WideUnsigned dividend, std::uint64_t divisor);
