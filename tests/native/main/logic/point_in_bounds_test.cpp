#include "ui/main/logic/point_in_bounds.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int32_t kMax = 2147483647;

struct PointCase {
  std::int32_t x, y, left, top, width, height;
  bool inside;
};

const PointCase kPointCases[] = {
    {100, 50, 100, 50, 200, 30, true},   // left/top corner
    {299, 79, 100, 50, 200, 30, true},   // last pixel
    {300, 50, 100, 50, 200, 30, false},  // left + width
    {100, 80, 100, 50, 200, 30, false},  // top + height
    {99, 60, 100, 50, 200, 30, false},
    {150, 49, 100, 50, 200, 30, false},
    {-1, -1, -500, -20, 500, 20, true},  // a monitor left of and above the primary
    {0, -1, -500, -20, 500, 20, false},
    {100, 50, 100, 50, 0, 30, false},                    // an empty rectangle holds nothing
    {kMax, kMax, kMax - 10, kMax - 10, 100, 100, true},  // right edge past 2^31-1
};

TEST(IsPointInBoundsTest, LeftAndTopInsideRightAndBottomOutside) {
  for (const PointCase& c : kPointCases) {
    EXPECT_EQ(IsPointInBounds(c.x, c.y, c.left, c.top, c.width, c.height), c.inside)
        << "(" << c.x << "," << c.y << ") in " << c.left << "," << c.top << " " << c.width << "x"
        << c.height;
  }
}

}  // namespace
