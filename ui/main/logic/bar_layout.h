#pragma once

#include <cstdint>

struct BarRect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

struct BarLayout {
  BarRect overallBar;  // meaningful only while the overall bar is shown
  BarRect phaseBar;
};

constexpr std::int32_t kOverallBarWidth = 3;

// The overall bar takes the left edge of the inner area at its fixed width,
// the phase bar the rest. Neither gets a negative size: a narrow area leaves
// the phase bar 0 wide, and the overall bar keeps its width.
BarLayout LayOutBars(const BarRect& inner, bool overallBarShown);
