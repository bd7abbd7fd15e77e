#include "ui/main/logic/wide_unsigned.h"

WideUnsigned Multiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
  const std::uint64_t aLow = a & kLow32, aHigh = a >> 32;
  const std::uint64_t bLow = b & kLow32, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highHigh = aHigh * bHigh;
  // The middle column collects three 32-bit parts, so it cannot overflow.
  const std::uint64_t middle = (lowLow >> 32) + (highLow & kLow32) + (lowHigh & kLow32);
  WideUnsigned product;
  product.low = (middle << 32) | (lowLow & kLow32);
  product.high = highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32);
  return product;
}

WideUnsigned Add(WideUnsigned a, std::uint64_t b) {
  WideUnsigned sum;
  sum.low = a.low + b;
  sum.high = a.high + (sum.low < a.low ? 1u : 0u);
  return sum;
}

std::uint64_t DivideToNarrow(WideUnsigned dividend, std::uint64_t divisor) {
  // Shift-and-subtract, one bit at a time; the remainder stays below the
  // divisor, and `carry` keeps its 65th bit.
  std::uint64_t remainder = 0;
  std::uint64_t quotient = 0;
  for (int bit = 127; bit >= 0; --bit) {
    const std::uint64_t next =
        bit >= 64 ? (dividend.high >> (bit - 64)) & 1u : (dividend.low >> bit) & 1u;
    const bool carry = (remainder >> 63) != 0;
    remainder = (remainder << 1) | next;
    quotient <<= 1;
    if (carry || remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1u;
    }
  }
  return quotient;
}
