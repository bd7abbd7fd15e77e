// Files beside nolu.ini named like the temporary file of a save: only what
// is certainly a stray of ours is removed, anything else is the user's.
#include "store/stray_files.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>

#include "store/file_io.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/portable/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

const std::string kSaved =
    "[Main]\r\nFormLeft=906\r\nFormTop=456\r\nFormWidth=236\r\nFormHeight=68\r\n"
    "p1, sek=9\r\np2, sek=9\r\np3, sek=2\r\np4, sek=0\r\nNumOfCycles=18\r\n"
    "ShowSummary=0\r\nPlaySound=1\r\nShowCmnProgress=1\r\n"
    "Color1=16747546\r\nColor2=15744136\r\nColor3=27648\r\nColor4=-2147483633\r\n"
    "Colorb=16777215\r\nFontHeight=30\r\nTransparency=200\r\n";

std::string Utf16Le(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

TEST(StrayFilesTest, SaveTextIsTheProgramsOwnLinesWholeOrCutShort) {
  const struct {
    std::string bytes;
    bool ours;
  } cases[] = {
      {"", true},
      {kSaved, true},
      {kSaved.substr(0, 1), true},
      {kSaved.substr(0, 12), true},  // inside a key
      {kSaved.substr(0, 17), true},  // right after "="
      {kSaved.substr(0, 19), true},  // inside a value
      {kSaved.substr(0, 21), true},  // between CR and LF
      {kSaved.substr(0, 22), true},  // after a whole line
      {"[main]\nformleft=-5\nPLAYSOUND=1\n", true},
      {"\xEF\xBB\xBF" + kSaved, true},
      {"\xEF\xBB", true},
      {Utf16Le(kSaved), true},
      {Utf16Le(kSaved).substr(0, 41), true},  // an odd byte at the cut
      {"notes about breathing\r\n", false},
      {"; comment\r\n" + kSaved, false},
      {kSaved + "[Other]\r\n", false},
      {kSaved + "\r\n", false},  // a blank line
      {"[Main]\r\nFormLeft=12a\r\n", false},
      {"[Main]\r\nFormLeft = 12\r\n", false},
      {"[Main]\r\nUnknown=1\r\n", false},
      {"[Main]\r\nFormLeftX=1\r\n", false},
      {"[Main]\r\nFormLeft=\r\n", false},
      {"[Main]\r\nFormLeft=1\r\nSomethingElse", false},
      {"[Main]x\r\n", false},
      {"\0\0\0"s, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSaveText(c.bytes), c.ours) << c.bytes;
}

constexpr std::int64_t kIn2020 = 1577836800;  // 2020-01-01
constexpr std::int64_t kFresh = 0;
constexpr std::int64_t kOld = -1;  // written in 2020

struct Candidate {
  const char* why;
  std::string name;
  std::string bytes;
  std::int64_t ageSeconds;  // kFresh, kOld or an age
  bool removed;
};

// A save removes what a killed save of ours left, and keeps everything else
// that only looks like it: the user's notes under such a name, old or fresh,
// the live file of a save on another computer sharing the folder, a file that
// is open, and names not quite of our form.
TEST(StrayFilesTest, ASaveRemovesOnlyStraysThatAreCertainlyOurs) {
  const Candidate candidates[] = {
      {"the user's notes, dated 2020", "nolu.ini.123-0.tmp", "buy more tea\r\n", kOld, false},
      {"the user's notes, fresh", "nolu.ini.124-0.tmp", "buy more tea\r\n", kFresh, false},
      {"the user's empty-looking notes", "nolu.ini.125-0.tmp", "[Main]\r\nTodo=1\r\n", kOld, false},
      {"a stray of ours", "nolu.ini.4000000000-3.tmp", kSaved, kOld, true},
      {"a stray of ours, two hours old", "nolu.ini.76-0.tmp", kSaved, 2 * 60 * 60, true},
      {"a stray of ours, six minutes old", "nolu.ini.75-0.tmp", kSaved, 6 * 60, false},
      {"a stray cut short", "nolu.ini.77-0.tmp", kSaved.substr(0, 100), kOld, true},
      {"an empty stray", "nolu.ini.78-12.tmp", "", kOld, true},
      {"a UTF-16 stray", "nolu.ini.79-1.tmp", Utf16Le(kSaved), kOld, true},
      {"a stray holding a line of the user's", "nolu.ini.80-0.tmp", "; mine\r\n" + kSaved, kOld,
       false},
      {"a save still being written (another computer)", "nolu.ini.81-0.tmp", kSaved, kFresh, false},
      {"not our form: no counter", "nolu.ini.82-.tmp", kSaved, kOld, false},
      {"not our form: leading zero", "nolu.ini.083-0.tmp", kSaved, kOld, false},
      {"not our form: another suffix", "nolu.ini.84-0.tmp.bak", kSaved, kOld, false},
      {"not our form: another file's", "other.ini.85-0.tmp", kSaved, kOld, false},
      {"not our form: too long a number", "nolu.ini.99999999999-0.tmp", kSaved, kOld, false},
  };
  TempFolder folder;
  std::set<std::string> kept = {"nolu.ini"};
  for (const Candidate& c : candidates) {
    const fs::path path = folder.Path() / c.name;
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    if (c.ageSeconds != kFresh) {
      const std::int64_t now = std::time(nullptr);
      ASSERT_TRUE(SetModified(path, c.ageSeconds == kOld ? kIn2020 : now - c.ageSeconds)) << c.why;
    }
    if (!c.removed) kept.insert(c.name);
  }
  const std::string ourNamedFolder = "nolu.ini.86-0.tmp";
  fs::create_directory(folder.Path() / ourNamedFolder);
  kept.insert(ourNamedFolder);

  ASSERT_TRUE(ReplaceFileContent(folder.Utf8("nolu.ini"), "new"));
  EXPECT_EQ(ListTree(folder.Path()), kept);
  for (const Candidate& c : candidates) {
    if (!c.removed && fs::exists(folder.Path() / c.name)) {
      EXPECT_EQ(ReadBytes(folder.Path() / c.name), c.bytes) << c.why;
    }
  }
}

#ifdef _WIN32
// A stray that another program has open, a backup or a sync client, stays.
TEST(StrayFilesTest, AStrayOpenElsewhereStays) {
  TempFolder folder;
  const fs::path stray = folder.Path() / "nolu.ini.90-0.tmp";
  ASSERT_TRUE(WriteBytes(stray, kSaved));
  ASSERT_TRUE(SetModified(stray, kIn2020));
  const HANDLE holder =
      CreateFileW(stray.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const bool saved = ReplaceFileContent(folder.Utf8("nolu.ini"), "new");
  CloseHandle(holder);
  EXPECT_TRUE(saved);
  EXPECT_EQ(ListTree(folder.Path()), (std::set<std::string>{"nolu.ini", "nolu.ini.90-0.tmp"}));
}
#endif

}  // namespace
