#pragma once
#include <windows.h>

#include <functional>

// Pumps this thread's messages until `done` answers true or the deadline passes.
inline bool PumpUntil(const std::function<bool()>& done, DWORD deadlineMs = 15000) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (done()) return true;
    if (GetTickCount() - start > deadlineMs) return false;
    Sleep(10);
  }
}
