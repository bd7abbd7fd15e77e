/*
 * Runs one program under measurement and times it from outside, by what appears on the screen.
 * Start notes the screen and the start time, WaitFirstFrame then finds the window, and WaitTicks
 * and Close work on that window, so they are called in this order. Reported times are milliseconds
 * since the start, on the performance counter. The destructor ends a process that is still
 * running.
 */
#include "bench/launch.h"

#include <cstdio>

#include "bench/process_stats.h"

namespace {

// Ticks are 1000 ms apart; the two bars of one tick reach the screen a few ms
// apart, and start-up settles within this too.
constexpr double kSameTickMs = 500;
// The window's 1-pixel ring takes the focus colour; only the bars count.
constexpr LONG kRingInset = 2;
// With the 10 ms sleeps between them, the tries add about half a second at most, besides the
// lookups.
constexpr DWORD kUnixPidTries = 50;

double CounterFrequencyPerMs() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(frequency.QuadPart) / 1000.0;
}

// Keeps the trailing slash, so a file name can be appended directly; a bare file name gives an
// empty folder.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void WriteSettings(const Subject& subject) {
  const std::string path = FolderOf(subject.executable) + "nolu.ini";
  // DeleteFile refuses a read-only file, so the attribute goes first. With empty settings text the
  // program then starts with no settings file.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
  if (subject.settingsText.empty()) return;
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(subject.settingsText.data(), 1, subject.settingsText.size(), file);
    std::fclose(file);
  }
}

}  // namespace

double NowMs() {
  static const double perMs = CounterFrequencyPerMs();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / perMs;
}

void SleepUntil(double ms) {
  // Sleep takes whole milliseconds: 2.7 left sleeps 2, and the remainder is measured again. A last
  // fraction is rounded up to 1, as Sleep(0) would spin.
  for (double left = ms - NowMs(); left > 0; left = ms - NowMs())
    Sleep(static_cast<DWORD>(left > 1 ? left : 1));
}

Launch::~Launch() {
  if (process_.hProcess) {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
      // TerminateProcess only requests the end; the wait makes sure that the process is gone
      // before the next launch.
      WaitForSingleObject(process_.hProcess, INFINITE);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
}

bool Launch::Start() {
  WriteSettings(subject_);
  ScreenReader reader;
  // Taken before the process exists, so that WaitFirstFrame can compare the window's centre with
  // what lay behind it.
  before_ = reader.Capture(beforeWidth_);

  std::string commandLine = "\"" + subject_.executable + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  const std::string folder = FolderOf(subject_.executable);
  // The clock starts after the settings and the capture, so neither counts as start-up time.
  startMs_ = NowMs();
  if (!CreateProcessA(subject_.executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, folder.c_str(), &startup, &process_)) {
    std::fprintf(stderr, "bench: cannot start %s (error %lu)\n", subject_.executable.c_str(),
                 GetLastError());
    // Zero handles tell Close and the destructor that there is nothing to end.
    process_ = PROCESS_INFORMATION{};
    return false;
  }
  return true;
}

bool Launch::WaitFirstFrame(ScreenReader& screen, double timeoutMs, int pollMs) {
  const double deadline = startMs_ + timeoutMs;
  while (NowMs() < deadline) {
    if (!window_) {
      window_ = FindVisibleWindow(process_.dwProcessId);
      if (window_) windowMs_ = NowMs() - startMs_;
    }
    if (window_) {
      RECT bounds{};
      GetWindowRect(window_, &bounds);
      const POINT centre = CentreOf(bounds);
      const std::size_t index =
          static_cast<std::size_t>(centre.y) * static_cast<std::size_t>(beforeWidth_) +
          static_cast<std::size_t>(centre.x);
      const COLORREF now = screen.Pixel(centre);
      // The test on x keeps the index from slipping into a neighbouring row; a negative y wraps to
      // a huge index, which the size test rejects.
      if (centre.x >= 0 && centre.x < beforeWidth_ && index < before_.size() &&
          now != CLR_INVALID && now != ToColorRef(before_[index])) {
        frameMs_ = NowMs() - startMs_;
        break;
      }
    }
    // A process that has ended will show no frame, so the rest of the timeout is not waited out.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(static_cast<DWORD>(pollMs));
  }
  // The process is running its own code by now; its Linux side is the one to read.
  for (DWORD i = 0; i < kUnixPidTries && !unixPid_; ++i) {
    unixPid_ = FindUnixPid(subject_.executable);
    if (!unixPid_) Sleep(10);
  }
  return frameMs_.has_value();
}

std::vector<double> Launch::WaitTicks(ScreenReader& screen, int count, double timeoutMs,
                                      int pollMs) {
  std::vector<double> ticks;
  if (!window_) return ticks;
  const RECT inner = ClientAreaOnScreen(window_, kRingInset);
  std::uint64_t last = screen.RegionHash(inner);
  double lastCounted = NowMs();
  const double deadline = NowMs() + timeoutMs;
  while (static_cast<int>(ticks.size()) < count && NowMs() < deadline) {
    Sleep(static_cast<DWORD>(pollMs));
    const std::uint64_t hash = screen.RegionHash(inner);
    if (hash == last) continue;
    last = hash;
    const double now = NowMs();
    // The hash is already updated here, so the second bar's change at 1004 ms is absorbed into the
    // tick at 1000 ms and not found again later. Changes in the first 500 ms after the call are
    // passed over too. On a timeout the list is shorter than asked.
    if (now - lastCounted < kSameTickMs) continue;
    ticks.push_back(now - startMs_);
    lastCounted = now;
  }
  return ticks;
}

std::optional<DWORD> Launch::Close(double timeoutMs) {
  if (!process_.hProcess) return std::nullopt;
  if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
  // An exit code comes back only from a process that ended by itself. Without a window no message
  // is sent, and the process is terminated after the timeout. The handles stay open for the
  // destructor.
  if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, INFINITE);
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}
