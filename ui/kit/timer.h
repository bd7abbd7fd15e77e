#pragma once
#include <windows.h>

#include "ui/kit/window.h"

namespace kit {

// A window timer that calls its handler on the GUI thread. It is bound to a
// window, so the window system stops it when that window is destroyed.
class Timer {
 public:
  Timer() = default;
  ~Timer() { Stop(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Sets the window and the interval; the timer does not run yet.
  void Attach(HWND window, UINT intervalMs);
  void Start();
  void Stop();
  bool IsRunning() const { return running_; }
  UINT Interval() const { return interval_; }

  Handler<> onTimer;

 private:
  static void CALLBACK Procedure(HWND window, UINT message, UINT_PTR id, DWORD time);
  UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }

  HWND window_ = nullptr;  // not owned
  UINT interval_ = 0;
  bool running_ = false;
};

}  // namespace kit
