// How the benchmark's table judges a figure: the targets' texts, which the
// chart reads back, and which values meet them.
#include "bench/report.h"

#include <gtest/gtest.h>

namespace {

Figure Judged(TargetKind kind, double target, std::optional<double> nolu,
              std::optional<double> floor = std::nullopt, bool hasRatio = true) {
  Figure figure;
  figure.unit = "ms";
  figure.targetKind = kind;
  figure.targetValue = target;
  figure.nolu = nolu;
  figure.floor = floor;
  figure.hasRatio = hasRatio;
  return figure;
}

TEST(BenchReport, RatioTargetsMeetAtTheBoundAndMissAboveIt) {
  EXPECT_EQ(Judged(TargetKind::RatioAtMost, 1.05, 105, 100).MetText(), "yes");
  EXPECT_EQ(Judged(TargetKind::RatioAtMost, 1.05, 106, 100).MetText(), "no");
  EXPECT_EQ(Judged(TargetKind::RatioAtMost, 1.02, 90, 100).MetText(), "yes");
  EXPECT_EQ(Judged(TargetKind::RatioAtMost, 1.05, 100, std::nullopt).MetText(), "n/a");
  EXPECT_EQ(Judged(TargetKind::RatioAtMost, 1.05, 100, 0).MetText(), "n/a");
}

// A drift is signed: running 6 ms early misses a 5 ms bound as 6 ms late does.
TEST(BenchReport, BoundsJudgeASignedFigureByItsSize) {
  struct Case {
    TargetKind kind;
    double value;
    const char* met;
  } const cases[] = {
      {TargetKind::ValueBelow, 4.9, "yes"},  {TargetKind::ValueBelow, -4.9, "yes"},
      {TargetKind::ValueBelow, 5, "no"},     {TargetKind::ValueBelow, -6, "no"},
      {TargetKind::ValueAtMost, 5, "yes"},   {TargetKind::ValueAtMost, -5, "yes"},
      {TargetKind::ValueAtMost, 5.01, "no"}, {TargetKind::ValueAtMost, -5.01, "no"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Judged(c.kind, 5, c.value, std::nullopt, false).MetText(), c.met)
        << "value " << c.value << (c.kind == TargetKind::ValueBelow ? " below" : " at most");
  EXPECT_EQ(Judged(TargetKind::ValueBelow, 5, std::nullopt).MetText(), "n/a");
}

// bench/chart.gp marks a target on the ratio axis only when its text is
// "<= <number>x"; a bound in a unit must not read as one.
TEST(BenchReport, TargetTextsTellRatiosFromBounds) {
  EXPECT_EQ(Judged(TargetKind::RatioAtMost, 1.05, 1).TargetText(), "<= 1.05x");
  EXPECT_EQ(Judged(TargetKind::ValueBelow, 5, 1).TargetText(), "< 5 ms");
  Figure size = Judged(TargetKind::ValueAtMost, 64, 1);
  size.unit = "KiB";
  EXPECT_EQ(size.TargetText(), "<= 64 KiB");
  EXPECT_EQ(Judged(TargetKind::None, 0, 1).TargetText(), "");
}

TEST(BenchReport, MedianOfOddAndEvenCounts) {
  EXPECT_EQ(Median({}), std::nullopt);
  EXPECT_EQ(Median({7}), 7);
  EXPECT_EQ(Median({9, 1, 5}), 5);
  EXPECT_EQ(Median({4, 1, 9, 2}), 3);
}

TEST(BenchReport, LowestBySizeKeepsTheSign) {
  EXPECT_EQ(Lowest({3, -1.5, 2}, true), -1.5);
  EXPECT_EQ(Lowest({3, -1.5, 2}, false), -1.5);
  EXPECT_EQ(Lowest({3, -4, 2}, true), 2);
  EXPECT_EQ(Lowest({}, true), std::nullopt);
}

}  // namespace
