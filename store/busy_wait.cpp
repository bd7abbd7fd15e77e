/*
 * Grants retries of a held file, pausing before each, from one shared time budget.
 */
#include "store/busy_wait.h"

#include <algorithm>

bool BusyWait::PausedAfter(FileError error, bool denialPasses) {
  const bool held = error == FileError::Busy || (denialPasses && error == FileError::Denied);
  if (!held || waited_ >= kBusyWaitMs) return false;
  // The last pause is cut to what is left: 370 ms, not 500, once 2630 are spent.
  const int pause = std::min(next_, kBusyWaitMs - waited_);
  files_.Pause(pause);
  waited_ += pause;
  next_ = std::min(next_ * 2, kLongestBusyPauseMs);
  return true;
}
