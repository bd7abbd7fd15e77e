#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "measure/program_run.h"
#include "measure/screen.h"

// One program under test, copied to a folder of its own so that its settings
// file and its command line are its own.
struct Subject {
  std::string label;         // "nolu" or "floor"
  std::string executable;    // the copy that is started
  std::string settingsText;  // written as nolu.ini beside it before each start; empty: none
};

// One start of a subject in its own folder, timed from CreateProcess on, with
// what was seen of it so far.
class Launch {
 public:
  explicit Launch(const Subject& subject) : subject_(subject) {}
  ~Launch();
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  bool Start();
  // Polls for the visible window and then for its centre pixel to differ from
  // what the screen showed there before the start.
  bool WaitFirstFrame(ScreenReader& screen, double timeoutMs, int pollMs);
  // Records the times at which the window's inner pixels change, one per tick:
  // changes closer than half a tick to the last one belong to the same tick.
  std::vector<double> WaitTicks(ScreenReader& screen, int count, double timeoutMs, int pollMs);
  // WM_CLOSE to the window and a wait for the exit; the exit code, or nothing
  // when it had to be killed.
  std::optional<DWORD> Close(double timeoutMs);

  HANDLE Process() const { return run_ ? run_->Process() : nullptr; }
  std::optional<long> UnixPid() const { return unixPid_; }
  double StartMs() const { return startMs_; }
  std::optional<double> WindowMs() const { return windowMs_; }
  std::optional<double> FrameMs() const { return frameMs_; }

 private:
  const Subject& subject_;
  std::optional<ProgramRun> run_;
  std::optional<long> unixPid_;
  double startMs_ = 0;
  HWND window_ = nullptr;
  std::optional<double> windowMs_, frameMs_;
  std::vector<std::uint32_t> before_;
  LONG beforeWidth_ = 0;
};
