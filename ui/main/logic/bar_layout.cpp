/*
 * Splits the inner area between the two bars, side by side.
 */
#include "ui/main/logic/bar_layout.h"

#include "core/non_negative.h"

BarLayout LayOutBars(const BarRect& inner, bool overallBarShown) {
  BarLayout layout;
  const std::int32_t height = NonNegative(inner.height);
  const std::int32_t width = NonNegative(inner.width);
  layout.overallBar = {inner.left, inner.top, kOverallBarWidth, height};
  // With left 1 and width 100, the phase bar starts at 4 and is 97 wide.
  if (overallBarShown) {
    layout.phaseBar = {inner.left + kOverallBarWidth, inner.top,
                       NonNegative(width - kOverallBarWidth), height};
  } else {
    layout.phaseBar = {inner.left, inner.top, width, height};
  }
  return layout;
}
