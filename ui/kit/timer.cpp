#include "ui/kit/timer.h"

namespace kit {

void Timer::Attach(HWND window, UINT intervalMs) {
  Stop();
  window_ = window;
  interval_ = intervalMs;
}

void Timer::Start() {
  if (!window_) return;
  // The object's address is the timer id, so the procedure finds its timer
  // without a table.
  running_ = SetTimer(window_, Id(), interval_, &Timer::Procedure) != 0;
}

void Timer::Stop() {
  if (!running_) return;
  KillTimer(window_, Id());
  running_ = false;
}

void CALLBACK Timer::Procedure(HWND, UINT, UINT_PTR id, DWORD) {
  const Timer* timer = reinterpret_cast<const Timer*>(id);
  // No exception may unwind through user32.
#if defined(__cpp_exceptions) || defined(_CPPUNWIND)
  try {
    timer->onTimer();
  } catch (...) {
  }
#else
  timer->onTimer();
#endif
}

}  // namespace kit
