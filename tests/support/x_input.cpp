#include "tests/support/x_input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "measure/wait_for.h"
#include "tests/support/portable/file_bytes.h"

namespace {

// Under Wine the drive Z: is the Unix root, and /tmp is shared by both sides,
// also with the tests of other Wine prefixes on the machine, whose process
// ids are the same small numbers: the performance counter tells them apart.
std::string FreshResultName() {
  static int count = 0;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  char name[96];
  std::snprintf(name, sizeof name, "/tmp/nolu-unix-command-%lu-%d-%llx",
                static_cast<unsigned long>(GetCurrentProcessId()), ++count,
                static_cast<unsigned long long>(now.QuadPart));
  return name;
}

std::string OnDriveZ(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace

UnixCommandResult RunUnixCommand(const std::string& commandLine, Waiter wait, DWORD deadlineMs) {
  UnixCommandResult result;
  const std::string resultPath = FreshResultName();
  const std::string resultFile = OnDriveZ(resultPath);
  DeleteFileA(resultFile.c_str());
  std::string line = "/bin/sh " NOLU_UNIX_COMMAND_SCRIPT " " + resultPath + " " + commandLine;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Wine starts a Unix program without a handle to wait on: its end shows as
  // the result file, which the script renames into place as its last step.
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return result;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  if (!(wait ? wait : &WaitFor)([&] { return FileExists(resultFile); }, deadlineMs)) return result;
  std::string text = ReadBytes(resultFile);
  DeleteFileA(resultFile.c_str());
  const std::size_t exitAt = text.rfind("exit ");
  if (exitAt == std::string::npos) return result;
  result.ended = true;
  result.exitCode = std::atoi(text.c_str() + exitAt + 5);
  result.output = text.substr(0, exitAt);
  return result;
}

bool XDoTool(const std::string& arguments, Waiter wait) {
  const UnixCommandResult run = RunUnixCommand("xdotool " + arguments, wait);
  return run.ended && run.exitCode == 0;
}

unsigned long XWindowOf(HWND window) {
  // Wine keeps the X window of each of its windows as a window property.
  return static_cast<unsigned long>(
      reinterpret_cast<ULONG_PTR>(GetPropA(window, "__wine_x11_whole_window")));
}

bool XWindowSize(unsigned long xWindow, int& width, int& height) {
  char command[64];
  std::snprintf(command, sizeof command, "xwininfo -id 0x%lx", xWindow);
  const UnixCommandResult run = RunUnixCommand(command);
  if (!run.ended || run.exitCode != 0) return false;
  const std::size_t w = run.output.find("Width:"), h = run.output.find("Height:");
  if (w == std::string::npos || h == std::string::npos) return false;
  width = std::atoi(run.output.c_str() + w + 6);
  height = std::atoi(run.output.c_str() + h + 7);
  return true;
}

namespace {

int FieldAfter(const std::string& text, const char* label) {
  const std::size_t at = text.find(label);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + std::strlen(label));
}

}  // namespace

XWindowState ReadXWindow(unsigned long xWindow) {
  XWindowState state;
  char command[64];
  std::snprintf(command, sizeof command, "xwininfo -id 0x%lx", xWindow);
  const UnixCommandResult run = RunUnixCommand(command);
  if (!run.ended || run.exitCode != 0 || run.output.find("Map State:") == std::string::npos)
    return state;
  state.read = true;
  state.left = FieldAfter(run.output, "Absolute upper-left X:");
  state.top = FieldAfter(run.output, "Absolute upper-left Y:");
  state.width = FieldAfter(run.output, "Width:");
  state.height = FieldAfter(run.output, "Height:");
  state.viewable = run.output.find("IsViewable") != std::string::npos;
  return state;
}

bool WindowManagerRuns() {
  const UnixCommandResult run = RunUnixCommand("xprop -root _NET_SUPPORTING_WM_CHECK");
  return run.ended && run.output.find("window id") != std::string::npos;
}

std::string WindowManagerName() {
  // The root names the manager's window, and that window the manager.
  const UnixCommandResult check = RunUnixCommand("xprop -root _NET_SUPPORTING_WM_CHECK");
  const std::size_t id = check.output.find("# 0x");
  if (!check.ended || id == std::string::npos) return "";
  char command[80];
  std::snprintf(command, sizeof command, "xprop -id 0x%lx _NET_WM_NAME",
                std::strtoul(check.output.c_str() + id + 2, nullptr, 16));
  const std::string named = RunUnixCommand(command).output;
  const std::size_t open = named.find('"'), close = named.rfind('"');
  return open == std::string::npos || close <= open ? "" : named.substr(open + 1, close - open - 1);
}

unsigned long XKeyboardFocus(Waiter wait) {
  // xdotool prints the window as a decimal number, and fails on the
  // pointer-following focus (window 1), which no window has.
  const UnixCommandResult run = RunUnixCommand("xdotool getwindowfocus", wait);
  if (!run.ended || run.exitCode != 0) return 0;
  return std::strtoul(run.output.c_str(), nullptr, 10);
}
