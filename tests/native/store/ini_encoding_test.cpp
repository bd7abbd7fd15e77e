/*
 * Checks that a settings file's bytes survive decoding and encoding: DecodeIniFile splits them
 * into an encoding, a text and a possible odd byte, and EncodeIniFile joins these again, or gives
 * nullopt for text it cannot turn into UTF-16. A separate table checks which Windows paths
 * ExtendedLengthPath prefixes.
 */
#include "store/ini_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "store/long_path.h"

namespace {

using namespace std::string_literals;

// Whatever a file with a UTF-16 mark holds, its bytes come back exactly: odd
// sizes, unpaired and reversed surrogates, NULs and units whose bytes look
// like CR and LF.
TEST(IniEncodingTest, EveryUtf16FileRoundTripsByteForByte) {
  std::mt19937 random(20240602);
  const std::uint16_t awkward[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x0A0D, 0x0D0A, 0x0000,
                                   0xFFFF, 0xFEFF, 0x007F, 0x0080, 0x07FF, 0x0800, 0x005B};
  for (int run = 0; run < 2000; ++run) {
    std::string bytes = run % 2 ? "\xFF\xFE" : "\xFE\xFF";
    const std::size_t units = random() % 40;
    for (std::size_t i = 0; i < units; ++i) {
      const std::uint32_t unit = random() % 3 ? awkward[random() % std::size(awkward)] : random();
      // The low byte goes first under either mark, so under FE FF a listed unit is read swapped:
      // 0x0A0D becomes 0x0D0A.
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    if (random() % 4 == 0) bytes += static_cast<char>(random());
    const IniFileText file = DecodeIniFile(bytes);
    ASSERT_NE(file.encoding, IniEncoding::Bytes);
    ASSERT_EQ(EncodeIniFile(file), bytes) << run;
  }
}

TEST(IniEncodingTest, Utf16ReadsAsWtf8AndOtherFilesAsTheyAre) {
  // 3D D8 00 DE is the pair D83D DE00 and becomes one four-byte sequence, while 00 D8 before the
  // CR is a lone D800 and becomes the three bytes ED A0 80.
  const IniFileText le = DecodeIniFile("\xFF\xFE[\0\x36\x04=\0\x3D\xD8\x00\xDE\x00\xD8\r\0"s);
  EXPECT_EQ(le.encoding, IniEncoding::Utf16Le);
  EXPECT_EQ(le.text, "[\xD0\xB6=\xF0\x9F\x98\x80\xED\xA0\x80\r");
  const IniFileText odd = DecodeIniFile("\xFE\xFF\0[\x01"s);
  EXPECT_EQ(odd.encoding, IniEncoding::Utf16Be);
  EXPECT_EQ(odd.text, "[");
  EXPECT_EQ(odd.oddByte, "\x01");
  EXPECT_EQ(DecodeIniFile("\xFF\xFE").text, "");

  for (const std::string& bytes : {"\xEF\xBB\xBF[Main]"s, "[Main]\r\n\xFF\xFE"s, "\xFF"s, ""s}) {
    const IniFileText file = DecodeIniFile(bytes);
    EXPECT_EQ(file.encoding, IniEncoding::Bytes);
    EXPECT_EQ(file.text, bytes);
    EXPECT_EQ(EncodeIniFile(file), bytes);
  }
}

TEST(IniEncodingTest, TextThatIsNotWtf8IsNotWrittenAsUtf16) {
  // In order: a stray continuation byte, two overlong forms, a code point past 10FFFF, a sequence
  // cut short and a byte no sequence uses.
  for (const char* text :
       {"\x80", "\xC0\x80", "\xE0\x80\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xFF"}) {
    EXPECT_EQ(EncodeIniFile(IniFileText{IniEncoding::Utf16Le, text, ""}), std::nullopt) << text;
  }
}

TEST(LongPathTest, FullPathsGetTheirLongForm) {
  const struct {
    const wchar_t* path;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\Users\\a\\nolu.ini", L"\\\\?\\C:\\Users\\a\\nolu.ini"},
      {L"\\\\server\\share\\nolu.ini", L"\\\\?\\UNC\\server\\share\\nolu.ini"},
      {L"\\\\?\\C:\\nolu.ini", L"\\\\?\\C:\\nolu.ini"},
      {L"\\\\?\\UNC\\server\\share\\nolu.ini", L"\\\\?\\UNC\\server\\share\\nolu.ini"},
      {L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
      {L"nolu.ini", L"nolu.ini"},
      {L"C:", L"C:"},
      {L"C:nolu.ini", L"C:nolu.ini"},  // relative to the drive's own folder: not full
      {L"\\\\", L"\\\\"},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtendedLengthPath(c.path), c.expected);
}

}  // namespace
