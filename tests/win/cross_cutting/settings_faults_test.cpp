// The real nolu.exe against settings files it cannot use or cannot write, and
// against being killed: it starts, runs, ends with code 0 when asked to close,
// and a file it could not write is left exactly as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "measure/program_run.h"
#include "measure/wait_for.h"
#include "tests/support/closes_cleanly.h"
#include "tests/support/nolu_copy_fixture.h"
#include "tests/support/portable/file_bytes.h"

namespace {

// Every key with a value of its own, plus lines the program does not use.
constexpr char kSettings[] =
    "; kept as it is\r\n[Main]\r\nFormLeft=300\r\nFormTop=200\r\nFormWidth=239\r\nFormHeight=40\r\n"
    "p1, sek=4\r\np2, sek=4\r\np3, sek=4\r\np4, sek=4\r\nNumOfCycles=0\r\nShowSummary=0\r\n"
    "PlaySound=0\r\nShowCmnProgress=1\r\nColor1=255\r\nColor2=65280\r\nColor3=16711680\r\n"
    "Color4=65535\r\nColorb=16777215\r\nFontHeight=24\r\nTransparency=230\r\n[Other]\r\nx=1\r\n";

constexpr const char* kKeys[] = {
    "FormLeft", "FormTop",     "FormWidth",   "FormHeight", "p1, sek",         "p2, sek", "p3, sek",
    "p4, sek",  "NumOfCycles", "ShowSummary", "PlaySound",  "ShowCmnProgress", "Color1",  "Color2",
    "Color3",   "Color4",      "Colorb",      "FontHeight", "Transparency"};
// None starts with a digit, a sign or a blank, so each reads as 0.
constexpr const char* kJunk[] = {"junk", "abc123",   "#!",       "~~",  "x",  "[Main]", "=",
                                 "%d",   "\x01\x02", "\xff\xfe", "NaN", "0x", "e5",     "()",
                                 "null", "true",     "?",        "\\",  "*"};
static_assert(sizeof kKeys / sizeof kKeys[0] == sizeof kJunk / sizeof kJunk[0], "one junk per key");
constexpr std::size_t kRandomFileSize = 5u * 1024u * 1024u;
// The largest settings file the program reads (1 MiB).
constexpr std::size_t kLargestReadFile = 1024u * 1024u;
constexpr DWORD kTimerPeriodMs = 1000;
constexpr DWORD kResponseTimeoutMs = 5000;

class SettingsFaults : public NoluCopyFixture {
 protected:
  // Starts, finds the bar and sees it tick, closes it: the exit code must be 0.
  void RunTicksAndClose() {
    ProgramRun run(exe);
    ASSERT_TRUE(run.Started());
    HWND window = run.WaitForWindow();
    ASSERT_NE(window, nullptr) << "no window";
    EXPECT_TRUE(run.WaitForTicks(window, 2)) << "the bar did not tick";
    ASSERT_TRUE(ClosesCleanly(run, window));
  }
};

TEST_F(SettingsFaults, KilledInTheMiddleOfARunLeavesTheFileAsItWas) {
  ASSERT_TRUE(WriteBytes(ini, kSettings));
  const std::set<std::string> listing = ListTree(folder.Path());
  {
    ProgramRun run(exe);
    ASSERT_TRUE(run.Started());
    HWND window = run.WaitForWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(run.WaitForTicks(window, 2));
    run.Kill();
  }
  EXPECT_EQ(ReadBytes(ini), kSettings);
  EXPECT_EQ(ListTree(folder.Path()), listing) << "a file was left behind";
}

// What can be seen of a settings path from outside: its kind, attributes and bytes.
std::string Snapshot(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  std::string state = "attributes " + std::to_string(attributes) + "\n";
  if (IsDirectory(path)) return state + ReadBytes(path + "\\inside.txt");
  return state + ReadBytes(path);
}

struct Unwritable {
  const char* name;
  void (*prepare)(const std::string& ini);
};

const Unwritable kUnwritable[] = {
    {"ReadOnlyFile",
     [](const std::string& ini) {
       ASSERT_TRUE(WriteBytes(ini, kSettings));
       SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY);
     }},
    {"DirectoryNamedNoluIni",
     [](const std::string& ini) {
       CreateDirectoryA(ini.c_str(), nullptr);
       ASSERT_TRUE(WriteBytes(ini + "\\inside.txt", kSettings));
     }},
};

class UnwritableSettings : public SettingsFaults, public testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableSettings, RunsEndsWithZeroAndLeavesItUntouched) {
  GetParam().prepare(ini);
  const std::string before = Snapshot(ini);
  ASSERT_NE(before.find('['), std::string::npos) << "the case was not set up";
  RunTicksAndClose();
  EXPECT_EQ(Snapshot(ini), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableSettings, testing::ValuesIn(kUnwritable),
                         [](const testing::TestParamInfo<Unwritable>& param) {
                           return param.param.name;
                         });

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(20240601u);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Random bytes up to a size: within what the program reads, the section is
// added and every byte that was there stays; a file the save would push past
// what the program reads, or one already past it, is left byte for byte, as
// the next start could not read it.
TEST_F(SettingsFaults, RandomBytesKeepTheirBytesAndNothingTooLargeIsWritten) {
  const struct {
    std::size_t size;
    bool written;
  } cases[] = {
      {kLargestReadFile - 4096, true}, {kLargestReadFile - 100, false}, {kRandomFileSize, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string bytes = RandomBytes(c.size);
    ASSERT_TRUE(WriteBytes(ini, bytes));
    RunTicksAndClose();
    const std::string after = ReadBytes(ini);
    if (!c.written) {
      EXPECT_TRUE(after == bytes) << "a file the program cannot read back was written";
      continue;
    }
    ASSERT_GT(after.size(), bytes.size());
    EXPECT_TRUE(after.compare(0, bytes.size(), bytes) == 0) << "the random bytes were changed";
    EXPECT_EQ(ValueIn(after.substr(bytes.size()), "NumOfCycles"), "18");
  }
}

TEST_F(SettingsFaults, EveryKeyJunkRunsEndsWithZeroAndIsWrittenBackClean) {
  std::string text = "[Main]\r\n";
  for (std::size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i)
    text += std::string(kKeys[i]) + "=" + kJunk[i] + "\r\n";
  ASSERT_TRUE(WriteBytes(ini, text));
  {
    ProgramRun run(exe);
    ASSERT_TRUE(run.Started());
    HWND window = run.WaitForWindow();
    ASSERT_NE(window, nullptr);
    // Junk reads as 0: a fully transparent bar of black on black with no size,
    // so its ticks cannot be seen. It must keep running and answering instead.
    const DWORD start = GetTickCount();
    EXPECT_TRUE(WaitFor([&] {
      DWORD_PTR ignored = 0;
      return GetTickCount() - start > 3 * kTimerPeriodMs &&
             SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kResponseTimeoutMs,
                                 &ignored);
    }));
    ASSERT_TRUE(ClosesCleanly(run, window));
  }
  // Written back as what the junk read as, normalised: no cycle limit for a count of 0.
  const std::string after = ReadBytes(ini);
  for (const char* key :
       {"p1, sek", "p2, sek", "p3, sek", "p4, sek", "ShowSummary", "PlaySound", "ShowCmnProgress",
        "Color1", "Color2", "Color3", "Color4", "Colorb", "FontHeight", "Transparency"})
    EXPECT_EQ(ValueIn(after, key), "0") << key;
  EXPECT_EQ(ValueIn(after, "NumOfCycles"), "2147483647");
}

// The bytes of a text in UTF-16LE with its mark, and the text of such bytes.
std::string Utf16LeFile(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

std::wstring Utf16LeText(const std::string& bytes) {
  std::wstring text;
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2)
    text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
  return text;
}

std::string Ascii(const std::wstring& text) {
  std::string ascii;
  for (const wchar_t unit : text) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
  return ascii;
}

// What Notepad saves as "Unicode", then hidden by its user. The lines around
// the section hold what no 8-bit code page has: Cyrillic, a character beyond
// 16 bits, unpaired surrogates, and U+0A0D, whose two bytes are CR LF.
TEST_F(SettingsFaults, AHiddenUtf16FileIsReadAndWrittenBackInUtf16AndStaysHidden) {
  const std::wstring before = L"; \x043D\x043E\x043B\x0443 \xD83D\xDE00 \xD800 end\r\n";
  const std::wstring main(kSettings, kSettings + sizeof kSettings - 1);
  const std::wstring after = L"[Tail]\r\nName=\xDC00\x0A0D\r\n";
  ASSERT_TRUE(WriteBytes(ini, Utf16LeFile(before + main + after)));
  ASSERT_TRUE(SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(GetFileAttributesA(ini.c_str()) & FILE_ATTRIBUTE_HIDDEN) << "the case was not set up";
  const std::set<std::string> listing = ListTree(folder.Path());

  RunTicksAndClose();
  const std::string bytes = ReadBytes(ini);
  ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  const std::wstring text = Utf16LeText(bytes);
  EXPECT_EQ(text.substr(0, before.size()), before);
  const std::wstring other = L"[Other]\r\nx=1\r\n" + after;
  ASSERT_GE(text.size(), other.size());
  EXPECT_EQ(text.substr(text.size() - other.size()), other);
  // The values were read: each comes back as the file had it, normalised.
  const std::string values = Ascii(text);
  for (const char* key : {"p1, sek", "p2, sek", "p3, sek", "p4, sek"})
    EXPECT_EQ(ValueIn(values, key), "4") << key;
  EXPECT_EQ(ValueIn(values, "Color1"), "255");
  EXPECT_EQ(ValueIn(values, "Transparency"), "230");
  EXPECT_EQ(ValueIn(values, "NumOfCycles"), "2147483647");
  EXPECT_TRUE(GetFileAttributesA(ini.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(ListTree(folder.Path()), listing) << "a file was left behind";
}

}  // namespace
