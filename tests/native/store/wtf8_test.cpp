#include "store/wtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names Windows allows and UTF-8 cannot hold: each comes back unit for unit.
TEST(Wtf8Test, EveryUtf16TextComesBackUnitForUnit) {
  const struct {
    std::u16string utf16;
    std::string wtf8;
  } cases[] = {
      {u"", ""},
      {u"C:\\nolu\\nolu.ini", "C:\\nolu\\nolu.ini"},
      {u"\x043D\x043E\x043B\x0443", "\xD0\xBD\xD0\xBE\xD0\xBB\xD1\x83"},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},          // a pair: one code point
      {u"a\xD800z", "a\xED\xA0\x80z"},                // a lone lead surrogate
      {u"a\xDC00", "a\xED\xB0\x80"},                  // a lone trail surrogate
      {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},  // the wrong way round
      {u"\xD800\xD83D\xDE00", "\xED\xA0\x80\xF0\x9F\x98\x80"},
      // The ends of the surrogate ranges pair as well: U+10000 and U+10FFFF.
      {u"\xD800\xDC00", "\xF0\x90\x80\x80"},
      {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Wtf8FromUtf16(c.utf16), c.wtf8);
    EXPECT_EQ(Utf16FromWtf8(c.wtf8), c.utf16);
  }
}

TEST(Wtf8Test, MalformedBytesAreRefused) {
  for (const char* bytes : {"\xC0\x80", "\xE0\xA0", "\x80", "\xF8\x88\x80\x80\x80", "\xFF",
                            "\xF4\x90\x80\x80", "\xE0\x80\x80"})
    EXPECT_EQ(Utf16FromWtf8(bytes), std::nullopt) << bytes;
}

}  // namespace
