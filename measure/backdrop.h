#pragma once
#include <windows.h>

#include <thread>

// A full-screen window of one known colour behind everything, so a new
// window's first frame always changes the pixels under it, whatever the desktop
// shows. Its messages are pumped by a thread of its own.
class Backdrop {
 public:
  static constexpr COLORREF kColor = RGB(255, 0, 255);
  Backdrop();
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

 private:
  void Run();
  std::thread thread_;
  HANDLE ready_ = nullptr;
  DWORD threadId_ = 0;
};
