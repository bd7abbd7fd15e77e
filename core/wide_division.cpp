#include "core/wide_division.h"

WideDivision DivideWide(std::uint64_t dividend, std::uint32_t divisor) {
  const auto high = static_cast<std::uint32_t>(dividend >> 32);
  const auto low = static_cast<std::uint32_t>(dividend);
  if (high == 0) return {low / divisor, low % divisor};
  // The high half by the machine's own division, then the low half one bit at
  // a time: the remainder stays below the divisor, and `carry` keeps its 33rd
  // bit when the divisor needs all 32.
  std::uint32_t remainder = high % divisor;
  std::uint32_t lowQuotient = 0;
  for (int bit = 31; bit >= 0; --bit) {
    const bool carry = (remainder >> 31) != 0;
    remainder = (remainder << 1) | ((low >> bit) & 1u);
    lowQuotient <<= 1;
    if (carry || remainder >= divisor) {
      remainder -= divisor;
      lowQuotient |= 1u;
    }
  }
  return {(std::uint64_t{high / divisor} << 32) | lowQuotient, remainder};
}
