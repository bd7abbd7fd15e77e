#pragma once
#include <windows.h>

#include <initializer_list>
#include <vector>

// Keyboard and mouse input through the system's input queue, as a user makes
// it; it reaches the foreground window.
inline void PressKey(WORD key, std::initializer_list<WORD> held = {}) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD code, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (WORD modifier : held) add(modifier, false);
  add(key, false);
  add(key, true);
  for (WORD modifier : held) add(modifier, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

inline INPUT MouseInput(DWORD flags, int x = 0, int y = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    input.mi.dx = static_cast<LONG>((x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = static_cast<LONG>((y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
  }
  return input;
}

// A press and release of the left button at a screen point; `dragBy` moves
// the mouse that far to the right between the two.
inline void ClickAt(POINT point, int dragBy = 0) {
  std::vector<INPUT> inputs;
  inputs.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point.x, point.y));
  inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
  if (dragBy != 0) {
    inputs.push_back(
        MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point.x + dragBy, point.y));
  }
  inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Two clicks of one button in quick succession at a screen point.
inline void DoubleClickAt(POINT point, DWORD downFlag, DWORD upFlag, DWORD data = 0) {
  std::vector<INPUT> inputs;
  inputs.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point.x, point.y));
  for (int click = 0; click < 2; ++click) {
    inputs.push_back(MouseInput(downFlag));
    inputs.back().mi.mouseData = data;
    inputs.push_back(MouseInput(upFlag));
    inputs.back().mi.mouseData = data;
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

inline POINT CentreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
