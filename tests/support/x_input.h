#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Input through the X server, as a person's mouse and keyboard make it, so
// that a window manager sees it as well as Wine: xdotool, run beside Wine.
// Its commands chain in one run, with "sleep SECONDS" between them for the
// holds and gaps of a click, so one call is one gesture.

struct UnixCommandResult {
  bool ended = false;  // within the deadline
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// How a caller waits: WaitFor, or PumpUntil where its own windows must go on
// taking messages meanwhile.
using Waiter = bool (*)(const std::function<bool()>& done, DWORD deadlineMs);

// Runs a Unix command line (arguments split as Windows splits them) and waits
// for its end.
UnixCommandResult RunUnixCommand(const std::string& commandLine, Waiter wait = nullptr,
                                 DWORD deadlineMs = 20000);

// xdotool with these arguments; true once it has ended without an error.
bool XDoTool(const std::string& arguments, Waiter wait = nullptr);

// The X window behind a top-level window of Wine, or 0.
unsigned long XWindowOf(HWND window);
// The size of an X window as the X server has it; false if it cannot be read.
bool XWindowSize(unsigned long xWindow, int& width, int& height);

// An X window as the X server has it: where its origin is on the screen
// (under a window manager, inside the manager's frame), its size, and
// whether it is mapped and shown.
struct XWindowState {
  bool read = false;  // xwininfo answered
  int left = 0, top = 0, width = 0, height = 0;
  bool viewable = false;
};
XWindowState ReadXWindow(unsigned long xWindow);

// Whether a window manager runs on the display (it names itself on the root).
bool WindowManagerRuns();
// The name the window manager gives itself ("Openbox"), or "" for none.
std::string WindowManagerName();

// The X window that has the keyboard focus, or 0 for none, the root's
// pointer-following focus, or when it cannot be read.
unsigned long XKeyboardFocus(Waiter wait = nullptr);
