/*
 * Pins the default settings and the rules that turn any 32-bit number into a usable phase length
 * or cycle count. It also checks that the cycle length is summed in 64 bits.
 */
#include "core/exercise_settings.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int32_t kMax = 2147483647;

TEST(ExerciseSettingsTest, Defaults) {
  const ExerciseSettingsRecord d{};
  EXPECT_EQ(d.P1, 9);
  EXPECT_EQ(d.P2, 9);
  EXPECT_EQ(d.P3, 2);
  EXPECT_EQ(d.P4, 0);
  EXPECT_EQ(d.Color1, 0x00FF8C1Au);
  EXPECT_EQ(d.Color2, 0x00F03C88u);
  EXPECT_EQ(d.Color3, 0x00006C00u);
  EXPECT_EQ(d.Color4, 0x00AA9902u);
  EXPECT_EQ(d.Colorb, 0x00FFFFFFu);
  EXPECT_EQ(d.NumOfCycles, 18);
  EXPECT_FALSE(d.ShowSummary);
  EXPECT_TRUE(d.PlaySound);
  EXPECT_TRUE(d.ShowCmnProgress);
  EXPECT_EQ(CycleLength(d), 20);
}

struct NormaliseCase {
  std::int32_t input, expected;
};

TEST(ExerciseSettingsTest, PhaseLengthBelowZeroBecomesZero) {
  // The smallest 32-bit value is written as -kMax - 1 because its magnitude does not fit in the
  // type.
  const NormaliseCase cases[] = {{-5, 0}, {-kMax - 1, 0}, {0, 0}, {1, 1}, {kMax, kMax}};
  for (const NormaliseCase& c : cases)
    EXPECT_EQ(NormalisePhaseLength(c.input), c.expected) << c.input;
}

// No limit is stored as the largest count, so the clock can compare against it like any other
// limit.
TEST(ExerciseSettingsTest, CycleCountOfZeroOrBelowMeansNoLimit) {
  const NormaliseCase cases[] = {
      {0, kNoCycleLimit}, {-3, kNoCycleLimit}, {-kMax - 1, kNoCycleLimit}, {1, 1},
      {18, 18},           {kMax, kMax}};
  for (const NormaliseCase& c : cases)
    EXPECT_EQ(NormaliseCycleCount(c.input), c.expected) << c.input;
  EXPECT_EQ(kNoCycleLimit, 2147483647);
}

TEST(ExerciseSettingsTest, CycleLengthDoesNotOverflow) {
  ExerciseSettingsRecord s{};
  // The sum is 8589934588, about four times what 32 bits can hold with a sign.
  s.P1 = s.P2 = s.P3 = s.P4 = kMax;
  EXPECT_EQ(CycleLength(s), std::int64_t{4} * kMax);
}

}  // namespace
