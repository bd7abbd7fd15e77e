/*
 * Starts a program, holds its process and thread handles and ends it in the destructor at the
 * latest. A failed start leaves process_ all zero, which the methods read as not started and
 * already ended. Callers wait for the window, then for changes of its pixels on the screen, and
 * then close it or kill it.
 */
#include "measure/program_run.h"

#include "measure/process_windows.h"
#include "measure/screen.h"
#include "measure/wait_for.h"

namespace {

constexpr DWORD kPollMs = 10;
constexpr double kTickDeadlineMs = 15000;
// The 1-pixel ring takes the focus colour; only the bars count as a tick.
constexpr LONG kRingInset = 2;

}  // namespace

ProgramRun::ProgramRun(const std::string& exePath, const std::string& workingFolder) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // The quotes keep a path with blanks together as one argument.
  std::string commandLine = "\"" + exePath + "\"";
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = workingFolder.empty() ? std::string(temp) : workingFolder;
  if (!CreateProcessA(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process_))
    process_ = PROCESS_INFORMATION{};
}

ProgramRun::~ProgramRun() {
  if (!process_.hProcess) return;
  Kill();
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool ProgramRun::Ended() const {
  return !process_.hProcess || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
}

HWND ProgramRun::WaitForWindow() const {
  HWND window = nullptr;
  // The answer of WaitFor is not needed: after a timeout `window` is still null.
  WaitFor([&] { return (window = ShownWindowOf(Id())) != nullptr; });
  return window;
}

bool ProgramRun::WaitForTicks(HWND window, int count) const {
  ScreenReader screen;
  const RECT inner = ClientAreaOnScreen(window, kRingInset);
  // Each pass takes a new first hash and has its own deadline, so a count of 3 can take up to 45
  // s.
  for (int seen = 0; seen < count; ++seen)
    if (WaitForScreenChanges(screen, inner, 1, kTickDeadlineMs, kPollMs, 0).empty()) return false;
  return true;
}

bool ProgramRun::WaitForExit(DWORD& exitCode, DWORD deadlineMs) const {
  if (!process_.hProcess || WaitForSingleObject(process_.hProcess, deadlineMs) != WAIT_OBJECT_0)
    return false;
  // Reached only after the end; on a timeout `exitCode` is left as it was.
  exitCode = 0;
  GetExitCodeProcess(process_.hProcess, &exitCode);
  return true;
}

bool ProgramRun::Close(HWND window, DWORD& exitCode, DWORD deadlineMs) const {
  // A null window would post the close to this thread instead.
  if (window) PostMessageA(window, WM_CLOSE, 0, 0);
  return WaitForExit(exitCode, deadlineMs);
}

void ProgramRun::Kill(DWORD deadlineMs) {
  if (Ended()) return;
  TerminateProcess(process_.hProcess, 1);
  // TerminateProcess returns before the process is gone, hence the wait.
  WaitForSingleObject(process_.hProcess, deadlineMs);
}
