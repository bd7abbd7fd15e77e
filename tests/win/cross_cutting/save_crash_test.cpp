// The save killed before each of its file-system calls and at random moments
// inside them, each time in a process of its own (save_crash_child), and two
// saves into one folder at once: afterwards nolu.ini is there under its own
// name, whole, the old file or the new one with every line of the user's in
// order, and nothing is beside it but the killed save's own temporary file.
// Each runs through the rename and through ReplaceFileW; also a save whose
// replacement takes the old file away and fails, which leaves the settings
// only in the new file, killed or not: the next start's read puts that file
// under the name.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "store/ini_file.h"
#include "store/settings_keys.h"
#include "store/temp_name.h"
#include "store/windows_file_seams.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/portable/temp_folder.h"

namespace {

constexpr DWORD kDeadlineMs = 30000;
constexpr int kRandomRuns = 240;
constexpr int kLongestDelayUs = 3000;
constexpr int kSimultaneousPairs = 10;

// About 300 KiB of the user's own around three keys of the program's, so the
// save's reads and writes last long enough to be killed inside.
std::string UsersFile() {
  std::string text = "; my own notes\r\n[Journal]\r\n";
  for (int day = 0; text.size() < 150 * 1024; ++day)
    text += "day" + std::to_string(day) + "=breathed slowly and felt calm\r\n";
  text += "[Main]\r\nFormLeft=1\r\n; keep this\r\nFormTop=2\r\nPlaySound=0\r\n[Later]\r\n";
  for (int line = 0; text.size() < 300 * 1024; ++line)
    text += "line" + std::to_string(line) + "=" + std::string(40, 'x') + "\r\n";
  return text;
}

// The lines that are not the program's keys, in their order.
std::vector<std::string> UsersLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    bool ours = false;
    for (const SettingsKeyName& key : kSettingsKeys)
      ours = ours || line.rfind(std::string(key.name) + "=", 0) == 0;
    if (!ours) lines.push_back(line);
  }
  return lines;
}

class Handle {
 public:
  explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
  ~Handle() {
    if (handle_) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Busy-waits, as Sleep cannot wait less than a millisecond.
void SpinMicroseconds(int microseconds) {
  LARGE_INTEGER frequency{}, start{}, now{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  do {
    QueryPerformanceCounter(&now);
  } while ((now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart < microseconds);
}

bool RunsOnWine() { return WineExportSeen() || WineFilesSeen(); }

// The way of replacing the file, as save_crash_child takes it.
const char* const kWays[] = {"rename", "replace"};

class SaveCrash : public testing::TestWithParam<const char*> {
 protected:
  // How a run of the child ends: it saves to the end, or is killed before a
  // call, or a random moment after the call has started.
  struct Kill {
    int beforeCall = 0;  // 0: not killed
    int delayUs = -1;    // -1: while it waits before the call
  };

  struct Child {
    PROCESS_INFORMATION process{};
    ~Child() {
      if (process.hProcess) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, kDeadlineMs);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
      }
    }
  };

  void SetUp() override {
    const std::string id = std::to_string(GetCurrentProcessId());
    reachedName_ = "nolu-save-crash-reached-" + id;
    goName_ = "nolu-save-crash-go-" + id;
    reached_ = CreateEventA(nullptr, FALSE, FALSE, reachedName_.c_str());
    go_ = CreateEventA(nullptr, FALSE, FALSE, goName_.c_str());
    ASSERT_TRUE(reached_ && go_);
    ASSERT_TRUE(WriteBytes(ini_, old_));
    Child child;
    ASSERT_TRUE(Start(child, 0));
    calls_ = Finish(child);
    ASSERT_GT(calls_, 10) << "the save failed or made too few calls";
    fresh_ = ReadBytes(ini_);
    ASSERT_NE(fresh_, old_);
    ASSERT_EQ(UsersLines(fresh_), UsersLines(old_))
        << "the save lost or moved a line of the user's";
    ASSERT_EQ(ListTree(folder_.Path()), std::set<std::string>{"nolu.ini"});
  }

  void TearDown() override {
    if (reached_) CloseHandle(reached_);
    if (go_) CloseHandle(go_);
  }

  bool Start(Child& child, int stopAt, const char* outcome = "saved") {
    std::string command = "save_crash_child \"" + ini_ + "\" " + std::to_string(stopAt) + " " +
                          reachedName_ + " " + goName_ + " " + GetParam() + " " + outcome;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(SAVE_CRASH_CHILD_PATH, command.data(), nullptr, nullptr, FALSE,
                          CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child.process) != FALSE;
  }

  // The child's exit code once it has ended on its own.
  static int Finish(Child& child) {
    if (WaitForSingleObject(child.process.hProcess, kDeadlineMs) != WAIT_OBJECT_0) return 0;
    DWORD code = 0;
    GetExitCodeProcess(child.process.hProcess, &code);
    return static_cast<int>(code);
  }

  // What the next start does first: read the file (with the system's own calls).
  std::int32_t StartReads() {
    IniFile ini(ini_, kSettingsSection, false);
    return ini.ExchangeInt("FormLeft", -1);
  }

  // Whether a name is of a temporary file of the process.
  static bool IsTempOf(const std::string& name, DWORD process) {
    const std::optional<TempFileForm> form = ParseTempFileName(name, "nolu.ini");
    return form && form->processId == process;
  }

  // One save from the old file, killed as asked; what it left is checked,
  // and again after the next start has read it.
  void Run(const Kill& kill, const char* outcome = "saved") {
    SCOPED_TRACE("killed before call " + std::to_string(kill.beforeCall) + ", " +
                 std::to_string(kill.delayUs) + " us after");
    for (const std::string& name : ListTree(folder_.Path()))
      DeleteFileA(folder_.File(name).c_str());
    ASSERT_TRUE(WriteBytes(ini_, old_));
    ResetEvent(reached_);
    ResetEvent(go_);
    Child child;
    ASSERT_TRUE(Start(child, kill.beforeCall, outcome));
    const HANDLE process = child.process.hProcess;
    const HANDLE waits[] = {reached_, process};
    ASSERT_EQ(WaitForMultipleObjects(2, waits, FALSE, kDeadlineMs), WAIT_OBJECT_0)
        << "the save ended before the call";
    if (kill.delayUs >= 0) {
      SetEvent(go_);
      SpinMicroseconds(kill.delayUs);
    }
    TerminateProcess(process, 9);
    ASSERT_EQ(WaitForSingleObject(process, kDeadlineMs), WAIT_OBJECT_0);

    const DWORD processId = child.process.dwProcessId;
    // Only a replacement that fails after taking the old file away, or a
    // kill inside Windows' own, may leave the name empty.
    const bool mayLoseName = std::string(outcome) == "lost" || kill.delayUs >= 0;
    std::set<std::string> names = ListTree(folder_.Path());
    if (names.count("nolu.ini") == 0) {
      ASSERT_TRUE(mayLoseName) << "no nolu.ini";
      ASSERT_NE(StartReads(), -1) << "the next start found no settings";
      ++putBack_;
      names = ListTree(folder_.Path());
    }
    ASSERT_EQ(names.count("nolu.ini"), 1u) << "no nolu.ini";
    int temps = 0;
    for (const std::string& name : names) {
      EXPECT_TRUE(name == "nolu.ini" || IsTempOf(name, processId)) << name;
      temps += IsTempOf(name, processId);
    }
    EXPECT_LE(temps, 1);
    const std::string content = ReadBytes(ini_);
    const bool old = content == old_, fresh = content == fresh_;
    EXPECT_TRUE(old || fresh) << "nolu.ini is neither the old file nor the new one ("
                              << content.size() << " bytes)";
    ++runs_;
    leftOld_ += old;
    leftNew_ += fresh;
    leftTemp_ += temps;
  }

  void Report(const char* what) {
    std::printf(
        "%s (%s): %d runs; nolu.ini left old %d, new %d; temporary file left %d, put "
        "back by the next start %d\n",
        what, GetParam(), runs_, leftOld_, leftNew_, leftTemp_, putBack_);
    RecordProperty("runs", runs_);
  }

  TempFolder folder_{TempFolder::kAsciiName};
  const std::string ini_ = folder_.File("nolu.ini");
  const std::string old_ = UsersFile();
  std::string fresh_;
  int calls_ = 0;
  std::string reachedName_, goName_;
  HANDLE reached_ = nullptr;
  HANDLE go_ = nullptr;
  int runs_ = 0, leftOld_ = 0, leftNew_ = 0, leftTemp_ = 0, putBack_ = 0;
};

TEST_P(SaveCrash, KilledBeforeEachCallLeavesTheOldOrTheNewFileWhole) {
  for (int call = 1; call <= calls_; ++call) {
    Run(Kill{call, -1});
    if (HasFatalFailure()) return;
  }
  Report("killed before each call");
  EXPECT_GT(leftOld_, 0);
  EXPECT_GT(leftNew_, 0);
}

// The replacement takes the old file away and fails, and so does the rename
// after it: the new file, whole, is the one copy left, by a real save.
TEST_P(SaveCrash, ASaveLeftOnlyInItsNewFileIsPutBackByTheNextStart) {
  Child child;
  ASSERT_TRUE(Start(child, 0, "lost"));
  const int calls = -Finish(child);
  ASSERT_GT(calls, 10) << "the save did not fail as set up";
  const std::set<std::string> left = ListTree(folder_.Path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(IsTempOf(*left.begin(), child.process.dwProcessId)) << *left.begin();

  EXPECT_EQ(StartReads(), 1000);
  EXPECT_EQ(ListTree(folder_.Path()), std::set<std::string>{"nolu.ini"});
  EXPECT_TRUE(ReadBytes(ini_) == fresh_) << "not the new file";

  // Killed before each of its calls instead: whole, and put back if need be.
  for (int call = 1; call <= calls; ++call) {
    Run(Kill{call, -1}, "lost");
    if (HasFatalFailure()) return;
  }
  Report("a save that loses the file, killed before each call");
  EXPECT_GT(putBack_, 0);
}

// Wine's ReplaceFileW is not atomic: it moves the old file away, deletes it
// and only then moves the new one in, so there a kill inside it may leave
// no file; on Windows it runs through both ways.
TEST_P(SaveCrash, KilledAtRandomMomentsLeavesTheOldOrTheNewFileWhole) {
  if (std::string(GetParam()) == "replace" && RunsOnWine())
    GTEST_SKIP() << "Wine's ReplaceFileW is not atomic";
  std::mt19937 random(20261225u);
  std::uniform_int_distribution<int> call(1, calls_);
  std::uniform_int_distribution<int> delay(0, kLongestDelayUs);
  for (int run = 0; run < kRandomRuns; ++run) {
    Run(Kill{call(random), delay(random)});
    if (HasFatalFailure()) return;
  }
  Report("killed at random moments");
}

// Two computers saving into one network folder, or two Wine prefixes sharing
// a folder: whichever wins, the file is whole and nothing is left beside it.
// Wine's ReplaceFileW leaves the name empty for a moment, and the other save
// may then read no file: only the rename runs there.
TEST_P(SaveCrash, TwoSavesAtOnceLeaveOneWholeFileAndNothingElse) {
  if (std::string(GetParam()) == "replace" && RunsOnWine())
    GTEST_SKIP() << "Wine's ReplaceFileW is not atomic";
  for (int pair = 0; pair < kSimultaneousPairs; ++pair) {
    ASSERT_TRUE(WriteBytes(ini_, old_));
    {
      Child first, second;
      ASSERT_TRUE(Start(first, 0));
      ASSERT_TRUE(Start(second, 0));
      const HANDLE both[] = {first.process.hProcess, second.process.hProcess};
      ASSERT_EQ(WaitForMultipleObjects(2, both, TRUE, kDeadlineMs), WAIT_OBJECT_0);
    }
    EXPECT_EQ(ListTree(folder_.Path()), std::set<std::string>{"nolu.ini"});
    EXPECT_TRUE(ReadBytes(ini_) == fresh_) << "not the new file";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveCrash, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<const char*>& way) {
                           return std::string(way.param);
                         });

}  // namespace
