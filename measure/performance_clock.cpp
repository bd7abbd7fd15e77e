/*
 * Reads the performance counter as milliseconds and sleeps towards a time on that same scale.
 */
#include "measure/performance_clock.h"

#include <windows.h>

namespace {

double CounterFrequencyPerMs() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(frequency.QuadPart) / 1000.0;
}

}  // namespace

double NowMs() {
  static const double perMs = CounterFrequencyPerMs();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / perMs;
}

void SleepUntil(double ms) {
  // Sleep takes whole milliseconds: 5.7 left sleeps 5, then 0.7 sleeps 1.
  for (double left = ms - NowMs(); left > 0; left = ms - NowMs())
    Sleep(static_cast<DWORD>(left > 1 ? left : 1));
}
