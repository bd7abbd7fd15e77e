// The Windows body of the file system where the platform cannot be made to
// fail on a test machine: its faults are put in through the body's own seam
// (windows_file_seams.h), each where Windows would answer so.
#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "store/file_io.h"
#include "store/windows_file_seams.h"
#include "tests/native/store/faulty_files.h"
#include "tests/native/store/replace_way_choice.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/portable/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool IsNewFile(const std::wstring& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, L".tmp") == 0;
}

struct Step {
  WindowsFileStep step;
  bool onNewFile;
};
std::vector<Step> steps;  // what the body asked, in order

// Windows lets a user make files in a folder without the right to remove
// them: then only the handle that made a file may rename or remove it.
std::uint32_t NewFilesKeepTheirNames(WindowsFileStep step, const std::wstring& path) {
  const bool byName = step == WindowsFileStep::OpenToDelete || step == WindowsFileStep::NameChange;
  return byName && IsNewFile(path) ? ERROR_ACCESS_DENIED : 0;
}

// A file system whose attributes cannot be set.
std::uint32_t AttributesRefused(WindowsFileStep step, const std::wstring& path) {
  steps.push_back(Step{step, IsNewFile(path)});
  return step == WindowsFileStep::SetAttributes ? ERROR_ACCESS_DENIED : 0;
}

std::uint32_t Recorded(WindowsFileStep step, const std::wstring& path) {
  steps.push_back(Step{step, IsNewFile(path)});
  return 0;
}

// Another program holds the old file for a moment: ReplaceFileW answers
// that it could not remove it, the first time.
std::uint32_t OldFileHeldOnce(WindowsFileStep step, const std::wstring& path) {
  steps.push_back(Step{step, IsNewFile(path)});
  const bool first =
      steps.size() == 1 || steps[steps.size() - 2].step != WindowsFileStep::NameChange;
  return step == WindowsFileStep::NameChange && IsNewFile(path) && first
             ? ERROR_UNABLE_TO_REMOVE_REPLACED
             : 0;
}

class WindowsFaultFor {
 public:
  explicit WindowsFaultFor(WindowsFileFault fault) {
    steps.clear();
    SetWindowsFileFault(fault);
  }
  ~WindowsFaultFor() { SetWindowsFileFault(nullptr); }
  WindowsFaultFor(const WindowsFaultFor&) = delete;
  WindowsFaultFor& operator=(const WindowsFaultFor&) = delete;
};

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(fs::u8path(path).wstring().c_str());
}

// Every save there would wait the whole busy time for a rename that cannot
// pass and leave its new file behind for good: the new file goes at once,
// through the handle that made it, and the old file is written in place.
TEST(WindowsFileSystemTest, NewFilesThatCannotBeRemovedByNameAreNotWaitedForNorLeft) {
  for (const bool fileThere : {true, false}) {
    SCOPED_TRACE(fileThere ? "nolu.ini there" : "no nolu.ini yet");
    TempFolder folder;
    const std::string path = folder.Utf8("nolu.ini");
    if (fileThere) {
      ASSERT_TRUE(WriteBytes(fs::u8path(path), "old"));
    }
    const WindowsFaultFor fault(NewFilesKeepTheirNames);
    FaultyFiles files;
    EXPECT_EQ(ReplaceFileContent(path, "new", files), fileThere);
    EXPECT_EQ(files.pauses, std::vector<int>{});
    EXPECT_EQ(ListTree(folder.Path()),
              fileThere ? std::set<std::string>{"nolu.ini"} : std::set<std::string>{});
    if (fileThere) {
      EXPECT_EQ(ReadBytes(fs::u8path(path)), "new");
    }
  }
}

// Both names are as they were, and Microsoft's remedy is to try again: the
// save waits as for a sharing violation, and the new file takes the name.
TEST(WindowsFileSystemTest, AnOldFileThatCouldNotBeRemovedForAMomentIsWaitedFor) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  ASSERT_TRUE(WriteBytes(fs::u8path(path), "old"));
  const WindowsFaultFor fault(OldFileHeldOnce);
  FaultyFiles files;
  EXPECT_TRUE(ReplaceFileContent(path, "new", files));
  EXPECT_EQ(ReadBytes(fs::u8path(path)), "new");
  EXPECT_EQ(files.pauses.size(), 1u);
  EXPECT_EQ(std::count(files.log.begin(), files.log.end(), FaultyFiles::Call::Replace), 2);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
}

// Written in place, the file is shared for reading only: a program that
// writes it too, for a moment, is waited for; it lets go at the first pause.
TEST(WindowsFileSystemTest, AWriterOfTheFileIsWaitedForBeforeItIsWrittenInPlace) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  ASSERT_TRUE(WriteBytes(fs::u8path(path), "old"));
  HANDLE writer = CreateFileW(fs::u8path(path).wstring().c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  FaultyFiles files;
  files.refused[FaultyFiles::Call::Create] = FileError::Failed;
  files.onPause = [&writer](int) {
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    writer = INVALID_HANDLE_VALUE;
  };
  const bool saved = ReplaceFileContent(path, "new", files);
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  EXPECT_TRUE(saved);
  EXPECT_EQ(files.pauses.size(), 1u);
  EXPECT_EQ(ReadBytes(fs::u8path(path)), "new");
}

// The new file of the rename gets the old one's attributes before it takes
// the name; where they cannot be set it does not take the name, and the old
// file, hidden still, is written in place.
TEST(WindowsFileSystemTest, ANewFileThatCannotBeHiddenDoesNotTakeAHiddenFilesName) {
  const ReplaceWayFor way(ReplaceWay::Rename);
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  ASSERT_TRUE(WriteBytes(fs::u8path(path), "old"));
  ASSERT_TRUE(SetFileAttributesW(fs::u8path(path).wstring().c_str(), FILE_ATTRIBUTE_HIDDEN));
  const WindowsFaultFor fault(AttributesRefused);
  EXPECT_TRUE(ReplaceFileContent(path, "new"));
  EXPECT_EQ(ReadBytes(fs::u8path(path)), "new");
  EXPECT_TRUE(Attributes(path) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
}

// A replacement that took the old file away and failed: the new file takes
// the free name with the old one's attributes, its archive mark kept.
TEST(WindowsFileSystemTest, AFileRenamedAfterAFailedReplacementKeepsItsAttributes) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  ASSERT_TRUE(WriteBytes(fs::u8path(path), "old"));
  ASSERT_TRUE(SetFileAttributesW(fs::u8path(path).wstring().c_str(),
                                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  FaultyFiles files;
  files.refused[FaultyFiles::Call::Replace] = FileError::Failed;
  files.failedReplaceRemovesTarget = true;
  EXPECT_TRUE(ReplaceFileContent(path, "new", files));
  EXPECT_EQ(ReadBytes(fs::u8path(path)), "new");
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
  EXPECT_EQ(Attributes(path) & kept, kept);
}

// Wine reports the archive mark on every file whatever is set, so what is
// set is checked here, for Windows, where a dropped mark is kept dropped.
TEST(WindowsFileSystemTest, KeptAttributesAreAddedToWhatTheFileHas) {
  const struct {
    DWORD now, kept, set;
  } cases[] = {
      {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_HIDDEN,
       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_SYSTEM,
       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM},
      {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_HIDDEN,
       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_HIDDEN},
      {FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE, 0,
       FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE},
      // What SetFileAttributesW does not take, and what a file need not keep.
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_SPARSE_FILE,
       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ENCRYPTED, FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AttributesKeeping(c.now, c.kept), c.set) << c.now << " " << c.kept;
}

// The way chosen is the way taken: the rename hides the new file before it
// takes the name; ReplaceFileW gives it the old file's attributes itself,
// so nothing is asked of the new file (Wine's loses them, and they are set
// on the name afterwards).
TEST(WindowsFileSystemTest, TheChosenWayReplacesTheFile) {
  for (const ReplaceWay chosen : {ReplaceWay::Rename, ReplaceWay::Replace}) {
    const bool rename = chosen == ReplaceWay::Rename;
    SCOPED_TRACE(rename ? "rename" : "ReplaceFileW");
    const ReplaceWayFor way(chosen);
    TempFolder folder;
    const std::string path = folder.Utf8("nolu.ini");
    ASSERT_TRUE(WriteBytes(fs::u8path(path), "old"));
    ASSERT_TRUE(SetFileAttributesW(fs::u8path(path).wstring().c_str(), FILE_ATTRIBUTE_HIDDEN));
    const WindowsFaultFor fault(Recorded);
    EXPECT_TRUE(ReplaceFileContent(path, "new"));
    EXPECT_EQ(ReadBytes(fs::u8path(path)), "new");
    EXPECT_TRUE(Attributes(path) & FILE_ATTRIBUTE_HIDDEN);
    bool newFileHidden = false;
    for (const Step& step : steps)
      newFileHidden =
          newFileHidden || (step.step == WindowsFileStep::SetAttributes && step.onNewFile);
    EXPECT_EQ(newFileHidden, rename);
  }
}

// A device named for the file could hold the program on a read: only a file
// on a disk is read or written.
TEST(WindowsFileSystemTest, ADeviceIsNeitherReadNorWritten) {
  std::string content;
  EXPECT_EQ(ReadWholeFile("\\\\.\\NUL", content), FileReadResult::Failed);
  EXPECT_FALSE(ReplaceFileContent("\\\\.\\NUL", "new"));
}

// Under Wine each sign says so by itself, so that one hidden leaves the
// other; on Windows neither does. The run's own environment tells which.
TEST(WindowsFileSystemTest, EachSignOfWineTellsItAlone) {
  const bool wine = std::getenv("WINEPREFIX") != nullptr || std::getenv("WINELOADER") != nullptr;
  EXPECT_EQ(WineExportSeen(), wine);
  EXPECT_EQ(WineFilesSeen(), wine);
}

}  // namespace

#endif
