/*
 * Runs ExchangeSettingsFile on real files in a temporary folder, with a fake window in place of
 * the real one. Values move between the file on one side and the global ExerciseSettings record
 * and the window on the other; a test prepares one side, calls Read or Write, and compares the
 * other. The record outlives a test, so the fixture resets it before and after, and loops that
 * read case after case reset it again where old values would blur the result. Many checks compare
 * whole files, so they also fix key order, line ends and encoding.
 */
#include "store/exchange_settings_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/exercise_settings.h"
#include "store/file_io.h"
#include "store/file_start.h"
#include "store/ini_text.h"
#include "tests/support/portable/fake_settings_window.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/portable/records.h"
#include "tests/support/portable/temp_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/fsuid.h>
#endif

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

constexpr std::int32_t kScreenWidth = FakeSettingsWindow::kScreenWidth;
constexpr std::int32_t kScreenHeight = FakeSettingsWindow::kScreenHeight;
constexpr WindowBounds kPrimary = FakeSettingsWindow::kPrimary;
// The side monitors touch the primary one: this one begins at x = kScreenWidth, and the left one
// covers -1920 to -1.
constexpr WindowBounds kRightMonitor{kScreenWidth, 0, 1920, 1080};
constexpr WindowBounds kLeftMonitor{-1920, 0, 1920, 1080};

// File access of this thread as a user other than the owner of the test's
// files, for as long as it lives; inactive where that cannot be done.
class FilesystemUserWithoutRights {
 public:
  // Root passes permission checks whatever the mode bits say, so only root has to change its
  // identity for the test to mean anything.
  FilesystemUserWithoutRights() {
#ifndef _WIN32
    if (geteuid() != 0) {
      active_ = true;  // the owner's own missing rights are enough
      return;
    }
#ifdef __linux__
    constexpr uid_t kNobody = 65534;
    setfsuid(kNobody);
    // setfsuid returns the previous id and reports no error, so a second call with the same id is
    // the way to learn whether the first one took effect.
    active_ = setfsuid(kNobody) == static_cast<int>(kNobody);
#endif
#endif
  }
  ~FilesystemUserWithoutRights() {
#ifdef __linux__
    // Only the filesystem id was changed, so geteuid still tells a root process, the one case
    // where there is something to restore.
    if (geteuid() == 0) setfsuid(0);
#endif
  }
  // A copy's destructor would give root its file access back while the original is still in use.
  FilesystemUserWithoutRights(const FilesystemUserWithoutRights&) = delete;
  FilesystemUserWithoutRights& operator=(const FilesystemUserWithoutRights&) = delete;
  bool Active() const { return active_; }

 private:
  // Stays false on Windows, for root on systems other than Linux, and where the change of id was
  // refused; the test then skips.
  bool active_ = false;
};

// Puts the record into one array, so a single EXPECT_EQ compares and prints it whole. The 64-bit
// elements hold negative lengths as well as 32-bit colours. A setting left out here would go
// unnoticed by the comparisons.
std::array<std::int64_t, 13> Fields(const ExerciseSettingsRecord& s) {
  return {s.P1,     s.P2,     s.P3,          s.P4,          s.Color1,    s.Color2,         s.Color3,
          s.Color4, s.Colorb, s.NumOfCycles, s.ShowSummary, s.PlaySound, s.ShowCmnProgress};
}

std::array<std::int32_t, 4> Edges(const WindowBounds& b) {
  return {b.left, b.top, b.width, b.height};
}

// The comma and the space in "p1, sek" belong to the key. A key added to the store belongs here
// and also in kDefaultFile and kStoredMain.
const char* const kKeys[] = {
    "FormLeft", "FormTop",     "FormWidth",   "FormHeight", "p1, sek",         "p2, sek", "p3, sek",
    "p4, sek",  "NumOfCycles", "ShowSummary", "PlaySound",  "ShowCmnProgress", "Color1",  "Color2",
    "Color3",   "Color4",      "Colorb",      "FontHeight", "Transparency"};

// The exact bytes of a write with untouched settings and a fresh window, in the order the keys are
// written. Tests also cut pieces from it to build the lines they expect to be added.
const std::string kDefaultFile =
    "[Main]\r\nFormLeft=906\r\nFormTop=456\r\nFormWidth=236\r\nFormHeight=68\r\n"
    "p1, sek=9\r\np2, sek=9\r\np3, sek=2\r\np4, sek=0\r\nNumOfCycles=18\r\n"
    "ShowSummary=0\r\nPlaySound=1\r\nShowCmnProgress=1\r\n"
    "Color1=16747546\r\nColor2=15744136\r\nColor3=27648\r\nColor4=11180290\r\n"
    "Colorb=16777215\r\nFontHeight=30\r\nTransparency=200\r\n";

class ExchangeSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRecords(); }
  void TearDown() override { ResetRecords(); }

  // The first argument gives the direction: false reads, true writes. A write may also move the
  // window after storing its bounds, so window.bounds can differ after either call.
  void Read() { ExchangeSettingsFile(false, path, window); }
  void Write() { ExchangeSettingsFile(true, path, window); }
  // The path is UTF-8, which u8path states explicitly; on Windows a plain std::string would be
  // taken in the system code page. A failed ASSERT_TRUE leaves just this helper, and the test
  // continues with the failure recorded.
  void Store(const std::string& bytes) { ASSERT_TRUE(WriteBytes(fs::u8path(path), bytes)); }
  std::string Stored() { return ReadBytes(fs::u8path(path)); }

  // Members are initialised in this order, and path is built from folder, so folder must come
  // first.
  TempFolder folder;
  std::string path = folder.Utf8("nolu.ini");
  FakeSettingsWindow window;
};

// A missing file is no error: the read leaves the record and the window as they were.
TEST_F(ExchangeSettingsFileTest, NoFileKeepsTheDefaultsAndWriteCreatesAllKeysInOrder) {
  Read();
  EXPECT_EQ(Fields(ExerciseSettings), Fields(ExerciseSettingsRecord{}));
  EXPECT_EQ(Edges(window.bounds), Edges(FakeSettingsWindow{}.bounds));
  EXPECT_EQ(window.fontHeight, 30);
  EXPECT_EQ(window.alpha, 200);

  Write();
  EXPECT_EQ(Stored(), kDefaultFile);
  // The write may leave nothing beside the file, such as a temporary one.
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
}

TEST_F(ExchangeSettingsFileTest, EveryKeyRoundTrips) {
  ExerciseSettingsRecord& s = ExerciseSettings;
  s.P1 = 4;
  s.P2 = -5;  // the store checks no ranges
  s.P3 = 2147483647;
  s.P4 = 1;
  s.NumOfCycles = kNoCycleLimit;
  s.ShowSummary = true;
  s.PlaySound = false;
  s.ShowCmnProgress = false;
  s.Color1 = 0x00123456;
  s.Color2 = 0x80000005;  // a system colour: bit 31 set
  s.Color3 = 0xFFFFFFFF;
  s.Color4 = 0;
  s.Colorb = 0x00ABCDEF;
  // These bounds still overlap the primary screen, from x = 0 to 199, so neither the write nor the
  // read moves the window.
  window.bounds = {-100, 20, 300, 90};
  window.fontHeight = -17;
  window.alpha = 0;
  // A copy is needed, since s refers to the global record that ResetRecords is about to clear.
  const ExerciseSettingsRecord written = s;
  Write();

  // Both targets go back to their defaults, so the values compared below can only have come from
  // the file.
  ResetRecords();
  window = FakeSettingsWindow{};
  Read();
  EXPECT_EQ(Fields(ExerciseSettings), Fields(written));
  EXPECT_EQ(Edges(window.bounds), (std::array<std::int32_t, 4>{-100, 20, 300, 90}));
  EXPECT_EQ(window.fontHeight, -17);
  EXPECT_EQ(window.alpha, 0);

  const std::string text = Stored();
  // Colours are stored as signed decimals: 0x80000005 is 2147483653, and less 2^32 that is
  // -2147483643.
  EXPECT_EQ(FindIniValue(text, "Main", "Color2"), "-2147483643");
  EXPECT_EQ(FindIniValue(text, "Main", "Color3"), "-1");
  for (const char* key : kKeys) EXPECT_TRUE(FindIniValue(text, "Main", key)) << key;
}

TEST_F(ExchangeSettingsFileTest, AnyNonZeroFlagReadsTrueAndIsWrittenAsOne) {
  // The default is true, so it is cleared first; otherwise the check after the read would pass
  // even if the key were ignored.
  ExerciseSettings.PlaySound = false;
  Store("[Main]\r\nPlaySound=2\r\nShowSummary=-1\r\nShowCmnProgress=0\r\n");
  Read();
  EXPECT_TRUE(ExerciseSettings.PlaySound);
  EXPECT_TRUE(ExerciseSettings.ShowSummary);
  EXPECT_FALSE(ExerciseSettings.ShowCmnProgress);
  Write();
  const std::string inPlace = "[Main]\r\nPlaySound=1\r\nShowSummary=1\r\nShowCmnProgress=0\r\n";
  // Keys already in the file keep their lines and order, and the missing ones follow them.
  // Transparency below is one of those added.
  EXPECT_EQ(Stored().substr(0, inPlace.size()), inPlace);
  EXPECT_EQ(ReadIniInt(Stored(), "Main", "Transparency"), 200);
}

TEST_F(ExchangeSettingsFileTest, KeysInSmallLettersAreFoundAndKeptInPlace) {
  std::string file = "[main]\r\n";
  for (const char* key : kKeys) {
    std::string lower = key;
    // Changes ASCII letters alone; digits, commas and spaces in the keys pass through. The section
    // name is in small letters too.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    file += lower + "=1\r\n";
  }
  Store(file);
  Read();
  EXPECT_EQ(Edges(window.bounds), (std::array<std::int32_t, 4>{1, 1, 1, 1}));
  ExerciseSettingsRecord ones;
  ones.P1 = ones.P2 = ones.P3 = ones.P4 = ones.NumOfCycles = 1;
  ones.Color1 = ones.Color2 = ones.Color3 = ones.Color4 = ones.Colorb = 1;
  ones.ShowSummary = ones.PlaySound = ones.ShowCmnProgress = true;
  EXPECT_EQ(Fields(ExerciseSettings), Fields(ones));
  EXPECT_EQ(window.fontHeight, 1);
  // The fake window records each request, so one element shows that the alpha was set exactly
  // once.
  EXPECT_EQ(window.alphaRequests, std::vector<std::int32_t>{1});

  // Written back over the same lines: nothing is added.
  Write();
  EXPECT_EQ(Stored(), file);
}

TEST_F(ExchangeSettingsFileTest, OtherLinesSurviveAWriteByteForByte) {
  // FormLeft under [Other] is a decoy that must stay 1. The s suffix keeps the NUL byte; without
  // it the text would end there.
  const std::string before =
      "; written by hand\r\n[Other]\r\nFormLeft=1\r\n\r\n[Main]\r\n; where it was\r\n"
      "FormLeft = 5 \r\nUnknown=abc\r\n\r\n[Tail]\nx = \xE9\xF1\0\n"s;
  Store(before);
  window.bounds.left = 7;
  Write();
  // FormLeft is already in the file, so the added lines start at FormTop. They go after the
  // section's last line with text and before the blank line that separates it from [Tail]. The
  // blanks around the old value stay as well.
  const std::string added = kDefaultFile.substr(kDefaultFile.find("FormTop"));
  EXPECT_EQ(Stored(),
            "; written by hand\r\n[Other]\r\nFormLeft=1\r\n\r\n[Main]\r\n; where it was\r\n"
            "FormLeft = 7 \r\nUnknown=abc\r\n" +
                added + "\r\n[Tail]\nx = \xE9\xF1\0\n"s);
}

struct BoundsCase {
  const char* name;
  std::int32_t left, top;
  std::vector<WindowBounds> monitors;
  std::int32_t expectedLeft, expectedTop;
};

// Each axis is corrected by itself: a position too far right or down is moved so that the window
// ends at the screen edge, a negative one that no monitor shows becomes 0. A window at -100 with
// width 236 still shows 136 columns and stays. At left = kScreenWidth a right monitor keeps the
// window in place, but one pixel further it is moved to kScreenWidth - w even with that monitor
// present.
TEST_F(ExchangeSettingsFileTest, WindowIsPulledBackOnlyWhereNoMonitorShowsIt) {
  constexpr std::int32_t w = 236, h = 68;
  const BoundsCase cases[] = {
      {"left at the screen width, monitor on the right",
       kScreenWidth,
       100,
       {kPrimary, kRightMonitor},
       kScreenWidth,
       100},
      {"left at the screen width, no monitor there",
       kScreenWidth,
       100,
       {kPrimary},
       kScreenWidth - w,
       100},
      {"one beyond the screen width", kScreenWidth + 1, 100, {kPrimary}, kScreenWidth - w, 100},
      {"one beyond, monitor on the right",
       kScreenWidth + 1,
       100,
       {kPrimary, kRightMonitor},
       kScreenWidth - w,
       100},
      {"top beyond the screen height", 100, kScreenHeight + 1, {kPrimary}, 100, kScreenHeight - h},
      {"negative on a left monitor", -500, 300, {kPrimary, kLeftMonitor}, -500, 300},
      {"negative, no monitor there", -500, 300, {kPrimary}, 0, 300},
      {"partly off the primary screen", -100, -30, {kPrimary}, -100, -30},
      {"far outside every monitor", -100000, -100000, {kPrimary, kRightMonitor}, 0, 0},
      {"far beyond right and bottom",
       100000,
       100000,
       {kPrimary},
       kScreenWidth - w,
       kScreenHeight - h},
      {"above the screen", 500, -5000, {kPrimary}, 500, 0},
  };
  for (const BoundsCase& c : cases) {
    window = FakeSettingsWindow{};
    window.monitors = c.monitors;
    const std::string file =
        "[Main]\r\nFormLeft=" + std::to_string(c.left) + "\r\nFormTop=" + std::to_string(c.top) +
        "\r\nFormWidth=" + std::to_string(w) + "\r\nFormHeight=" + std::to_string(h) + "\r\n";
    Store(file);
    Read();
    EXPECT_EQ(Edges(window.bounds),
              (std::array<std::int32_t, 4>{c.expectedLeft, c.expectedTop, w, h}))
        << c.name;
  }
}

// The order matters: the bounds are stored first and the window is moved afterwards, so the file
// keeps -4000 while the window ends at top 0.
TEST_F(ExchangeSettingsFileTest, TheFileGetsTheBoundsBeforeAnyCorrection) {
  window.bounds = {kScreenWidth + 1, -4000, 236, 68};
  Write();
  const std::string text = Stored();
  EXPECT_EQ(FindIniValue(text, "Main", "FormLeft"), std::to_string(kScreenWidth + 1));
  EXPECT_EQ(FindIniValue(text, "Main", "FormTop"), "-4000");
  EXPECT_EQ(Edges(window.bounds), (std::array<std::int32_t, 4>{kScreenWidth - 236, 0, 236, 68}));
}

// kScreenWidth less the stored width would exceed 2^31 - 1, so a negative width adds nothing and
// left becomes kScreenWidth. The bottom edge is -2147483648 + 2147483647 = -1, above the screen,
// so top becomes 0. The sizes themselves stay as stored.
TEST_F(ExchangeSettingsFileTest, ExtremeBoundsStayInRange) {
  Store(
      "[Main]\r\nFormLeft=2147483647\r\nFormTop=-2147483648\r\n"
      "FormWidth=-2147483648\r\nFormHeight=2147483647\r\n");
  Read();
  EXPECT_EQ(Edges(window.bounds),
            (std::array<std::int32_t, 4>{kScreenWidth, 0, -2147483647 - 1, 2147483647}));
}

TEST_F(ExchangeSettingsFileTest, TransparencyReachesTheWindowAsStored) {
  // Values outside 0 to 255 are passed on without being clipped.
  for (const std::int32_t stored : {300, -1, 255, 0}) {
    window = FakeSettingsWindow{};
    Store("[Main]\r\nTransparency=" + std::to_string(stored) + "\r\nFontHeight=-12\r\n");
    Read();
    EXPECT_EQ(window.alphaRequests, std::vector<std::int32_t>{stored});
    EXPECT_EQ(window.fontHeight, -12);
  }
  // The window is replaced in each round, so this is the result of the last value, 0.
  EXPECT_EQ(window.alpha, 0);
}

struct UnwritableCase {
  const char* name;
  // The lambdas in the table capture nothing, which lets them convert to this plain function
  // pointer.
  void (*prepare)(const fs::path& folder);
  const char* file;  // below the folder
};

TEST_F(ExchangeSettingsFileTest, AFileThatCannotBeWrittenIsLeftAsItWas) {
  const UnwritableCase cases[] = {
      {"read-only file",
       [](const fs::path& f) {
         ASSERT_TRUE(WriteBytes(f / "nolu.ini", "[Main]\r\nFormLeft=1\r\n"));
         MakeReadOnly(f / "nolu.ini");
       },
       "nolu.ini"},
      {"directory in its place", [](const fs::path& f) { fs::create_directory(f / "nolu.ini"); },
       "nolu.ini"},
      {"missing folder", [](const fs::path&) {}, "missing/nolu.ini"},
      {"a file where the folder should be",
       [](const fs::path& f) { ASSERT_TRUE(WriteBytes(f / "plain", "x")); }, "plain/nolu.ini"},
  };
  for (const UnwritableCase& c : cases) {
    TempFolder place;
    c.prepare(place.Path());
    // Taken after prepare and compared after both calls, this listing shows that no file or folder
    // was created or removed. For the cases without a regular file it is the whole check.
    const std::set<std::string> tree = ListTree(place.Path());
    const fs::path file = place.Path() / c.file;
    const bool isFile = fs::is_regular_file(file);
    const std::string bytes = isFile ? ReadBytes(file) : "";

    // Called directly, because Read and Write use the fixture's own path. The read comes first to
    // show that it creates nothing either.
    ExchangeSettingsFile(false, file.u8string(), window);
    ExchangeSettingsFile(true, file.u8string(), window);
    EXPECT_EQ(ListTree(place.Path()), tree) << c.name;
    if (isFile) {
      EXPECT_EQ(ReadBytes(file), bytes) << c.name;
    }
  }
}

// A folder that refuses new files holds a file the user may write: the
// settings are written over it in place, since no new file can go beside it.
TEST_F(ExchangeSettingsFileTest, AWritableFileInAFolderThatRefusesNewFilesIsRewrittenInPlace) {
#ifdef _WIN32
  GTEST_SKIP() << "a read-only attribute on a Windows folder does not stop creating files in it";
#else
  Store(std::string(300, ';') + "\r\n[Main]\r\nFormLeft=1\r\n[Other]\r\nx=1\r\n");
  // The writing user may not be the owner, so the file has to be writable for everyone.
  fs::permissions(fs::u8path(path), fs::perms::all, fs::perm_options::add);
  // Without write permission on the folder no entry can be created in it or renamed, while execute
  // permission still lets the file be opened.
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  window.bounds.left = 500;
  {
    // Root may write into any folder, whatever its mode: the write is made
    // as a user without rights to the folder.
    FilesystemUserWithoutRights user;
    if (!user.Active()) GTEST_SKIP() << "cannot write as another user here";
    // The changed identity ends with this block, so the checks below run with the usual rights.
    Write();
  }
  const std::string text = Stored();
  EXPECT_EQ(FindIniValue(text, "Main", "FormLeft"), "500");
  EXPECT_EQ(FindIniValue(text, "Main", "Transparency"), "200");
  EXPECT_EQ(FindIniValue(text, "Other", "x"), "1");
  // The first 302 bytes are the 300 semicolons and their CR LF; they lie before the section and
  // must come through the rewrite unchanged.
  EXPECT_EQ(text.substr(0, 302), std::string(300, ';') + "\r\n");
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
#endif
}

// Every key with a value of its own, all in normalised form, so a write
// after a read gives the same lines.
const std::string kStoredMain =
    "[Main]\r\nFormLeft=300\r\nFormTop=200\r\nFormWidth=239\r\nFormHeight=40\r\n"
    "p1, sek=4\r\np2, sek=5\r\np3, sek=6\r\np4, sek=7\r\nNumOfCycles=3\r\nShowSummary=1\r\n"
    "PlaySound=0\r\nShowCmnProgress=0\r\nColor1=255\r\nColor2=65280\r\nColor3=16711680\r\n"
    "Color4=65535\r\nColorb=0\r\nFontHeight=24\r\nTransparency=230\r\n";

// Widens each char to one unit, which is right for ASCII alone: where char is signed, the byte
// 0xE9 would become 0xFFE9.
std::u16string Ascii16(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Writes the mark and then the low byte of each unit first: U+043D becomes 3D 04. Utf16Be gives 04
// 3D.
std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::string Utf16Be(const std::u16string& text) {
  std::string bytes = "\xFE\xFF";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return bytes;
}

// The single last byte is half a unit. The expected file is built with the same function, so that
// byte has to survive at the very end.
std::string Utf16LeOddSize(const std::u16string& text) { return Utf16Le(text) + "\x41"; }

struct EncodingCase {
  const char* name;
  std::string (*encode)(const std::u16string& text);
};

// What Windows' profile functions and Notepad's "Unicode" write. The lines
// around the section hold what no 8-bit code page has: Cyrillic, a character
// beyond 16 bits, unpaired surrogates, and U+0A0D, whose two bytes are CR LF.
TEST_F(ExchangeSettingsFileTest, AUtf16FileIsReadAndWrittenBackInUtf16KeepingEveryOtherUnit) {
  const std::u16string before =
      u"; \u043D\u043E\u043B\u0443 \U0001F600 \xD800 end\r\n[Other]\r\nFormLeft=1\r\n"
      u"Name=\xDC00\x0A0D\r\n";
  const std::u16string after = u"[Tail]\r\nx=\u00E9\xDBFF";
  const EncodingCase cases[] = {
      {"UTF-16LE", Utf16Le}, {"UTF-16BE", Utf16Be}, {"UTF-16LE of odd size", Utf16LeOddSize}};
  for (const EncodingCase& c : cases) {
    ResetRecords();
    window = FakeSettingsWindow{};
    Store(c.encode(before + Ascii16(kStoredMain) + after));
    Read();
    EXPECT_EQ(Edges(window.bounds), (std::array<std::int32_t, 4>{300, 200, 239, 40})) << c.name;
    EXPECT_EQ(ExerciseSettings.P4, 7) << c.name;
    EXPECT_EQ(ExerciseSettings.Color3, 16711680u) << c.name;
    EXPECT_EQ(window.alpha, 230) << c.name;

    window.bounds.left = 7;
    Write();
    std::string main = kStoredMain;
    // FormLeft is the one key with the value 300, so the search finds its line. The other values
    // were read from this same file and must be written back as they stood.
    main.replace(main.find("=300"), 4, "=7");
    EXPECT_EQ(Stored(), c.encode(before + Ascii16(main) + after)) << c.name;
  }
}

TEST_F(ExchangeSettingsFileTest, AUtf16FileWithoutTheSectionGetsItInUtf16) {
  // The last line has no line end, so one is expected to be added before the new section.
  Store(Utf16Le(u"[Other]\r\nx=\u0436"));
  Write();
  EXPECT_EQ(Stored(), Utf16Le(u"[Other]\r\nx=\u0436\r\n" + Ascii16(kDefaultFile)));
  // A file with nothing but its two-byte mark still counts as UTF-16.
  Store(Utf16Le(u""));
  Write();
  EXPECT_EQ(Stored(), Utf16Le(Ascii16(kDefaultFile)));
}

TEST_F(ExchangeSettingsFileTest, AUtf8FileKeepsItsMark) {
  // The mark stands directly before [Main], so the section is found only if the reader skips it.
  const std::string mark = "\xEF\xBB\xBF";
  const std::string other = "[Other]\r\nName=\xD0\xBD\xD0\xBE\xF0\x9F\x98\x80\r\n";
  Store(mark + kStoredMain + other);
  Read();
  EXPECT_EQ(ExerciseSettings.P4, 7);
  window.bounds.left = 7;
  Write();
  std::string main = kStoredMain;
  main.replace(main.find("=300"), 4, "=7");
  EXPECT_EQ(Stored(), mark + main + other);
}

// An expected 9 is the default for both lengths and means that the file gave no usable value.
struct CorruptCase {
  const char* name;
  std::string content;
  std::int32_t expectedP1, expectedP2;
};

std::string RandomBytes(std::size_t size) {
  // The fixed seed gives the same bytes in every run, as the standard defines this generator's
  // sequence.
  std::mt19937 random(20240601);
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; i += 4) {
    const std::uint32_t word = random();
    // The second condition stops inside the last word when size is no multiple of 4.
    for (std::size_t b = 0; b < 4 && i + b < size; ++b)
      bytes[i + b] = static_cast<char>((word >> (8 * b)) & 0xFFu);
  }
  return bytes;
}

TEST_F(ExchangeSettingsFileTest, CorruptFilesReadWhatCanBeRead) {
  // Large, but within what the reader takes.
  const std::string random = RandomBytes(900 * 1024);
  const std::string longLine(300 * 1024, 'k');
  // A value without digits reads as 0, but an empty one leaves the default 9. A line that begins
  // with a NUL is not the key p2, so the 7 on the next line counts. 4294967297 is 2^32 + 1 and
  // wraps to 1. "[Main" without its closing bracket opens no section, so the key below it is not
  // read.
  const CorruptCase cases[] = {
      {"lines without equals", "[Main]\r\np1, sek\r\ngarbage\r\np2, sek=4\r\n", 9, 4},
      {"blanks around everything", "  [ Main ]  \r\n  p1, sek  =  12  \r\n\tp2, sek\t=\t-3\t\r\n",
       12, -3},
      {"NUL bytes", "[Main]\r\np1, sek=5\0\0\r\n\0p2, sek=6\r\np2, sek=7\r\n\0"s, 5, 7},
      {"no final line end", "[Main]\np1, sek=8", 8, 9},
      {"lone CR line ends", "[Main]\rp1, sek=4\rp2, sek=5", 4, 5},
      {"very long lines",
       "[Main]\r\n" + longLine + "=1\r\np1, sek=3\r\np2, sek=" + longLine + "\r\n", 3, 0},
      {"very long value", "[Main]\r\np1, sek=2" + std::string(300000, ' ') + "\r\n", 2, 9},
      {"no numbers", "[Main]\r\np1, sek=abc\r\np2, sek=12abc\r\n", 0, 12},
      {"plus sign and empty value", "[Main]\r\np1, sek=+5\r\np2, sek=\r\n", 5, 9},
      {"beyond 32 bits", "[Main]\r\np1, sek=4294967297\r\np2, sek=-2147483649\r\n", 1, 2147483647},
      {"open bracket only", "[Main\r\np1, sek=5\r\n", 9, 9},
      {"900 KiB of random bytes", random + "\r\n[Main]\r\np1, sek=7\r\n", 7, 9},
      {"empty file", "", 9, 9},
  };
  for (const CorruptCase& c : cases) {
    ResetRecords();
    window = FakeSettingsWindow{};
    Store(c.content);
    Read();
    EXPECT_EQ(ExerciseSettings.P1, c.expectedP1) << c.name;
    EXPECT_EQ(ExerciseSettings.P2, c.expectedP2) << c.name;
    EXPECT_EQ(ExerciseSettings.P3, 2) << c.name;

    // Written back, the values read again and nothing before them is lost.
    ExerciseSettings.P3 = 11;
    Write();
    const std::string text = Stored();
    EXPECT_EQ(ReadIniInt(text, "Main", "p3, sek"), 11) << c.name;
    EXPECT_EQ(ReadIniInt(text, "Main", "p1, sek"), c.expectedP1) << c.name;
    // The last match is the section appended after the random bytes, at offset 921602: 900 * 1024
    // and a CR LF. Cases that begin with "[Main" have nothing before it to compare, and those
    // without this text skip the check.
    const std::size_t kept = c.content.rfind("[Main", std::string::npos);
    if (kept != std::string::npos) {
      EXPECT_EQ(text.substr(0, kept), c.content.substr(0, kept)) << c.name;
    }
  }
}

}  // namespace

namespace {

// What the reader refuses is never written: a file that a save would push
// past the size the reader takes is left as it was, as is one already past
// it; a file with room to grow gets its section and reads back.
TEST_F(ExchangeSettingsFileTest, NothingIsWrittenThatTheReaderWouldRefuse) {
  const std::string tail = "[Main]\r\nFormLeft=1\r\n";
  const struct {
    const char* name;
    std::size_t size;
    bool written;
  } cases[] = {{"room to grow", kMaxFileSize - 4096, true},
               {"a save would push it past the size", kMaxFileSize - 100, false},
               {"already past the size", kMaxFileSize + 1, false}};
  for (const auto& c : cases) {
    // The filler makes up the difference, so the file is exactly c.size bytes long. The missing
    // keys need more than 100 bytes but far fewer than 4096, which separates the first two cases.
    const std::string bytes = std::string(c.size - tail.size() - 2, ';') + "\r\n" + tail;
    Store(bytes);
    ResetRecords();
    window = FakeSettingsWindow{};
    Read();
    // A file past the limit is not read at all, so the window keeps its default 906. The middle
    // case is still readable and is refused only when written.
    EXPECT_EQ(window.bounds.left, c.size <= kMaxFileSize ? 1 : 906) << c.name;
    window.bounds.left = 700;
    Write();
    const std::string after = Stored();
    if (!c.written) {
      // EXPECT_EQ would print both large files on a failure.
      EXPECT_TRUE(after == bytes) << c.name;
      continue;
    }
    EXPECT_EQ(FindIniValue(after, "Main", "FormLeft"), "700") << c.name;
    ResetRecords();
    window = FakeSettingsWindow{};
    Read();
    EXPECT_EQ(window.bounds.left, 700) << c.name;
    EXPECT_EQ(ExerciseSettings.NumOfCycles, 18) << c.name;
  }
}

}  // namespace
