/*
 * Starts a subject and records, in ms from its start, when its window, its first frame and its
 * ticks appear. Start comes first: it writes the settings, captures the screen and takes the time
 * from which the others count. WaitFirstFrame then looks for the window that WaitTicks and Close
 * work on, and compares its centre with that capture.
 */
#include "measure/timed_launch.h"

#include <cstdio>

#include "measure/performance_clock.h"
#include "measure/process_figures.h"
#include "measure/process_windows.h"

namespace {

// Ticks are 1000 ms apart; the two bars of one tick reach the screen a few ms
// apart, and start-up settles within this too.
constexpr double kSameTickMs = 500;
// The window's 1-pixel ring takes the focus colour; only the bars count.
constexpr LONG kRingInset = 2;
// With 10 ms of sleep after a failed try, about half a second plus the searches.
constexpr DWORD kUnixPidTries = 50;

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("\\/");
  // The separator is kept, so a file name can be appended. A bare name gives an empty string, for
  // which ProgramRun uses the temporary folder.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void WriteSettings(const Subject& subject) {
  const std::string path = FolderOf(subject.executable) + "nolu.ini";
  // DeleteFile refuses a read-only file, so the attribute is cleared first.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
  if (subject.settingsText.empty()) return;
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(subject.settingsText.data(), 1, subject.settingsText.size(), file);
    std::fclose(file);
  }
}

}  // namespace

Launch::~Launch() {
  if (run_) run_->Kill(INFINITE);
}

bool Launch::Start() {
  WriteSettings(subject_);
  ScreenReader reader;
  before_ = reader.Capture(beforeWidth_);

  // Taken after the capture, so that the time the capture needs is not counted.
  startMs_ = NowMs();
  run_.emplace(subject_.executable, FolderOf(subject_.executable));
  if (!run_->Started()) {
    std::fprintf(stderr, "bench: cannot start %s (error %lu)\n", subject_.executable.c_str(),
                 GetLastError());
    // An empty run_ makes WaitFirstFrame and Close return at once.
    run_.reset();
    return false;
  }
  return true;
}

bool Launch::WaitFirstFrame(ScreenReader& screen, double timeoutMs, int pollMs) {
  if (!run_) return false;
  // Counted from the start of the program, not from this call.
  const double deadline = startMs_ + timeoutMs;
  while (NowMs() < deadline) {
    if (!window_) {
      window_ = ShownWindowWithAreaOf(run_->Id());
      if (window_) windowMs_ = NowMs() - startMs_;
    }
    if (window_) {
      RECT bounds{};
      GetWindowRect(window_, &bounds);
      const POINT centre = CentreOf(bounds);
      // On a screen 1920 wide, centre (960, 540) is index 540 * 1920 + 960 = 1037760. The tests on
      // x keep a point beside the screen from landing in a neighbouring row; a negative y wraps to
      // a huge index, which the size test rejects.
      const std::size_t index =
          static_cast<std::size_t>(centre.y) * static_cast<std::size_t>(beforeWidth_) +
          static_cast<std::size_t>(centre.x);
      const COLORREF now = screen.Pixel(centre);
      if (centre.x >= 0 && centre.x < beforeWidth_ && index < before_.size() &&
          now != CLR_INVALID && now != ToColorRef(before_[index])) {
        frameMs_ = NowMs() - startMs_;
        break;
      }
    }
    // Tested after the pixel, so a frame is still noted if the program has just ended.
    if (run_->Ended()) break;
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
  for (double at : WaitForScreenChanges(screen, ClientAreaOnScreen(window_, kRingInset), count,
                                        timeoutMs, static_cast<DWORD>(pollMs), kSameTickMs))
    ticks.push_back(at - startMs_);
  return ticks;
}

std::optional<DWORD> Launch::Close(double timeoutMs) {
  if (!run_) return std::nullopt;
  DWORD code = 0;
  // Without a window no WM_CLOSE is sent, so a program that does not end by itself is killed after
  // the timeout.
  if (!run_->Close(window_, code, static_cast<DWORD>(timeoutMs))) {
    run_->Kill(INFINITE);
    return std::nullopt;
  }
  return code;
}
