/*
 * Checks the offset that centres a window on the screen, including windows larger than the screen.
 */
#include "ui/params/logic/centring.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// 100 - 103 = -3 gives -2, not -1. INT_MAX - INT_MIN is 2^32 - 1, so the difference needs more
// than 32 bits although its half fits.
TEST(CentredOffset, RoundsDownOnBothSidesOfZero) {
  struct Case {
    int screen, window, expected;
  };
  const Case cases[] = {
      {1024, 166, 429}, {1025, 166, 429}, {768, 318, 225}, {100, 100, 0},
      {100, 103, -2},   {100, 102, -1},   {0, 0, 0},       {INT_MAX, INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentredOffset(c.screen, c.window), c.expected) << c.screen << " " << c.window;
  }
}

}  // namespace
