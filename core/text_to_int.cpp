/*
 * Parses a decimal integer by gathering digits in an unsigned value, applying the sign, then
 * reading the bits as signed.
 */
#include "core/text_to_int.h"

#include "core/int32_bits.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int32_t TextToInt(std::string_view text) {
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++at;
  // Unsigned arithmetic wraps by definition; signed overflow would be UB.
  std::uint32_t value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at)
    value = value * 10u + static_cast<std::uint32_t>(text[at] - '0');
  // For "-2147483648" the value 0x80000000 negates to itself, which Int32FromBits turns into the
  // least int32.
  if (negative) value = 0u - value;
  return Int32FromBits(value);
}

std::int32_t TextToInt(const char* text) {
  return text == nullptr ? 0 : TextToInt(std::string_view(text));
}
