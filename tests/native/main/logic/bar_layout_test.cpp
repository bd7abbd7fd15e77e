/*
 * Checks how one area is divided between a 3-pixel overall bar at the left and the phase bar
 * beside it, and what becomes of sizes too small for that.
 */
#include "ui/main/logic/bar_layout.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const BarRect& actual, const BarRect& expected, const char* what) {
  EXPECT_EQ(actual.left, expected.left) << what;
  EXPECT_EQ(actual.top, expected.top) << what;
  EXPECT_EQ(actual.width, expected.width) << what;
  EXPECT_EQ(actual.height, expected.height) << what;
}

// The phase bar starts at 1 + 3 = 4 and is 237 - 3 = 234 wide, so its right edge stays at 238, the
// same as without the overall bar.
TEST(LayOutBars, OverallBarShownTakesThreePixelsAtTheLeft) {
  const BarLayout layout = LayOutBars({1, 1, 237, 29}, true);
  ExpectRect(layout.overallBar, {1, 1, 3, 29}, "overall");
  ExpectRect(layout.phaseBar, {4, 1, 234, 29}, "phase");
}

TEST(LayOutBars, OverallBarHiddenGivesThePhaseBarTheWholeWidth) {
  const BarLayout layout = LayOutBars({1, 1, 237, 29}, false);
  ExpectRect(layout.phaseBar, {1, 1, 237, 29}, "phase");
}

// A width of 2 less the 3 pixels would be -1 and is held to 0. The overall bar keeps its 3 pixels
// even then, while its height is held to 0 like the other.
TEST(LayOutBars, NarrowOrFlatAreaGivesNoNegativeSize) {
  const BarLayout narrow = LayOutBars({1, 1, 2, 29}, true);
  ExpectRect(narrow.overallBar, {1, 1, 3, 29}, "overall keeps its width");
  ExpectRect(narrow.phaseBar, {4, 1, 0, 29}, "phase");
  const BarLayout collapsed = LayOutBars({1, 1, -2, -2}, false);
  ExpectRect(collapsed.phaseBar, {1, 1, 0, 0}, "phase");
  const BarLayout flat = LayOutBars({1, 1, -2, -2}, true);
  ExpectRect(flat.overallBar, {1, 1, 3, 0}, "overall");
  ExpectRect(flat.phaseBar, {4, 1, 0, 0}, "phase");
}

}  // namespace
