#include "core/text_to_int.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/int32_bits.h"

namespace {

// Worked out by the compiler, which refuses an overflow on the way: a result
// right only by accident fails to build.
static_assert(Int32FromBits(0u) == 0, "");
static_assert(Int32FromBits(0x7FFFFFFFu) == 2147483647, "");
static_assert(Int32FromBits(0x80000000u) == -2147483647 - 1, "");
static_assert(Int32FromBits(0xFFFFFFFFu) == -1, "");

struct TextCase {
  const char* text;
  std::int32_t value;
};

const TextCase kCases[] = {
    {"", 0},
    {nullptr, 0},
    {"0", 0},
    {"12", 12},
    {"12a", 12},  // the first non-digit ends the number
    {"a12", 0},
    {" 5", 0},  // no white space is skipped
    {"+7", 7},
    {"-7", -7},
    {"--5", 0},  // only one sign
    {"-", 0},
    {"+", 0},
    {"0x1F", 0},
    {"007", 7},
    {"2147483647", 2147483647},
    {"2147483648", -2147483647 - 1},  // wraps without error
    {"-2147483648", -2147483647 - 1},
    {"-2147483649", 2147483647},
    {"4294967297", 1},
    {"99999999999", 1215752191},  // 99999999999 mod 2^32
};

TEST(TextToIntTest, SignThenDigitsWrappingModulo2To32) {
  for (const TextCase& c : kCases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << (c.text ? c.text : "nullptr");
  }
}

}  // namespace
