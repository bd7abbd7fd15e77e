#include "ui/main/logic/screen_edges.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int32_t kMax = 2147483647;
constexpr std::int32_t kMin = -kMax - 1;

TEST(FarEdge, IsTheSumHeldToTheIntRange) {
  const struct {
    std::int32_t edge, size, expected;
  } cases[] =
      {
          {906, 237, 1143},           {-1920, 237, -1683},  // a monitor left of the primary one
          {2147483000, 1000, kMax},  // FormLeft and FormWidth from an edited file
          {100, kMax, kMax},          {kMax, kMax, kMax},
          {-2147483000, -1000, kMin},  // a negative size from the file
          {kMin, kMin, kMin},         {kMin, kMax, -1},
          {kMax, kMin, -1},           {-100, 0, -100},
      };
  for (const auto& c : cases)
    EXPECT_EQ(FarEdge(c.edge, c.size), c.expected) << c.edge << " + " << c.size;
}

TEST(ParkedTop, LiesBelowTheWholeVirtualScreen) {
  EXPECT_EQ(ParkedTop(0, 768), 818);  // one monitor
  // A second monitor of 1080 rows below a primary of 1080: the virtual
  // screen reaches 2160, and the primary's height alone would park the bar
  // on the lower monitor.
  EXPECT_EQ(ParkedTop(0, 2160), 2210);
  // A monitor above the primary one: the virtual screen starts above 0.
  EXPECT_EQ(ParkedTop(-1200, 2280), 1130);
  EXPECT_EQ(ParkedTop(kMax - 10, 10), kMax);
}

// A monitor left of and above the primary one gives negative coordinates.
TEST(UnpackScreenPoint, ReadsEachHalfAsASigned16BitNumber) {
  struct Case {
    std::uint32_t packed;
    std::int32_t x, y;
  } const cases[] = {
      {0x01C80384u, 900, 456},  {0xFFF6FFECu, -20, -10},      {0x0010FF38u, -200, 16},
      {0xFC18000Au, 10, -1000}, {0x7FFF8000u, -32768, 32767},
  };
  for (const Case& c : cases) {
    const PackedPoint point = UnpackScreenPoint(c.packed);
    EXPECT_EQ(point.x, c.x) << std::hex << c.packed;
    EXPECT_EQ(point.y, c.y) << std::hex << c.packed;
  }
}

}  // namespace
