#pragma once

#include <cstdint>

// Quotient and remainder of a 64-bit number by a 32-bit one, in 32-bit steps.
// On the 32-bit target `/` and `%` on 64-bit operands call libgcc's 64-bit
// division (2.4 KiB of nolu.exe with its unwind tables); every such division
// in the program has a divisor that fits 32 bits.
struct WideDivision {
  std::uint64_t quotient;
  std::uint32_t remainder;
};

// `divisor` is not 0.
WideDivision DivideWide(std::uint64_t dividend, std::uint32_t divisor);
