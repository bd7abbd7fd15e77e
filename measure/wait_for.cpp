/*
 * Polls a condition until it holds or time runs out.
 */
#include "measure/wait_for.h"

namespace {

constexpr DWORD kPollMs = 10;

}  // namespace

bool WaitFor(const std::function<bool()>& done, DWORD deadlineMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // The unsigned difference stays right when GetTickCount wraps.
    if (GetTickCount() - start > deadlineMs) return false;
    Sleep(kPollMs);
  }
  return true;
}
