/*
 * Checks reading and changing single values in INI text held in memory. FindIniValue yields the
 * value of a key, ReadIniInt turns such a value into a 32-bit number, and SetIniValues returns the
 * text with values replaced or added. Tables of small texts pin the rules of each, and a last test
 * reads back what was set.
 */
#include "store/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/ascii_case.h"

namespace {

using namespace std::string_literals;

struct FindCase {
  const char* name;
  std::string text;
  const char* key;
  std::optional<std::string> expected;
};

// Every ASCII letter, and only those: '@' and '[' lie just outside A to Z.
static_assert(SameFolded("AZaz@[", "azAZ@["), "");
// '@' and '`', like '[' and '{', differ only in bit 0x20, the same bit that parts 'A' from 'a', so
// folding that changes it without a range check would fail here.
static_assert(!SameFolded("@", "`") && !SameFolded("[", "{"), "");

TEST(IniTextTest, FindsTheValueTheProfileReaderWould) {
  // The search stays in the first section of the name: B in a second [main] is not found. A header
  // needs its closing bracket, so after "[Other" and "[Main" no section has started. A NUL is an
  // ordinary byte: "A\0" is another name than "A", and the next line supplies the 2.
  const FindCase cases[] = {
      {"crlf", "[Main]\r\nA=1\r\nB=2\r\n", "B", "2"},
      {"lf", "[Main]\nA=1\nB=2\n", "B", "2"},
      {"lone cr", "[Main]\rA=1\rB=2\r", "B", "2"},
      {"section and key in other case", "[mAIN]\r\nformleft=5\r\n", "FormLeft", "5"},
      {"blanks around names and values", "  [ Main ]  \r\n \t A \t= \t x y \t\r\n", "A", "x y"},
      {"first key wins", "[Main]\r\nA=1\r\na=2\r\n", "A", "1"},
      {"first section wins", "[Main]\r\nA=1\r\n[Main]\r\nA=2\r\nB=3\r\n", "A", "1"},
      {"key only in a later duplicate section", "[Main]\r\nA=1\r\n[main]\r\nB=3\r\n", "B",
       std::nullopt},
      {"key in another section", "[Other]\r\nA=1\r\n[Main]\r\nB=2\r\n", "A", std::nullopt},
      {"key before any section", "A=1\r\n[Main]\r\n", "A", std::nullopt},
      {"no final line end", "[Main]\r\nA=7", "A", "7"},
      {"line without equals is a key without value", "[Main]\r\nA\r\n", "A", ""},
      {"empty value", "[Main]\r\nA=\r\n", "A", ""},
      {"value keeps later equals signs", "[Main]\r\nA=b=c\r\n", "A", "b=c"},
      {"comment is not a key", "[Main]\r\n;A=1\r\nA=2\r\n", "A", "2"},
      {"bracket without close is no header", "[Other\r\n[Main\r\nA=1\r\n", "A", std::nullopt},
      {"text after header", "[Main] ; here\r\nA=1\r\n", "A", "1"},
      {"8-bit bytes kept", "[Main]\r\nA=\xE0\xFF\x80\r\n", "A", "\xE0\xFF\x80"},
      {"NUL inside a name", "[Main]\r\nA\0=1\r\nA=2\r\n"s, "A", "2"},
      {"NUL inside a value", "[Main]\r\nA=1\0x\r\n"s, "A", "1\0x"s},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF[Main]\r\nA=3\r\n", "A", "3"},
      {"Ctrl+Z at the end", "[Main]\r\nA=4\x1A", "A", "4"},
      {"empty text", "", "A", std::nullopt},
  };
  for (const FindCase& c : cases) {
    const std::optional<std::string_view> found = FindIniValue(c.text, "Main", c.key);
    // Stops the test on a mismatch, since the comparison below dereferences expected whenever
    // something was found.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    if (found) {
      EXPECT_EQ(std::string(*found), *c.expected) << c.name;
    }
  }
}

struct IntCase {
  const char* value;
  std::optional<std::int32_t> expected;
};

TEST(IniTextTest, ReadsIntegersLikeThePlatformDoes) {
  // Digits are read up to the first other character, and the number wraps at 2^32 before it is
  // taken as signed: 4294967297 leaves 1, and 4294967295 leaves -1. Text without leading digits is
  // 0, but an empty value counts as no number at all.
  const IntCase cases[] = {
      {"12", 12},
      {"-7", -7},
      {"+5", 5},
      {"007", 7},
      {"12abc", 12},
      {"1 2", 1},
      {"abc", 0},
      {"-", 0},
      {"0x1F", 0},
      {"", std::nullopt},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -2147483647 - 1},
      {"4294967295", -1},
      {"4294967297", 1},
      {"99999999999999999999", 1661992959},
      {"16747546", 16747546},
  };
  for (const IntCase& c : cases) {
    const std::string text = "[Main]\r\nKey = "s + c.value + "\r\n";
    EXPECT_EQ(ReadIniInt(text, "Main", "Key"), c.expected) << c.value;
  }
  EXPECT_EQ(ReadIniInt("[Main]\r\nKey\r\n", "Main", "Key"), std::nullopt);
  EXPECT_EQ(ReadIniInt("[Main]\r\nOther=1\r\n", "Main", "Key"), std::nullopt);
}

struct SetCase {
  const char* name;
  std::string text;
  std::vector<IniEntry> entries;
  std::string expected;
};

TEST(IniTextTest, SetsValuesAndKeepsEveryOtherByte) {
  // A value is replaced between its blanks, but an empty one is filled right after the equals
  // sign, so "B = " becomes "B =2 ". A new key goes after the last line of its section that is not
  // blank. Entries whose names differ only in case make one line, with the first spelling and the
  // last value.
  const SetCase cases[] = {
      {"from scratch, in the order given",
       "",
       {{"B", "2"}, {"A", "1"}},
       "[Main]\r\nB=2\r\nA=1\r\n"},
      {"value in place", "[Main]\r\nA=5\r\nB=6\r\n", {{"A", "1"}}, "[Main]\r\nA=1\r\nB=6\r\n"},
      {"in place keeps the spelling and blanks",
       "[main]\r\n  a = 5  \r\n",
       {{"A", "1"}},
       "[main]\r\n  a = 1  \r\n"},
      {"empty value filled",
       "[Main]\r\nA=\r\nB = \r\n",
       {{"A", "1"}, {"B", "2"}},
       "[Main]\r\nA=1\r\nB =2 \r\n"},
      {"key without equals gets one", "[Main]\r\nA\r\n", {{"A", "1"}}, "[Main]\r\nA=1\r\n"},
      {"missing key after the last line of its section",
       "[Main]\r\nA=5\r\n; note\r\n\r\n[Other]\r\nB=1\r\n",
       {{"B", "2"}},
       "[Main]\r\nA=5\r\n; note\r\nB=2\r\n\r\n[Other]\r\nB=1\r\n"},
      {"missing key in an empty section",
       "[Main]\r\n\r\n[Other]\r\n",
       {{"A", "1"}},
       "[Main]\r\nA=1\r\n\r\n[Other]\r\n"},
      {"header at the end without line end", "[Main]", {{"A", "1"}}, "[Main]\r\nA=1\r\n"},
      {"last key without line end",
       "[Main]\r\nA=5",
       {{"A", "1"}, {"B", "2"}},
       "[Main]\r\nA=1\r\nB=2\r\n"},
      {"missing section at the end",
       "[Other]\r\nx=1",
       {{"A", "1"}},
       "[Other]\r\nx=1\r\n[Main]\r\nA=1\r\n"},
      {"LF text gets LF lines", "[Other]\nx=1\n", {{"A", "1"}}, "[Other]\nx=1\n[Main]\nA=1\n"},
      {"first match only",
       "[Main]\r\nA=1\r\nA=2\r\n[Main]\r\nA=3\r\n",
       {{"A", "9"}},
       "[Main]\r\nA=9\r\nA=2\r\n[Main]\r\nA=3\r\n"},
      {"same key twice: the last value", "", {{"A", "1"}, {"a", "2"}}, "[Main]\r\nA=2\r\n"},
      {"other bytes untouched",
       "\xEF\xBB\xBF[X]\r\n\xE9=\0\r\n[Main]\r\nA=0\r\n"s,
       {{"A", "1"}},
       "\xEF\xBB\xBF[X]\r\n\xE9=\0\r\n[Main]\r\nA=1\r\n"s},
      {"nothing to set", "[Other]\r\nx", {}, "[Other]\r\nx\r\n[Main]\r\n"},
  };
  for (const SetCase& c : cases) {
    EXPECT_EQ(SetIniValues(c.text, "Main", c.entries), c.expected) << c.name;
  }
}

TEST(IniTextTest, WhatIsSetReadsBack) {
  // b is changed in place and keeps its spelling, while A is missing and gets a new line after it;
  // both must then be found under section names in another case.
  const std::string text = SetIniValues("[Main]\r\nb=7\r\n", "Main", {{"A", "-3"}, {"B", "12"}});
  EXPECT_EQ(ReadIniInt(text, "main", "a"), -3);
  EXPECT_EQ(ReadIniInt(text, "MAIN", "b"), 12);
}

}  // namespace
