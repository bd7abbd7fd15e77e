/*
 * Checks the text builder that writes into a caller's buffer of fixed size: how numbers are
 * padded, and how text is cut when the buffer is too small. Calls are chained on a temporary, and
 * the result is read from the buffer afterwards.
 */
#include "core/fixed_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct NumberCase {
  std::int64_t value;
  int minDigits;
  const char* text;
};

// Checked against printf's "%.*lld", whose padding the display texts follow.
const NumberCase kNumbers[] = {
    {0, 1, "0"},
    {0, 2, "00"},
    {7, 2, "07"},
    {42, 2, "42"},
    {123, 2, "123"},
    {-5, 2, "-05"},  // padded after the sign
    {-42, 1, "-42"},
    {2147483647, 1, "2147483647"},
    {INT64_MAX, 1, "9223372036854775807"},
    {INT64_MIN, 1, "-9223372036854775808"},  // has no positive counterpart
};

TEST(FixedTextTest, NumbersAsPrintfPadsThem) {
  for (const NumberCase& c : kNumbers) {
    char buffer[32];
    FixedText(buffer, sizeof buffer).AddNumber(c.value, c.minDigits);
    EXPECT_STREQ(buffer, c.text) << c.value << " with " << c.minDigits << " digits";
    char printed[32];
    // The cast makes the argument match the format where the 64-bit type is not long long.
    std::snprintf(printed, sizeof printed, "%.*lld", c.minDigits, static_cast<long long>(c.value));
    EXPECT_STREQ(buffer, printed);
  }
}

TEST(FixedTextTest, CutsWhatDoesNotFitAndStaysTerminated) {
  for (std::size_t capacity = 1; capacity <= 12; ++capacity) {
    std::string buffer(capacity + 1, '#');  // one guard byte past the capacity
    FixedText(buffer.data(), capacity).Add("ab").AddNumber(-1234).Add("cd");
    // The whole text has 9 characters, so it fits from capacity 10 on. Capacity 5 leaves 4
    // characters and the terminator, ab-1, and capacity 1 leaves an empty string.
    EXPECT_EQ(std::string(buffer.c_str()), std::string("ab-1234cd").substr(0, capacity - 1))
        << "capacity " << capacity;
    EXPECT_EQ(buffer[capacity], '#') << "wrote past capacity " << capacity;
  }
}

// With capacity 0 there is no room even for the terminator, so the byte must stay untouched.
TEST(FixedTextTest, NoCapacityWritesNothing) {
  char buffer = '#';
  FixedText(&buffer, 0).Add("text").AddNumber(5);
  EXPECT_EQ(buffer, '#');
}

}  // namespace
