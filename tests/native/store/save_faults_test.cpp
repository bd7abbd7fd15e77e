// A save made of calls that fail, one at a time, or are busy for a while:
// whatever happens, the file holds its old content or the new, every line of
// the user's stays, and nothing is left beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include "store/file_io.h"
#include "store/file_start.h"
#include "store/ini_file.h"
#include "store/open_file.h"
#include "store/temp_name.h"
#include "tests/native/store/faulty_files.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/portable/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Call = FaultyFiles::Call;

const std::string kOld = "; my notes\r\n[Main]\r\nFormLeft=1\r\nFormTop=2\r\n[Other]\r\nx=1\r\n";
const std::string kNew =
    "; my notes\r\n[Main]\r\nFormLeft=500\r\nFormTop=-7\r\nPlaySound=1\r\n[Other]\r\nx=1\r\n";
const std::string kNewFromNothing = "[Main]\r\nFormLeft=500\r\nFormTop=-7\r\nPlaySound=1\r\n";

// Whether the call at the number, counting from 1, writes a file, truncates
// or flushes it, or closes it once written (a written file is flushed last).
bool WritesAFile(const std::vector<Call>& log, int call) {
  const Call step = log[call - 1];
  if (step == Call::Write || step == Call::Truncate || step == Call::Flush) return true;
  return call >= 2 && step == Call::Close && log[call - 2] == Call::Flush;
}

// Whether that file was a new one, not the old file written in place.
bool WasNewFile(const std::vector<Call>& log, int call) {
  for (int at = call - 1; at-- > 0;) {
    if (log[at] == Call::Create) return true;
    if (log[at] == Call::Open) return false;
  }
  return false;
}

// What the next start reads: with the system's own file system.
std::int32_t StartReads(const std::string& path) {
  IniFile ini(path, "Main", false);
  return ini.ExchangeInt("FormLeft", 0);
}

bool Save(const std::string& path, FileSystem& files) {
  IniFile ini(path, "Main", true, files);
  ini.ExchangeInt("FormLeft", 500);
  ini.ExchangeInt("FormTop", -7);
  ini.ExchangeFlag("PlaySound", true);
  return ini.Commit();
}

struct Scenario {
  const char* name;
  bool fileThere;
  void (*arrange)(FaultyFiles&);
  // The old file may be gone with only the new one left, under its
  // temporary name, when one more call fails.
  bool newFileMayStayAlone = false;
};

const Scenario kScenarios[] = {
    {"a new file beside the old one", true, [](FaultyFiles&) {}},
    {"no file yet", false, [](FaultyFiles&) {}},
    // A folder that refuses new files: the old one is written over in place.
    {"no new file can be made", true,
     [](FaultyFiles& f) { f.refused[Call::Create] = FileError::Failed; }},
    // Rights that allow writing the file but not deleting it: the check says
    // so before a new file is made that might not be removable.
    {"the new file could not take the old one's place", true,
     [](FaultyFiles& f) {
       f.refused[Call::CheckReplaceable] = FileError::Failed;
       f.refused[Call::Replace] = FileError::Failed;
     }},
    // Windows' replacement may fail after the old file is gone, the new one
    // still under its temporary name: the new one takes the name, or the
    // next start gives it the name.
    {"the replacement failed after removing the old file", true,
     [](FaultyFiles& f) {
       f.refused[Call::Replace] = FileError::Failed;
       f.failedReplaceRemovesTarget = true;
     },
     true},
};

const char* NameOf(FileError error) {
  switch (error) {
    case FileError::Failed:
      return "failed";
    case FileError::Full:
      return "disk full";
    case FileError::Busy:
      return "busy once";
    default:
      return "?";
  }
}

// Every call of the save fails in turn, in each way a call fails, until the
// save makes no call that could fail any more.
TEST(SaveFaultsTest, EachFailingCallLeavesTheOldOrTheNewFileAndNothingElse) {
  for (const Scenario& scenario : kScenarios) {
    for (const FileError error : {FileError::Failed, FileError::Full, FileError::Busy}) {
      for (int failAt = 1;; ++failAt) {
        TempFolder folder;
        const std::string path = folder.Utf8("nolu.ini");
        if (scenario.fileThere) {
          ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
        }
        FaultyFiles files;
        scenario.arrange(files);
        files.failAt = failAt;
        files.failWith = error;
        const bool saved = Save(path, files);
        const bool faultMet = files.calls >= failAt;
        SCOPED_TRACE(std::string(scenario.name) + ", " + NameOf(error) + " at call " +
                     std::to_string(failAt) + ", " +
                     (faultMet ? FaultyFiles::NameOf(files.log[failAt - 1]) : "after the last"));

        const std::set<std::string> names = ListTree(folder.Path());
        const std::string& fresh = scenario.fileThere ? kNew : kNewFromNothing;
        if (!scenario.fileThere && names.empty()) {
          EXPECT_FALSE(saved);
        } else if (scenario.newFileMayStayAlone && names.count("nolu.ini") == 0) {
          EXPECT_FALSE(saved);
          ASSERT_EQ(names.size(), 1u);
          EXPECT_EQ(ReadBytes(folder.Path() / *names.begin()), fresh);
          EXPECT_EQ(StartReads(path), 500);
          EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
          EXPECT_EQ(ReadBytes(fs::u8path(path)), fresh);
        } else {
          EXPECT_EQ(names, std::set<std::string>{"nolu.ini"});
          const std::string content = ReadBytes(fs::u8path(path));
          if (saved) {
            EXPECT_EQ(content, fresh);
          } else {
            EXPECT_TRUE(content == kOld || content == fresh) << content;
          }
        }
        // Every file opened is closed, once.
        EXPECT_EQ(files.open.size(), 0u);
        EXPECT_EQ(files.strayCloses, 0);
        // A written file whose write, flush or close failed may not be
        // whole: the old file written over in place is no save, and a new
        // file never takes the name. A busy step is tried again, but a
        // close is never busy.
        const bool retried =
            faultMet && error == FileError::Busy && files.log[failAt - 1] != Call::Close;
        if (faultMet && !retried && WritesAFile(files.log, failAt)) {
          if (WasNewFile(files.log, failAt)) {
            const auto after = files.log.begin() + failAt;
            EXPECT_EQ(std::count(after, files.log.end(), Call::Replace), 0);
            EXPECT_EQ(std::count(after, files.log.end(), Call::Rename), 0);
          } else {
            EXPECT_FALSE(saved);
          }
        }
        // A close is never busy; one that fails is a failure whatever it says.
        if (error == FileError::Busy && !(faultMet && files.log[failAt - 1] == Call::Close)) {
          EXPECT_TRUE(saved);
        }
        if (!faultMet) {
          EXPECT_TRUE(saved);
          EXPECT_GT(failAt, 5) << "the save made fewer calls than it can";
          break;
        }
      }
    }
  }
}

// Windows' replacement may take the old file away and fail
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT), and the rename that follows may fail
// too: the settings are then only in the new file, whole, which the next
// start puts under the name before it reads.
TEST(SaveFaultsTest, ASaveLeftOnlyInItsNewFileIsPutBackByTheNextStart) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
  FaultyFiles files;
  files.refused[Call::Replace] = FileError::Failed;
  files.failedReplaceRemovesTarget = true;
  files.refused[Call::Rename] = FileError::Failed;
  EXPECT_FALSE(Save(path, files));
  const std::set<std::string> left = ListTree(folder.Path());
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(left.count("nolu.ini"), 0u) << "the case was not set up";

  EXPECT_EQ(StartReads(path), 500);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
  EXPECT_EQ(ReadBytes(fs::u8path(path)), kNew);
}

// The file gone during the run and its whole copy beside it, which the
// start could not put back: the close's own read puts it back, so the
// user's lines in it stay.
TEST(SaveFaultsTest, TheCloseSavesOverAWholeCopyPutBack) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  ASSERT_TRUE(WriteBytes(folder.Path() / TempFileName("nolu.ini", 7, 0, kOld), kOld));
  FaultyFiles files;
  EXPECT_TRUE(Save(path, files));
  EXPECT_EQ(ReadBytes(fs::u8path(path)), kNew);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});

  // Opened to read, it writes nothing, and says so.
  IniFile read(path, "Main", false, files);
  read.ExchangeInt("FormLeft", 1);
  EXPECT_FALSE(read.Commit());
  EXPECT_EQ(ReadBytes(fs::u8path(path)), kNew);
}

// Another copy of the program probing for a link makes the file for a
// moment, so a file found may be gone a moment later: the save makes it.
TEST(SaveFaultsTest, AFileThatVanishesDuringTheSaveIsMadeAnew) {
  for (const Call call : {Call::Open, Call::CheckReplaceable, Call::Create, Call::Replace}) {
    SCOPED_TRACE(std::string("gone before the ") + FaultyFiles::NameOf(call));
    TempFolder folder;
    const std::string path = folder.Utf8("nolu.ini");
    ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
    FaultyFiles files;
    bool removed = false;
    files.beforeCall = [&](int) {
      if (removed || files.log.back() != call) return;
      removed = fs::remove(fs::u8path(path));
    };
    EXPECT_TRUE(Save(path, files));
    EXPECT_TRUE(removed);
    // Gone before it was read, it is made from nothing.
    EXPECT_EQ(ReadBytes(fs::u8path(path)), call == Call::Open ? kNewFromNothing : kNew);
    EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
  }
}

// An owner opened again closes its first file; each is closed once.
TEST(SaveFaultsTest, AnOpenFileIsClosedOnce) {
  TempFolder folder;
  ASSERT_TRUE(WriteBytes(folder.Path() / "a", "a"));
  ASSERT_TRUE(WriteBytes(folder.Path() / "b", "b"));
  FaultyFiles files;
  {
    OpenFile file(files);
    ASSERT_EQ(file.Open(folder.Utf8("a"), OpenMode::Read), FileError::None);
    ASSERT_EQ(file.Open(folder.Utf8("b"), OpenMode::Read), FileError::None);
    EXPECT_EQ(files.open.size(), 1u);
    EXPECT_EQ(file.Close(), FileError::None);
    EXPECT_EQ(file.Close(), FileError::None);
  }
  EXPECT_EQ(files.open.size(), 0u);
  EXPECT_EQ(files.strayCloses, 0);
}

// Each call of a kind of step is busy twice before it goes through: the save
// waits, with pauses that grow, and succeeds.
TEST(SaveFaultsTest, EveryStepBusyForAMomentIsWaitedOut) {
  const struct {
    Call call;
    bool inPlace;  // a step only the rewrite in place takes
  } steps[] = {{Call::FinalPath, false}, {Call::Status, false}, {Call::Open, false},
               {Call::Read, false},      {Call::Create, false}, {Call::Write, false},
               {Call::Truncate, false},  {Call::Flush, false},  {Call::Replace, false},
               {Call::Open, true},       {Call::Read, true},    {Call::Write, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(FaultyFiles::NameOf(step.call)) + (step.inPlace ? " in place" : ""));
    TempFolder folder;
    const std::string path = folder.Utf8("nolu.ini");
    ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
    FaultyFiles files;
    if (step.inPlace) files.refused[Call::Create] = FileError::Failed;
    files.busyFirst[step.call] = 2;
    EXPECT_TRUE(Save(path, files));
    EXPECT_EQ(ReadBytes(fs::u8path(path)), kNew);
    EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
    ASSERT_GE(files.pauses.size(), 2u);
    for (std::size_t i = 1; i < files.pauses.size(); ++i)
      EXPECT_GE(files.pauses[i], files.pauses[i - 1]);
    EXPECT_LE(files.PausedMs(), kBusyWaitMs);
  }
}

// Held for longer than the save waits: after kBusyWaitMs of pauses in all,
// for the read and the replacement together, the file is left as it was.
TEST(SaveFaultsTest, AFileHeldTooLongIsLeftAsItWasAfterTheWait) {
  for (const Call call : {Call::Status, Call::Open, Call::Read}) {
    TempFolder folder;
    const std::string path = folder.Utf8("nolu.ini");
    ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
    FaultyFiles files;
    files.busyFirst[call] = 1000000;
    EXPECT_FALSE(Save(path, files));
    EXPECT_EQ(ReadBytes(fs::u8path(path)), kOld);
    EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
    EXPECT_EQ(files.PausedMs(), kBusyWaitMs);
    for (const int pause : files.pauses) EXPECT_LE(pause, kLongestBusyPauseMs);
  }
}

// A file that cannot be looked at is not taken for a missing one: a new
// file would be renamed over it.
TEST(SaveFaultsTest, AFileThatCannotBeLookedAtIsLeftAsItWas) {
  for (const FileError error : {FileError::Busy, FileError::Denied, FileError::Full}) {
    SCOPED_TRACE(static_cast<int>(error));
    TempFolder folder;
    const std::string path = folder.Utf8("nolu.ini");
    ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
    FaultyFiles files;
    files.busyAs = error;
    files.busyFirst[Call::Status] = 1000000;
    EXPECT_FALSE(ReplaceFileContent(path, kNew, files));
    EXPECT_EQ(ReadBytes(fs::u8path(path)), kOld);
    EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
  }
}

// A whole new file left beside a missing target that the start could not
// put back stays the one copy of those settings: a save of others goes on
// beside it.
TEST(SaveFaultsTest, AWholeCopyBesideAMissingFileStaysThroughASave) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  const std::string copy = TempFileName("nolu.ini", 7, 0, kOld);
  ASSERT_TRUE(WriteBytes(folder.Path() / copy, kOld));
  ASSERT_TRUE(SetModified(folder.Path() / copy, 1577836800));  // 2020
  EXPECT_TRUE(ReplaceFileContent(path, kNew));
  EXPECT_EQ(ReadBytes(fs::u8path(path)), kNew);
  EXPECT_EQ(ListTree(folder.Path()), (std::set<std::string>{"nolu.ini", copy}));
}

// Windows answers a replacement that the old file's rights forbid (writing
// allowed, deleting not) with access denied, which looks like a scanner's
// hold: after the wait the file is written in place, and the new file goes.
// Wine keeps no access rights, so this is where the decision is tried.
TEST(SaveFaultsTest, AReplacementRefusedForGoodIsWrittenInPlaceAndLeavesNoFile) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
  FaultyFiles files;
  files.refused[Call::Replace] = FileError::Denied;
  EXPECT_TRUE(Save(path, files));
  EXPECT_EQ(ReadBytes(fs::u8path(path)), kNew);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
  EXPECT_LE(files.PausedMs(), kBusyWaitMs);
}

// A folder the user may not write (Program Files, a read-only share) refuses
// for good: the save goes on at once, in place where the file itself may be
// written, and the close takes no longer than beside a writable file.
TEST(SaveFaultsTest, ARefusalThatCannotPassIsNotWaitedFor) {
  const struct {
    const char* name;
    std::vector<Call> denied;
    bool saved;
  } cases[] = {
      {"no new file in the folder", {Call::Create}, true},
      {"no new file, and the file not to be written", {Call::Create, Call::Open}, false},
      {"the file may be written, not replaced", {Call::CheckReplaceable}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.Utf8("nolu.ini");
    ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
    FaultyFiles files;
    for (const Call call : c.denied) files.refused[call] = FileError::Denied;
    EXPECT_EQ(Save(path, files), c.saved);
    EXPECT_EQ(ReadBytes(fs::u8path(path)), c.saved ? kNew : kOld);
    EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
    EXPECT_EQ(files.pauses, std::vector<int>{});
    // Another name would be refused alike: one is tried.
    EXPECT_LE(std::count(files.log.begin(), files.log.end(), Call::Create), 1);
  }
}

// A denial where a name is moved or removed comes from a scanner holding the
// file without sharing its deletion, or a file pending deletion: waited out.
TEST(SaveFaultsTest, ADenialOnMovingANameIsWaitedOut) {
  for (const bool fileThere : {true, false}) {
    SCOPED_TRACE(fileThere ? "replacing the file" : "a new file");
    TempFolder folder;
    const std::string path = folder.Utf8("nolu.ini");
    if (fileThere) {
      ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
    }
    FaultyFiles files;
    files.busyAs = FileError::Denied;
    files.busyFirst[fileThere ? Call::Replace : Call::Rename] = 2;
    EXPECT_TRUE(Save(path, files));
    EXPECT_EQ(ReadBytes(fs::u8path(path)), fileThere ? kNew : kNewFromNothing);
    EXPECT_EQ(files.pauses.size(), 2u);
    EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
  }
}

// The new file's removal after a refused replacement meets a scanner's
// hold too: waited out, so nothing is left.
TEST(SaveFaultsTest, ADenialOnRemovingTheNewFileIsWaitedOut) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
  FaultyFiles files;
  files.refused[Call::Replace] = FileError::Failed;
  files.busyAs = FileError::Denied;
  files.busyFirst[Call::Remove] = 2;
  EXPECT_TRUE(Save(path, files));
  EXPECT_EQ(ReadBytes(fs::u8path(path)), kNew);
  EXPECT_EQ(files.pauses.size(), 2u);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
}

// In place the old bytes are read first, to be written back if the new ones
// fail midway: a file larger than what is read could not be, and is left.
TEST(SaveFaultsTest, AFileTooLargeToWriteBackIsNotWrittenInPlace) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  const std::string large(kMaxFileSize + 10, ';');
  ASSERT_TRUE(WriteBytes(fs::u8path(path), large));
  FaultyFiles files;
  files.refused[Call::Create] = FileError::Failed;
  EXPECT_FALSE(ReplaceFileContent(path, kNew, files));
  EXPECT_TRUE(ReadBytes(fs::u8path(path)) == large);
}

// The first temporary name taken already (the user's file, or a stray of
// a save that had this process id): the next name is used, and the file is
// still replaced in one step, not written over in place.
TEST(SaveFaultsTest, ATakenTemporaryNameIsPassedOver) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  ASSERT_TRUE(WriteBytes(fs::u8path(path), kOld));
  FaultyFiles files;
  const std::string taken = TempFileName("nolu.ini", files.ProcessId(), 0, kNew);
  ASSERT_TRUE(WriteBytes(folder.Path() / taken, "mine\r\n"));
  EXPECT_TRUE(Save(path, files));
  EXPECT_EQ(ReadBytes(fs::u8path(path)), kNew);
  EXPECT_EQ(ReadBytes(folder.Path() / taken), "mine\r\n");
  EXPECT_EQ(ListTree(folder.Path()), (std::set<std::string>{"nolu.ini", taken}));
  EXPECT_EQ(std::count(files.log.begin(), files.log.end(), Call::Replace), 1);
}

// A folder in the file's place is neither read nor written, and nothing
// waits for it: the start and the close go on at once.
TEST(SaveFaultsTest, AFolderNamedLikeTheFileIsLeftAtOnce) {
  TempFolder folder;
  const std::string path = folder.Utf8("nolu.ini");
  fs::create_directory(fs::u8path(path));
  ASSERT_TRUE(WriteBytes(fs::u8path(path) / "inside.txt", kOld));
  FaultyFiles files;
  std::string content;
  EXPECT_EQ(ReadWholeFile(path, content, files), FileReadResult::Failed);
  EXPECT_FALSE(Save(path, files));
  EXPECT_EQ(files.pauses, std::vector<int>{});
  const std::string inside = (fs::path("nolu.ini") / "inside.txt").u8string();
  EXPECT_EQ(ListTree(folder.Path()), (std::set<std::string>{"nolu.ini", inside}));
  EXPECT_EQ(ReadBytes(fs::u8path(path) / "inside.txt"), kOld);
}

}  // namespace
