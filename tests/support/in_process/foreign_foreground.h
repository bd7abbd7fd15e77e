#pragma once
#include <windows.h>

#include <thread>

// A window of another thread in the foreground, as the tray's or another
// program's is when the user turns to Nolu: a window of this thread must take
// the foreground from it, not only this thread's activation.
class ForeignForeground {
 public:
  ForeignForeground() {
    thread_ = std::thread([this] {
      HWND window = CreateWindowExA(0, "STATIC", "foreign", WS_POPUP | WS_VISIBLE, 600, 10, 80, 30,
                                    nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
      SetForegroundWindow(window);
      window_ = window;
      MSG message;
      while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
      DestroyWindow(window);
    });
    // The change sends this thread's windows their deactivation: a peek
    // takes sent messages, and leaves the posted ones to the test.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 15000; Sleep(10)) {
      MSG message;
      PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
      if (window_ && GetForegroundWindow() == window_) break;
    }
  }
  ~ForeignForeground() {
    PostThreadMessageA(threadId(), WM_QUIT, 0, 0);
    thread_.join();
  }
  ForeignForeground(const ForeignForeground&) = delete;
  ForeignForeground& operator=(const ForeignForeground&) = delete;
  HWND Handle() const { return window_; }

 private:
  DWORD threadId() const { return GetWindowThreadProcessId(window_, nullptr); }
  HWND volatile window_ = nullptr;
  std::thread thread_;
};
