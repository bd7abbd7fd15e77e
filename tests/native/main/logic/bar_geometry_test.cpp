/*
 * Checks the integer arithmetic behind the two progress bars: the filled part of each bar, the
 * offset that centres a text, and the 128-bit helpers that hold products too large for 64 bits.
 * Inputs for the overall bar start from Defaults and pass through small builders that take the
 * struct by value, change a few fields and return the copy, so calls can be nested inside one
 * table row.
 */
#include "ui/main/logic/bar_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "ui/main/logic/wide_unsigned.h"

namespace {

// The smallest 32-bit value is spelled -kMax - 1 below, because 2147483648 does not fit an int and
// cannot simply be negated.
constexpr std::int32_t kMax = 2147483647;

struct FillCase {
  std::int32_t width, phaseLength, phaseSecond, expected;
};

// Second 5 of 9 in a width of 225 gives 225 * 5 / 9 = 125. The second is held between 0 and the
// length, so 12 of 9 fills the bar and -3 leaves it empty. In the last row the exact quotient is a
// little below -2147483646, and dropping the fraction gives -kMax + 1.
TEST(PhaseBarFill, FollowsTheElapsedShareOfThePhase) {
  const FillCase cases[] = {
      {225, 9, 1, 25},
      {225, 9, 5, 125},
      {225, 9, 9, 225},
      {225, 9, 0, 0},     // before the first second of a phase
      {225, 9, 12, 225},  // the settings were shortened during the phase
      {225, 9, -3, 0},
      {225, 0, 0, 0},  // length 0 counts as 1
      {225, 0, 1, 225},
      {225, -4, 1, 225},
      {0, 9, 5, 0},
      {225, 2, 1, 112},                  // truncated, not rounded
      {kMax, kMax, kMax - 1, kMax - 1},  // the product needs 64 bits
      {-225, 2, 1, -112},                // a negative width truncates toward 0 too
      {-kMax - 1, kMax, kMax - 1, -kMax + 1},
  };
  for (const FillCase& c : cases) {
    EXPECT_EQ(PhaseBarFill(c.width, c.phaseLength, c.phaseSecond), c.expected)
        << "W " << c.width << " len " << c.phaseLength << " s " << c.phaseSecond;
  }
}

// A difference of -5 gives -2 and one of -27 gives -13; CentredOffset of the settings dialog
// rounds such halves down instead. The last row has a difference of -4294967295, which needs more
// than 32 bits before it is halved.
TEST(CentredTextOffset, TruncatesTowardZero) {
  EXPECT_EQ(CentredTextOffset(230, 225), 2);
  EXPECT_EQ(CentredTextOffset(225, 230), -2);
  EXPECT_EQ(CentredTextOffset(225, 0), 112);
  EXPECT_EQ(CentredTextOffset(6, 33), -13);
  EXPECT_EQ(CentredTextOffset(-kMax - 1, kMax), -kMax);  // no overflow in the difference
}

struct OverallCase {
  const char* what;
  OverallBarInput input;
  std::int32_t expected;
};

// One cycle here lasts 9 + 9 + 2 + 0 = 20 seconds, hence the divisor: elapsed 105 becomes 5 cycles
// done and second 5. Nothing stops at 18 cycles, so 1000 gives 50 cycles and tests the upper limit
// of the fill.
OverallBarInput Defaults(std::int32_t elapsed) {
  OverallBarInput input;
  input.height = 40;
  input.cyclesDone = elapsed / 20;
  input.cycleSecond = elapsed % 20;
  input.p1 = 9;
  input.p2 = 9;
  input.p3 = 2;
  input.p4 = 0;
  input.numOfCycles = 18;
  return input;
}

OverallBarInput With(OverallBarInput input, std::int32_t cyclesDone, std::int32_t cycleSecond) {
  input.cyclesDone = cyclesDone;
  input.cycleSecond = cycleSecond;
  return input;
}

// The height stays at the 40 set by Defaults unless Height is applied as well.
OverallBarInput AllPhases(std::int32_t length, std::int32_t numOfCycles) {
  OverallBarInput input = Defaults(0);
  input.p1 = input.p2 = input.p3 = input.p4 = length;
  input.numOfCycles = numOfCycles;
  return input;
}

OverallBarInput Cycles(OverallBarInput input, std::int32_t numOfCycles) {
  input.numOfCycles = numOfCycles;
  return input;
}

OverallBarInput Height(OverallBarInput input, std::int32_t height) {
  input.height = height;
  return input;
}

TEST(OverallBarFill, DefaultExerciseOfEighteenCycles) {
  // Half of e is added, not half of T: 105 gives 11 (rounding would give 12),
  // 350 gives 39 (truncation alone would give 38).
  const std::int32_t elapsed[] = {0, 9, 105, 350, 359, 360, 361, 1000};
  // The total is 18 * 20 = 360. For 350 the sum is 350 * 40 + 175 = 14175, and 14175 / 360 gives
  // 39. Past 360 the fill stays at the bar's height.
  const std::int32_t expected[] = {0, 1, 11, 39, 40, 40, 40, 40};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(OverallBarFill(Defaults(elapsed[i])), expected[i]) << "e " << elapsed[i];
  }
}

// With all phases 0 the total is 0 and cannot be a divisor: the bar is empty until something has
// elapsed, then full.
TEST(OverallBarFill, EdgeCasesOfTheSettings) {
  const OverallCase cases[] = {
      {"all phases 0, no second yet", With(AllPhases(0, 18), 0, 0), 0},
      {"all phases 0, a second counted", With(AllPhases(0, 18), 5, 1), 40},
      {"no cycle limit", With(Cycles(Defaults(0), kMax), 100000, 19), 0},
      {"no limit, a long run", With(AllPhases(9, kMax), 1000000, 35), 0},
      {"bar of height 0", Height(Defaults(200), 0), 0},
      // T reaches 2^64 - 2^34 + 4 here: formed in 64 signed bits it wraps.
      {"huge phases, start", With(AllPhases(kMax, kMax), 0, kMax), 0},
      {"huge phases, one cycle", With(AllPhases(kMax, kMax), 1, 0), 0},
      {"huge phases, half way", With(AllPhases(kMax, kMax), kMax / 2, 0), 20},
      {"huge phases, a third", With(Height(AllPhases(kMax, kMax), 1000), kMax / 3, 7), 333},
      {"huge phases, tall bar", With(Height(AllPhases(kMax, kMax), 32767), 12345678, 999), 188},
      {"huge phases, last cycle", With(AllPhases(kMax, kMax), kMax - 1, kMax), 40},
      {"huge phases, all done", With(AllPhases(kMax, kMax), kMax, 0), 40},
  };
  for (const OverallCase& c : cases) EXPECT_EQ(OverallBarFill(c.input), c.expected) << c.what;
}

TEST(WideUnsigned, ProductsAndQuotientsBeyondSixtyFourBits) {
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  const WideUnsigned square = Multiply(kAll, kAll);  // 2^128 - 2^65 + 1
  EXPECT_EQ(square.high, kAll - 1);
  EXPECT_EQ(square.low, 1u);
  // The quotient has to fit 64 bits; here it is the largest that does.
  EXPECT_EQ(DivideToNarrow(square, kAll), kAll);
  // The low half wraps from 2^64 - 1 to 0 and the carry must reach the high half.
  const WideUnsigned carried = Add(WideUnsigned{0, kAll}, 1);
  EXPECT_EQ(carried.high, 1u);
  EXPECT_EQ(carried.low, 0u);
  EXPECT_EQ(DivideToNarrow(Multiply(123456789, 987654321), 987654321), 123456789u);
  // 3 * kAll has the low half 2^64 - 3, so adding 2 stops just short of a carry, and the remainder
  // 2 is dropped.
  EXPECT_EQ(DivideToNarrow(Add(Multiply(3, kAll), 2), kAll), 3u);
}

}  // namespace
