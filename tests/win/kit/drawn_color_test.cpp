#include "ui/kit/drawn_color.h"

#include <gtest/gtest.h>

namespace {

// Bit 31 marks a system colour, whose index is the low 7 bits alone; every
// other value is drawn as it is.
TEST(DrawnColorTest, BitThirtyOneNamesTheSystemColourOfTheLowSevenBits) {
  struct Case {
    COLORREF word, drawn;
  };
  const Case cases[] = {
      {0x00123456, 0x00123456},
      {0x7F0000FF, 0x7F0000FF},  // high bits without bit 31 are no system colour
      {0x80000000 | COLOR_HIGHLIGHT, GetSysColor(COLOR_HIGHLIGHT)},
      {0x80000000 | COLOR_BTNFACE, GetSysColor(COLOR_BTNFACE)},
      {0x80000080 | COLOR_WINDOW, GetSysColor(COLOR_WINDOW)},         // bit 7 is not the index's
      {0xC000FF00 | COLOR_BTNTEXT, GetSysColor(COLOR_BTNTEXT)},       // nor any bit above it
      {0x80000040 | COLOR_WINDOW, GetSysColor(0x40 | COLOR_WINDOW)},  // bit 6 is
  };
  ASSERT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(0x40 | COLOR_WINDOW));
  for (const Case& c : cases) EXPECT_EQ(kit::DrawnColor(c.word), c.drawn) << std::hex << c.word;
}

}  // namespace
