// The real nolu.exe against settings files it cannot use or cannot write, and
// against being killed: it starts, runs, ends with code 0 when asked to close,
// and a file it could not write is left exactly as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/nolu_copy_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/wait_for.h"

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
    DWORD exitCode = 1;
    ASSERT_TRUE(run.Close(window, exitCode)) << "did not end after WM_CLOSE";
    EXPECT_EQ(exitCode, 0u);
  }
};

TEST_F(SettingsFaults, KilledInTheMiddleOfARunLeavesTheFileAsItWas) {
  ASSERT_TRUE(WriteBytes(ini, kSettings));
  const std::string listing = folder.Listing();
  {
    ProgramRun run(exe);
    ASSERT_TRUE(run.Started());
    HWND window = run.WaitForWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(run.WaitForTicks(window, 2));
    run.Kill();
  }
  EXPECT_EQ(ReadBytes(ini), kSettings);
  EXPECT_EQ(folder.Listing(), listing) << "a file was left behind";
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
       WriteBytes(ini, kSettings);
       SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY);
     }},
    {"DirectoryNamedNoluIni",
     [](const std::string& ini) {
       CreateDirectoryA(ini.c_str(), nullptr);
       WriteBytes(ini + "\\inside.txt", kSettings);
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

TEST_F(SettingsFaults, FiveMegabytesOfRandomBytesRunAndKeepTheirBytes) {
  std::mt19937 random(20240601u);
  std::string bytes(kRandomFileSize, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  ASSERT_TRUE(WriteBytes(ini, bytes));
  RunTicksAndClose();
  // The section is added; every byte that was there stays.
  const std::string after = ReadBytes(ini);
  ASSERT_GT(after.size(), bytes.size());
  EXPECT_TRUE(after.compare(0, bytes.size(), bytes) == 0) << "the random bytes were changed";
  EXPECT_EQ(ValueIn(after.substr(bytes.size()), "NumOfCycles"), "18");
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
    DWORD exitCode = 1;
    ASSERT_TRUE(run.Close(window, exitCode));
    EXPECT_EQ(exitCode, 0u);
  }
  // Written back as what the junk read as, normalised: no cycle limit for a count of 0.
  const std::string after = ReadBytes(ini);
  for (const char* key :
       {"p1, sek", "p2, sek", "p3, sek", "p4, sek", "ShowSummary", "PlaySound", "ShowCmnProgress",
        "Color1", "Color2", "Color3", "Color4", "Colorb", "FontHeight", "Transparency"})
    EXPECT_EQ(ValueIn(after, key), "0") << key;
  EXPECT_EQ(ValueIn(after, "NumOfCycles"), "2147483647");
}

}  // namespace
