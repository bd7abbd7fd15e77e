#include "core/text_to_int.h"

namespace {

// Two's-complement reading of the bits, spelled out so it is defined in C++17.
std::int32_t FromBits(std::uint32_t bits) {
  if (bits <= 0x7FFFFFFFu) return static_cast<std::int32_t>(bits);
  return -static_cast<std::int32_t>(~bits) - 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int32_t TextToInt(const char* text) {
  if (text == nullptr) return 0;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  // Unsigned arithmetic wraps by definition; signed overflow would be UB.
  std::uint32_t value = 0;
  for (; IsDigit(*text); ++text) value = value * 10u + static_cast<std::uint32_t>(*text - '0');
  if (negative) value = 0u - value;
  return FromBits(value);
}
