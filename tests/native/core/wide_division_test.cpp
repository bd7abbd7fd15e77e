#include "core/wide_division.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The compiler's own 64-bit division is the reference.
void ExpectAsBuiltIn(std::uint64_t dividend, std::uint32_t divisor) {
  const WideDivision result = DivideWide(dividend, divisor);
  EXPECT_EQ(result.quotient, dividend / divisor) << dividend << " / " << divisor;
  EXPECT_EQ(result.remainder, dividend % divisor) << dividend << " % " << divisor;
}

TEST(DivideWideTest, AgreesWithTheBuiltInDivision) {
  // Dividends that fit 32 bits take the short way; the others cross the
  // halves, and divisors from 2^31 up need the 33rd remainder bit.
  const std::uint64_t dividends[] = {0,
                                     1,
                                     9,
                                     10,
                                     0xFFFFFFFFu,
                                     0x100000000u,
                                     0x100000009u,
                                     0x7FFFFFFFu * std::uint64_t{0x7FFFFFFFu},
                                     0x8000000000000000u,
                                     0xFFFFFFFFFFFFFFFFu,
                                     12345678901234567890u};
  const std::uint32_t divisors[] = {
      1, 2, 3, 10, 60, 3600, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu};
  for (std::uint64_t dividend : dividends) {
    for (std::uint32_t divisor : divisors) ExpectAsBuiltIn(dividend, divisor);
  }
}

TEST(DivideWideTest, AgreesOnAPseudoRandomSpread) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 20000; ++i) {
    // xorshift64: full 64-bit dividends; the divisor's width varies with the shift.
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const auto divisor = static_cast<std::uint32_t>(state >> (32 + i % 32));
    if (divisor != 0) ExpectAsBuiltIn(state, divisor);
  }
}

}  // namespace
