// Files beside nolu.ini named like the temporary file of a save: only what
// is certainly a stray of ours is removed, anything else is the user's.
#include "store/stray_files.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>

#include "store/file_io.h"
#include "store/file_start.h"
#include "store/ini_file.h"
#include "store/temp_name.h"
#include "tests/native/store/faulty_files.h"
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
      {"[Main]\r\nFormLeft:5\r\n", false},
      {"[Main]\r\nFormLeft=\r\n", false},
      {"[Main]\r\nFormLeft=1\r\nSomethingElse", false},
      {"[Main]x\r\n", false},
      {"\0\0\0"s, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSaveText(c.bytes), c.ours) << c.bytes;
}

// The name a save gives its new file for these bytes.
std::string NewFileName(const std::string& bytes, std::uint32_t process = 7) {
  return TempFileName("nolu.ini", process, 0, bytes);
}

TEST(StrayFilesTest, ATemporaryNameTellsItsProcessAndWhatItHolds) {
  const std::string name = NewFileName(kSaved, 4000000000u);
  const std::optional<TempFileForm> form = ParseTempFileName(name, "nolu.ini");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->processId, 4000000000u);
  EXPECT_TRUE(IsWholeAsNamed(*form, kSaved));
  for (const std::string& other :
       {kSaved.substr(0, kSaved.size() - 1), kSaved + "x", "X" + kSaved.substr(1), ""s})
    EXPECT_FALSE(IsWholeAsNamed(*form, other)) << other.size();
  // The name is the target's, then the numbers, so other targets' differ.
  EXPECT_EQ(name.rfind("nolu.ini.4000000000-0-", 0), 0u);

  const struct {
    std::string name;
    bool ours;
    bool tellsContent;
  } cases[] = {
      {"nolu.ini.12-0.tmp", true, false},  // an earlier save's form
      {"nolu.ini.12-3-0-2166136261.tmp", true, true},
      {"nolu.ini.12-99-1048576-4294967295.tmp", true, true},
      {"nolu.ini.4294967296-0.tmp", false, false},
      {"nolu.ini.18446744073709551617-0.tmp", false, false},  // 2^64 + 1
      {"nolu.ini.12-18446744073709551617.tmp", false, false},
      {"nolu.ini.12-0-5.tmp", false, false},
      {"nolu.ini.12-0-5-4294967296.tmp", false, false},
      {"nolu.ini.12-0-05-1.tmp", false, false},
      {"nolu.ini.12-0-5-1-2.tmp", false, false},
      {"nolu.ini.12-0-5-1.tmpx", false, false},
      {"nolu.ini.12-0-5-1", false, false},
      {"nolu.ini.12.tmp", false, false},
      {"nolu.ini-12-0.tmp", false, false},
      {"nolu.inx.12-0.tmp", false, false},
      {"nolu.ini.", false, false},
  };
  for (const auto& c : cases) {
    const std::optional<TempFileForm> parsed = ParseTempFileName(c.name, "nolu.ini");
    EXPECT_EQ(parsed.has_value(), c.ours) << c.name;
    if (parsed) {
      EXPECT_EQ(parsed->processId, 12u) << c.name;
      EXPECT_EQ(parsed->size.has_value(), c.tellsContent) << c.name;
    }
  }
  const std::optional<TempFileForm> empty =
      ParseTempFileName("nolu.ini.12-3-0-2166136261.tmp", "nolu.ini");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(IsWholeAsNamed(*empty, ""));
  EXPECT_FALSE(IsWholeAsNamed(*ParseTempFileName("nolu.ini.12-0.tmp", "nolu.ini"), ""));
  // Size and check both have to agree.
  const std::string otherSize = "nolu.ini.12-0-5-" + std::to_string(ContentCheck("abc")) + ".tmp";
  EXPECT_FALSE(IsWholeAsNamed(*ParseTempFileName(otherSize, "nolu.ini"), "abc"));
}

constexpr std::int64_t kIn2020 = 1577836800;  // 2020-01-01

// Lines of ours, more of them than a save writes.
const std::string kLargerThanASave = [] {
  std::string text = "[Main]\r\n";
  while (text.size() <= kMaxFileSize) text += "FormLeft=1\r\n";
  return text;
}();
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
      {"larger than a save writes", "nolu.ini.87-0.tmp", kLargerThanASave, kOld, false},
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

// "More than an hour": a stray of exactly that age stays, one a second
// older goes, by the file system's own clock.
TEST(StrayFilesTest, AStrayGoesOnlyWhenOlderThanAnHour) {
  for (const std::int64_t age : {kStrayAgeSeconds - 1, kStrayAgeSeconds, kStrayAgeSeconds + 1}) {
    TempFolder folder;
    const fs::path stray = folder.Path() / "nolu.ini.90-0.tmp";
    ASSERT_TRUE(WriteBytes(stray, kSaved));
    FaultyFiles files;
    FileStatus status;
    ASSERT_EQ(files.Status(stray.u8string(), status), FileError::None);
    files.now = status.modified + age;
    RemoveStrays(files, folder.Utf8("nolu.ini"), true);
    EXPECT_EQ(fs::exists(stray), age <= kStrayAgeSeconds) << age;
  }
}

// A whole new file of a save, the user's own lines in it, is a stray of ours
// once the target is there again, and the one copy of the settings while it
// is missing.
TEST(StrayFilesTest, AWholeNewFileGoesOnlyWhileTheTargetIsThere) {
  const std::string withNotes = "; mine\r\n" + kSaved;
  const struct {
    const char* why;
    std::string name;
    bool targetThere;
    bool removed;
  } cases[] = {
      {"whole, the target there", NewFileName(withNotes), true, true},
      {"whole, the target missing", NewFileName(withNotes), false, false},
      {"cut short", NewFileName(withNotes + "x"), true, false},
      {"the user's notes, named like it", NewFileName("notes"), true, false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const fs::path stray = folder.Path() / c.name;
    ASSERT_TRUE(WriteBytes(stray, withNotes));
    ASSERT_TRUE(SetModified(stray, kIn2020));
    RemoveStrays(NativeFileSystem(), folder.Utf8("nolu.ini"), c.targetThere);
    EXPECT_EQ(!fs::exists(stray), c.removed) << c.why;
  }
}

// What the start finds beside a missing nolu.ini: only a copy whose bytes
// agree with its name takes the name, the newest of them, and nothing takes
// the place of a nolu.ini that is there.
TEST(StrayFilesTest, OnlyAWholeCopyIsPutBackUnderTheName) {
  const std::string older = "[Main]\r\nFormLeft=1\r\n",
                    newer = "; mine\r\n[Main]\r\nFormLeft=2\r\n";
  struct File {
    std::string name;
    std::string bytes;
    std::int64_t modified;
  };
  const struct {
    const char* why;
    std::vector<File> files;
    std::string putBack;  // the bytes nolu.ini then holds; empty: none
  } cases[] = {
      {"whole", {{NewFileName(newer), newer, kIn2020}}, newer},
      {"cut short by a kill", {{NewFileName(newer), newer.substr(0, 20), kIn2020}}, ""},
      {"a byte changed", {{NewFileName(newer), "X" + newer.substr(1), kIn2020}}, ""},
      {"an earlier save's name, which tells nothing", {{"nolu.ini.7-0.tmp", newer, kIn2020}}, ""},
      {"another target's", {{"other.ini" + NewFileName(newer).substr(8), newer, kIn2020}}, ""},
      {"the newest of two",
       {{NewFileName(older, 1), older, kIn2020 + 10}, {NewFileName(newer, 2), newer, kIn2020 + 20}},
       newer},
      {"the newest whole one",
       {{NewFileName(older, 1), older, kIn2020}, {NewFileName(newer, 2), "cut", kIn2020 + 20}},
       older},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TempFolder folder;
    std::set<std::string> names;
    for (const File& file : c.files) {
      ASSERT_TRUE(WriteBytes(folder.Path() / file.name, file.bytes));
      ASSERT_TRUE(SetModified(folder.Path() / file.name, file.modified));
      names.insert(file.name);
    }
    // The rename meets a scanner's hold, which passes.
    FaultyFiles files;
    files.busyAs = FileError::Denied;
    files.busyFirst[FaultyFiles::Call::Rename] = 2;
    BusyWait wait(files);
    EXPECT_EQ(PutBackWholeCopy(wait, folder.Utf8("nolu.ini")), !c.putBack.empty());
    if (c.putBack.empty()) {
      EXPECT_EQ(ListTree(folder.Path()), names);
      continue;
    }
    EXPECT_EQ(ReadBytes(folder.Path() / "nolu.ini"), c.putBack);
    EXPECT_EQ(ListTree(folder.Path()).size(), names.size());
  }

  // nolu.ini there: read as it is, the copy beside it left alone.
  TempFolder folder;
  ASSERT_TRUE(WriteBytes(folder.Path() / "nolu.ini", older));
  ASSERT_TRUE(WriteBytes(folder.Path() / NewFileName(newer), newer));
  IniFile ini(folder.Utf8("nolu.ini"), "Main", false);
  EXPECT_EQ(ini.ExchangeInt("FormLeft", 0), 1);
  EXPECT_EQ(ReadBytes(folder.Path() / "nolu.ini"), older);
  EXPECT_EQ(ListTree(folder.Path()), (std::set<std::string>{"nolu.ini", NewFileName(newer)}));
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
