#pragma once
#include <windows.h>

#include <string>

// One run of a program (a copy of nolu.exe, or a program made to test the
// tests), ended at the end if it is still running.
class ProgramRun {
 public:
  static constexpr DWORD kExitDeadlineMs = 20000;

  // Started with `workingFolder` as its current folder; by default the
  // temporary folder, so that a program that keeps its files beside itself is
  // seen to do so.
  explicit ProgramRun(const std::string& exePath, const std::string& workingFolder = "");
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }
  HANDLE Process() const { return process_.hProcess; }
  DWORD Id() const { return process_.dwProcessId; }
  bool Ended() const;
  // Its shown top-level window; waits for it, nullptr if it does not come.
  HWND WaitForWindow() const;
  // Waits until the window's pixels on the screen have changed `count` times,
  // a tick each once the first frame is up.
  bool WaitForTicks(HWND window, int count) const;
  // Waits for the end; answers whether it came, with the exit code.
  bool WaitForExit(DWORD& exitCode, DWORD deadlineMs = kExitDeadlineMs) const;
  // WM_CLOSE to the window, then the wait for the end.
  bool Close(HWND window, DWORD& exitCode, DWORD deadlineMs = kExitDeadlineMs) const;
  void Kill(DWORD deadlineMs = kExitDeadlineMs);

 private:
  PROCESS_INFORMATION process_{};
};
