/*
 * Builds keyboard and mouse events and injects them with SendInput, which takes no target window,
 * so keys meant for one window need MakeForeground to succeed first.
 */
#include "tests/support/synthetic_input.h"

#include "measure/wait_for.h"

void SendKey(WORD key, bool withControl) {
  INPUT inputs[4] = {};
  int count = 0;
  const auto add = [&](WORD virtualKey, DWORD flags) {
    inputs[count].type = INPUT_KEYBOARD;
    inputs[count].ki.wVk = virtualKey;
    inputs[count].ki.dwFlags = flags;
    ++count;
  };
  if (withControl) add(VK_CONTROL, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (withControl) add(VK_CONTROL, KEYEVENTF_KEYUP);
  // One call keeps the events together, so no other input falls between Ctrl and the key.
  SendInput(static_cast<UINT>(count), inputs, sizeof inputs[0]);
}

INPUT MouseInput(DWORD flags, int x, int y) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_MOVE) {
    // Absolute coordinates run from 0 to 65535 across the screen.
    input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
    // On a screen 1280 wide, x 1279 gives 65535 and x 640 gives 32793.
    input.mi.dx = (x * 65535) / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = (y * 65535) / (GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  return input;
}

void SendMouse(DWORD flags, int x, int y) {
  INPUT input = MouseInput(flags, x, y);
  SendInput(1, &input, sizeof input);
}

bool MakeForeground(HWND window) {
  SetForegroundWindow(window);
  return WaitFor([&] { return GetForegroundWindow() == window; });
}
